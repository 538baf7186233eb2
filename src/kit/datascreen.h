#pragma once
// The frame every work screen stands on.
//
// WorkScreen: a maximised screen opened from the main menu; closing it
// emits closed(), which the shell answers by showing the main menu again.
// A screen may refuse the close (mayClose) and do its own tidying (closing).
//
// DataScreen: a WorkScreen over one archive of fixed records (members,
// deadlines, service hours, daily and weekly shifts). It owns the record
// browser and its BrowseController, the position label `lblPosizione`, the
// hint bar `panInfo`, the toolbar's buttons (typed handles, connected through
// member-function pointers, each click run through Actions::run), the ready
// text, the show step (a new record, the ready text, the focus on the first
// field) and the close step. It also knows whether the record shown differs
// from what was last made new, shown or saved (the record the binding reads,
// plus what the screen keeps outside it, such as a photo), and asks
// "Salvare le modifiche alla scheda corrente?" before anything replaces it:
// browsing to another record, "Nuovo", a record handed back by a search or
// list (receiveRecordsFrom), closing the screen. A screen adds its fields,
// its rules and its own buttons:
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
#include "output/searchhandback.h"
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
    // Asked before the screen closes: false keeps it open.
    virtual bool mayClose() { return true; }
    // What the screen does as it closes, before the main menu is shown.
    virtual void closing() {}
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
    // The texts of the record's controls by field name, as typed.
    QHash<QString, QString> shownTexts() const;
    // Puts one field's text into its control.
    void setFieldText(const QString& name, const QString& text);
    // Where the record's controls are: the screen, or the panel it names.
    QWidget* form() const { return browse->form(); }

    // True when the record shown differs from what was last made new,
    // shown or saved. The deadline screen's start panel has nothing to lose.
    virtual bool hasUnsavedChanges() const;
    // Before the record shown is replaced: with unsaved changes, asks
    // whether to save them (over the dialog that is open, if any). True to
    // go on: nothing to lose, "Non salvare", or "Salva" and the record stored.
    bool mayReplaceRecord();
    // A record handed back on `route` (a search, a list) is shown as if
    // browsed to, once the user has had the say on unsaved changes.
    void receiveRecordsFrom(const SearchHandBack::Route& route);
    // The edit field of a record field: the QLineEdit "txt" + name, or the
    // line edit of the editable drop-down of that name; nullptr when the
    // screen has neither.
    QLineEdit* field(const QString& name) const;
    const QString& readyText() const { return m_readyText; }

public slots:
    // "Nuovo": an empty record, the focus on the first field (asking first
    // about unsaved changes).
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

    // Once the controls exist: every bound edit field takes its record
    // field's capacity as maximum length, the hint bar's hints over
    // `background` (the screen itself by default), browsing with the
    // screen's hooks.
    void finishFrame(const Hints& hints, BrowseController::Hooks hooks, QWidget* background = nullptr);
    // The three bands of a screen laid out in rows: the toolbar, the body
    // and the hint bar `panInfo` (made here, showing the ready text).
    void stack(QWidget* toolbar, QLayout* body);
    HintBar* hints() const { return m_hints; }
    // The panel and its section frames are background: over them the hint
    // bar is empty, as over the window itself. The sections are the panel's
    // group boxes, and `sections` for a panel that draws them as frames.
    void hintBackground(QWidget* panel, const QList<QWidget*>& sections = {});
    // The hint bar made by a screen that lays itself out by hand.
    void setHintBar(QLabel* bar) { panInfo = bar; }
    void setPositionLabel(QLabel* label);
    // The panel that holds the record's controls, for a screen with more than one.
    void setRecordForm(QWidget* panel) { browse->setForm(panel); }
    // What belongs to the record outside its fields (the member's photo), as
    // bytes that change when it changes; nothing by default.
    virtual QByteArray outsideRecord() const { return {}; }
    bool mayClose() override;

    // The show step: a new record, the ready text, the focus on the first
    // field. The deadline screen shows its start panel instead.
    virtual void startWork();
    // Where the focus goes when the screen starts and after "Nuovo".
    virtual void focusFirstField() = 0;

    void showEvent(QShowEvent* event) override;

private:
    QByteArray shownState() const;
    // Ctrl+S, Ctrl+N, Ctrl+F, Ctrl+P, Ctrl+D, Alt+Home/Left/Right/End, F1 on
    // the buttons of those actions, each key shown in its button's tip.
    void addToolKeys();

    RecordBrowser m_browser;
    QByteArray m_settled;  // shownState() when the record was last made new, shown or saved
    QString m_readyText;
    HintBar* m_hints = nullptr;
};
