#pragma once
// The frame every work screen stands on.
//
// WorkScreen: a maximised screen opened from the main menu; closing it
// emits closed(), which the shell answers by showing the main menu again.
//
// DataScreen: a WorkScreen over one archive of fixed records (members,
// deadlines, service hours, daily and weekly shifts). It owns the record
// browser and its BrowseController, the position label `lblPosizione`, the
// hint bar `panInfo`, the toolbar's buttons (typed handles, connected through
// member-function pointers, each click run through Actions::run), the ready
// text, the show step (a new record, the ready text, the focus on the first
// field) and the close step. A screen adds its fields, its rules and its own
// buttons:
//
//   TfrmOrari::TfrmOrari(QWidget* parent)
//       : DataScreen(Caption, hours::archivePath(), hours::recordLayout(), parent)
//   {
//       ... the body's fields ...
//       ScreenToolbar bar(this);
//       addTool(bar, "btnNuovo", "nuovo", "Nuovo", &TfrmOrari::newRecordClick);
//       addTool(bar, "btnSalva", "salva", "Salva", &BrowseController::save);
//       addTool(bar, "btnDuplica", "duplica", "Duplica", &TfrmOrari::btnDuplicaClick);
//       addBrowseArrows(bar);
//       ...
//       stack(bar.frame(), body);
//       finishFrame(ControlHints, {clearForNew, afterShow, validate, afterSave});
//   }

#include "kit/actions.h"
#include "kit/browsecontroller.h"
#include "kit/formkit.h"
#include "storage/browser.h"

#include <QWidget>

#include <type_traits>

class QLayout;
class QLineEdit;
class QToolButton;

class WorkScreen : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    // The screen was closed: the shell shows the main menu.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

class DataScreen : public WorkScreen {
    Q_OBJECT
public:
    using Hints = QList<std::pair<QString, QString>>;

    QLabel* lblPosizione = nullptr;
    QLabel* panInfo = nullptr;
    BrowseController* browse = nullptr;

    const RecordLayout& recordLayout() const { return m_browser.layout(); }
    // The archive the screen browses.
    QString archivePath() const { return m_browser.path(); }
    // The record as the screen shows it, saved or not: what print and preview show.
    Record shownRecord() const;
    // The edit field of a record field: the QLineEdit "txt" + name, or the
    // line edit of the editable drop-down of that name; nullptr when the
    // screen has neither.
    QLineEdit* field(const QString& name) const;
    const QString& readyText() const { return m_readyText; }

public slots:
    // "Nuovo": an empty record, the focus on the first field.
    void newRecordClick();
    // "Esci": closes the screen (the close step follows).
    void leave() { close(); }

protected:
    DataScreen(const QString& caption, const QString& archivePath, const RecordLayout& layout, QWidget* parent);

    RecordBrowser& browser() { return m_browser; }

    // A toolbar button connected to one of the screen's own slots or to one
    // of the browse controller's (new, save, first, previous, next, last).
    template <typename Screen>
    QToolButton* addTool(ScreenToolbar& bar, const char* objectName, const char* icon, const QString& caption,
                         void (Screen::*slot)())
    {
        QToolButton* button = bar.add(objectName, icon, caption);
        connectTool(button, slot);
        return button;
    }
    // Connects a button made elsewhere (a panel laid out by hand) the same way.
    template <typename Screen>
    void connectTool(QAbstractButton* button, void (Screen::*slot)())
    {
        if constexpr (std::is_base_of_v<BrowseController, Screen>) {
            Actions::onClick(button, browse, slot);
        } else {
            static_assert(std::is_base_of_v<DataScreen, Screen>);
            Actions::onClick(button, static_cast<Screen*>(this), slot);
        }
    }
    // cmdPrimo, cmdIndietro, the position label, cmdAvanti, cmdUltimo, wired to browsing.
    void addBrowseArrows(ScreenToolbar& bar);

    // Once the controls exist: the hint bar's hints over `background` (the
    // screen itself by default), browsing with the screen's hooks.
    void finishFrame(const Hints& hints, BrowseController::Hooks hooks, QWidget* background = nullptr);
    // The three bands of a screen laid out in rows: the toolbar, the body
    // and the hint bar `panInfo` (made here, showing the ready text).
    void stack(QWidget* toolbar, QLayout* body);
    HintBar* hints() const { return m_hints; }
    // The hint bar made by a screen that lays itself out by hand.
    void setHintBar(QLabel* bar) { panInfo = bar; }
    void setPositionLabel(QLabel* label);

    // The show step: a new record, the ready text, the focus on the first
    // field. The deadline screen shows its start panel instead.
    virtual void startWork();
    // Where the focus goes when the screen starts and after "Nuovo".
    virtual void focusFirstField() = 0;

    void showEvent(QShowEvent* event) override;

private:
    RecordBrowser m_browser;
    QString m_readyText;
    HintBar* m_hints = nullptr;
};
