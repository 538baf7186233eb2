/*
 * Builds the IBAN check screen from the shared check window, giving its field kind, captions,
 * entry field name, icon and colour.
 */
#include "kit/frmiban.h"

TfrmIban::TfrmIban(QWidget* parent)
    : TfrmControllo(Checks::Field::Iban,
                    {QStringLiteral(" Controllo IBAN"),
                     QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."), QStringLiteral("txtIban"),
                     QStringLiteral(":/icons/check_iban.svg"), QColor(QStringLiteral("#4682B4"))},
                    parent)
{
    // Gives callers the shared entry field under this screen's name.
    txtIban = entryField();
}
