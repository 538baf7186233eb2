/*
 * Builds the tax-code check screen from the shared check window, giving its field kind, captions,
 * entry field name, icon and colour.
 */
#include "kit/frmcodfisc.h"

TfrmCodFisc::TfrmCodFisc(QWidget* parent)
    : TfrmControllo(Checks::Field::TaxCode,
                    {QStringLiteral(" Controllo codice fiscale"),
                     QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
                     QStringLiteral("txtCodFisc"), QStringLiteral(":/icons/check_codfisc.svg"),
                     QColor(QStringLiteral("#3C9A5F"))},
                    parent)
{
    // Gives callers the shared entry field under this screen's name.
    txtCodFisc = entryField();
}
