#pragma once
// The question before a member's personal data are erased: what is erased,
// that it cannot be undone, what stays elsewhere, and whether the card number
// is kept.

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class TfrmCancellaDati : public QDialog {
    Q_OBJECT
public:
    TfrmCancellaDati(const QString& question, QWidget* parent = nullptr);

    QPlainTextEdit* txtDomanda;
    QCheckBox* chkConservaTessera;
    QPushButton* cmdSi;
    QPushButton* cmdNo;

    bool keepCard() const;
};

class DataScreen;

// "Cancella dati personali" of the member screen: the record shown, once
// stored and with its unsaved changes settled, is erased after the question;
// then the exports and the backups that still hold the member are offered
// for removal, and the erased record is shown.
void eraseMemberData(DataScreen* screen);

inline const QString EraseNeedsStoredRecord =
    QStringLiteral("Attenzione: per cancellare i dati personali di un socio \u00E8 necessario visualizzarne la "
                   "scheda salvata in archivio.");
