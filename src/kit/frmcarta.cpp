/*
 * Builds the card-number check screen from the shared check window, giving its field kind,
 * captions, entry field name, icon and colour.
 */
#include "kit/frmcarta.h"

TfrmCarta::TfrmCarta(QWidget* parent)
    : TfrmControllo(Checks::Field::CardNumber,
                    {QStringLiteral(" Controllo carta di credito"),
                     QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."),
                     QStringLiteral("txtNumero"), QStringLiteral(":/icons/check_carta.svg"),
                     QColor(QStringLiteral("#2F62C8"))},
                    parent)
{
    // Gives callers the shared entry field under this screen's name.
    txtNumero = entryField();
}
