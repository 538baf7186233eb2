/*
 * Builds the VAT-number check screen from the shared check window, giving its field kind,
 * captions, entry field name, icon and colour.
 */
#include "kit/frmpartitaiva.h"

TfrmPartitaIva::TfrmPartitaIva(QWidget* parent)
    : TfrmControllo(Checks::Field::VatNumber,
                    {QStringLiteral(" Controllo partita IVA"),
                     QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
                     QStringLiteral("txtPartitaIva"), QStringLiteral(":/icons/check_piva.svg"),
                     QColor(QStringLiteral("#4682B4"))},
                    parent)
{
    // Gives callers the shared entry field under this screen's name.
    txtPartitaIva = entryField();
}
