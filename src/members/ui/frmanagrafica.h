#pragma once
// The member screen: one member card at a time, browsed and saved in
// Tesserati.pro, with its photo, attachments, e-mails and identifier checks.

#include "kit/datascreen.h"

#include <QHash>

class PhotoPanel;
class QCheckBox;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TfrmAnagrafica : public DataScreen {
    Q_OBJECT
public:
    explicit TfrmAnagrafica(QWidget* parent = nullptr);

    QCheckBox* chkAnnullata;
    PhotoPanel* photo;

public slots:
    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdScaduteClick();
    void cmdExcelClick();
    void cmdStatisticheClick();
    void cmdCancellaDatiClick();
    void cmdGuidaClick();
    void cmdCodFiscClick();
    void cmdPartitaIvaClick();
    void cmdCartaClick();
    void cmdIbanClick();
    void cmdEmailClick();
    void btnEmailClick();
    void cmdAllegaClick();
    void btnImportaClick();
    void cmdEtichetteClick();
    void cmdTurniSocioClick();

protected:
    void focusFirstField() override;
    // The photo shown belongs to the record: a new one is an unsaved change.
    QByteArray outsideRecord() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* group(const QString& title, const QList<QList<QString>>& rows);
    QWidget* makeField(const QString& name);
    void openDatePicker(const char* callerCode);
    void newRecordDefaults();
    bool validateSave();
    // Shows a refusal of the checks and puts the focus in its field.
    void refuse(const QString& field, const QString& message, bool okOnly);

    QHash<QString, QHBoxLayout*> m_rows;  // the layout row of each field, for the buttons beside it
};
