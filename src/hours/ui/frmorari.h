#pragma once
// The service-hours screen: one template at a time (name, period, site,
// instructions, twelve time slots with their activities, notes and up to
// three attached files), browsed and saved in Orari.pro.

#include "kit/datascreen.h"

class QGridLayout;
class QLabel;
class QLineEdit;

class TfrmOrari : public DataScreen {
    Q_OBJECT
public:
    explicit TfrmOrari(QWidget* parent = nullptr);

    QLabel* lblAllegati;  // the attached files the holders name

    // The template as the screen shows it, saved or not: what "Stampa" prints.
    Record shownTemplate() const { return shownRecord(); }

public slots:
    void btnDuplicaClick();
    void btnTrovaClick();
    void btnAllegaClick();
    void btnStampaClick();
    void btnEsportaClick();
    void btnGuidaClick();

protected:
    void focusFirstField() override;

private:
    QWidget* buildToolbar();
    QWidget* buildHeading();
    QWidget* buildSlots();
    QWidget* buildNotes();
    QLineEdit* makeField(const QString& name, QWidget* parent);
    bool validateSave();
    void showAttachments();
};

// Registers what `screen` takes from the service-hours search ("orari":
// the template, as if browsed to). Called once at start-up, after the
// windows are created.
void registerHoursSearchReceivers(TfrmOrari* screen);
