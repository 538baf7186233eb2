#pragma once
// The toolbar of a data screen: new, save, first, previous, next, last,
// carried out by the shared RecordBrowser and shown on the screen's
// controls (bound by name), its position label and the message boxes.

#include "storage/browser.h"
#include "storage/savecheck.h"

#include <QObject>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QWidget;

class BrowseController : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> clearForNew;            // the defaults of a new record
        std::function<void(int position)> afterShow;  // what lies outside the record (a photo)
        std::function<bool()> validate;               // the checks of a save; false stops it
        std::function<void(int position)> afterSave;  // written after the record, before the message
    };

    BrowseController(QWidget* screen, RecordBrowser& browser, QLabel* position, Hooks hooks);

    RecordBrowser& browser() { return m_browser; }
    // For a screen that makes its position label, or its hooks, after the controller.
    void setPositionLabel(QLabel* position) { m_position = position; }
    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Where the record's controls are (the screen itself by default): the
    // binding looks its fields up there only.
    void setForm(QWidget* form) { m_form = form; }
    QWidget* form() const { return m_form; }
    // Asked before browsing puts another record on screen; false stays.
    // A record that goes nowhere (the last one's next) never asks.
    void setGuard(std::function<bool()> guard) { m_guard = std::move(guard); }

    // Connects the browse arrows (first, previous, next, last), each click
    // run through Actions::run.
    void connectArrows(QAbstractButton* first, QAbstractButton* previous, QAbstractButton* next, QAbstractButton* last);

signals:
    // The screen now shows what was last made new, shown or saved: what
    // its edits are measured against.
    void settled();

public slots:
    void newRecord();
    void save() { store(); }
    void first();
    void previous();
    void next();
    void last();
    // A record picked elsewhere (a search) becomes the current one.
    void showAt(int position);

public:
    // The save: the checks, then the record written. True when it was stored.
    bool store();
    // The record on screen becomes a new one, to be saved as a copy; false
    // (with the archive error shown) when the archive cannot be used.
    bool copyAsNew();
    // "Duplica": warns when the record on screen is not stored yet;
    // otherwise makes it a copy (copyAsNew), runs `prepareCopy` (what the
    // copy does not keep) and says the copy is ready to be changed and saved.
    void duplicate(const std::function<void()>& prepareCopy);
    // Shows a save check's refusal as a warning and puts the focus in the
    // refused field ("txt" + field); true when there is no refusal.
    bool passes(const std::optional<SaveCheck::Refusal>& refusal);

private:
    // A browse step tried on a copy of the browser first: the guard is asked
    // only when the step would show another record.
    void step(BrowseOutcome (RecordBrowser::*move)());
    void apply(const BrowseOutcome& outcome);

    QWidget* m_screen;
    QWidget* m_form;
    std::function<bool()> m_guard;
    RecordBrowser& m_browser;
    QLabel* m_position;
    Hooks m_hooks;
};
