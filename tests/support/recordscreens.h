/*
 * Sets up one of five record screens over a freshly written archive of two records and gives the
 * tests one way to drive them all. open() fills m_s with the screen, its archive path, its layout
 * and the field to type into, writes the records and shows the screen. press(), type(), shown(),
 * position() and stored() all work through m_s, so open() must run first in each test. questions()
 * counts the unsaved-changes prompts among the messages the doubles recorded, and screens_data()
 * supplies the five screen names as data rows.
 */
#pragma once
// The five record screens (members, deadlines, service hours, daily and
// weekly shifts) over an archive of two complete records, "Primo" and
// "Secondo", for the tests that drive them all the same way.

#include "app/frmavvio.h"
#include "app/windows.h"
#include "deadlines/ui/frmscadenzario.h"
#include "hours/hoursrecord.h"
#include "hours/hoursrules.h"
#include "hours/ui/frmorari.h"
#include "kit/datascreen.h"
#include "kit/searchdialog.h"
#include "members/memberrecord.h"
#include "members/ui/frmanagrafica.h"
#include "shifts/dailyrules.h"
#include "shifts/shiftrecords.h"
#include "shifts/ui/frmsettimanale.h"
#include "shifts/ui/frmturni.h"
#include "shifts/weeklyrules.h"
#include "storage/textfield.h"
#include "support/programwindows.h"
#include "support/recordfixture.h"

#include "../deadlines/deadlinesfixture.h"
#include "../members/membersfixture.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

// questions() counts only messages equal to this text, so any change in the program's wording
// drops the count to zero.
inline const QString UnsavedQuestion = QStringLiteral("Salvare le modifiche alla scheda corrente?");

// One record screen, its archive, and the field the test types into.
struct ScreenUnderTest {
    DataScreen* screen = nullptr;
    QString path;
    const RecordLayout* layout = nullptr;
    QString typed;
};

class RecordScreensTest : public ProgramWindowsTest {
    Q_OBJECT

protected:
    ScreenUnderTest m_s;

    // Runs `drive` on the search dialog the screen opens, shown modal as the
    // program shows it; other dialogs are answered with Rejected.
    void onSearch(const std::function<void(SearchDialog&)>& drive)
    {
        // Replaces any earlier handler. The lambda holds its own copy of drive, so it still works
        // after onSearch returns.
        m_ui->onModal = [drive](QDialog& dialog) {
            auto* search = qobject_cast<SearchDialog*>(&dialog);
            if (!search)
                return int(QDialog::Rejected);
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            drive(*search);
            // Returns the result drive left on the dialog, for example Accepted once a record is
            // picked.
            return dialog.result();
        };
    }

    // Writes the screen's archive with the records "Primo" and "Secondo"
    // and opens the screen on it.
    void open(const QString& which)
    {
        const QString names[] = {QStringLiteral("Primo"), QStringLiteral("Secondo")};
        QList<Record> records;
        // Any name other than the first four falls to the weekly branch.
        if (which == "members") {
            m_s = {frmAnagrafica, AppDir::filePath(QLatin1String(members::kFileName)), &members::recordLayout(),
                   "Tesserato"};
            // Member records also need the registration date, the expiry date and the notice,
            // besides the name.
            for (const QString& name : names)
                records << memberRecord(
                    {{"Tesserato", name}, {"DataRil", "01/01/2024"}, {"DataScade", "31/12/2024"}, {"Preavviso", "0"}});
        } else if (which == "deadlines") {
            m_s = {frmScadenzario, deadlinesPath("2024"), &deadlines::recordLayout(), "Pagatore"};
            for (const QString& name : names)
                records << deadlineRecord("05/03/2024", "10:00", {{"Pagatore", name}});
        } else if (which == "hours") {
            m_s = {frmOrari, hours::archivePath(), &hours::recordLayout(), "Nome"};
            for (const QString& name : names)
                records << recordWith(*m_s.layout, {{"Nome", name}});
        } else if (which == "daily") {
            m_s = {frmTurni, *daily::archivePath("2024"), &shifts::dailyLayout(), "Nome"};
            for (const QString& name : names)
                records << recordWith(*m_s.layout, {{"Nome", name}, {"Data", "05/03/2024"}});
        } else {
            m_s = {frmSettimanale, *weekly::archivePath("2024"), &shifts::weeklyLayout(), "Nome"};
            for (const QString& name : names)
                records << recordWith(*m_s.layout,
                                      {{"Nome", name}, {"DataInizio", "04/03/2024"}, {"DataFine", "10/03/2024"}});
        }
        // The archive is written before the screen is shown, so the screen finds these two records
        // when it opens.
        replaceArchive(Archive(m_s.path, *m_s.layout), records);
        // Only the shift screens take their archive path and title this way.
        if (auto* shift = qobject_cast<ShiftScreen*>(m_s.screen))
            shift->setArchive(m_s.path, QStringLiteral(" Norvalis 2.0 - Programmazione turni anno 2024"));
        frmAvvio->hide();
        m_s.screen->show();
        // The deadlines screen opens its archive only after the year is typed and btnApri is
        // clicked; "2024" matches deadlinesPath("2024").
        if (m_s.screen == frmScadenzario) {
            frmScadenzario->txtAnno->setText(QStringLiteral("2024"));
            click(frmScadenzario, "btnApri");
        }
        QVERIFY(m_s.screen->isVisible());
    }

    // The screen's button: "cmd" + name, or "btn" + name on the screens that name them so.
    void press(const QString& name)
    {
        // "cmd" is tried first, so if both cmdX and btnX exist, cmdX is the one clicked.
        auto* b = m_s.screen->findChild<QAbstractButton*>(QStringLiteral("cmd") + name);
        if (!b)
            b = m_s.screen->findChild<QAbstractButton*>(QStringLiteral("btn") + name);
        QVERIFY2(b && b->isEnabled(), qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Typed at the end of the field.
    void type(const QString& text)
    {
        QLineEdit* f = m_s.screen->field(m_s.typed);
        // Moves the cursor to the end without selecting, so the keys append to the text rather
        // than replace a selection.
        f->end(false);
        QTest::keyClicks(f, text);
    }
    QString shown() const { return m_s.screen->field(m_s.typed)->text(); }
    QString position() const { return m_s.screen->lblPosizione->text(); }
    QString stored(int position) const
    {
        // Reads the record back from disk through a fresh Archive, so the result reflects what was
        // saved, not what the field shows.
        return TextField::trimmed(Archive(m_s.path, *m_s.layout).read(position).text(m_s.typed));
    }
    int questions() const
    {
        int n = 0;
        for (const ShownMessage& m : std::as_const(m_ui->messages->shown))
            n += m.text == UnsavedQuestion ? 1 : 0;
        return n;
    }
    // Replaces the queue with this one answer; later messages get FakeMessages' default answers.
    void answer(MessageAnswer a) { m_ui->messages->answers = {a}; }

    static void screens_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char* s : {"members", "deadlines", "hours", "daily", "weekly"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void day(const QString& text)
    {
        // The casts are not checked, so both controls must be combo boxes. The month is always set
        // to Marzo.
        qobject_cast<QComboBox*>(frmScadenzario->control(QStringLiteral("Giorno")))->setEditText(text);
        qobject_cast<QComboBox*>(frmScadenzario->control(QStringLiteral("Mese")))->setEditText(QStringLiteral("Marzo"));
    }
};
