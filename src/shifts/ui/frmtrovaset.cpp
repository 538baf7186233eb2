/*
 * The weekly search dialog, set up entirely through the shared ShiftSearch. ShiftSearch receives
 * this dialog's name, the weekly layout, labelled criteria, the print title, the weekly search
 * function and the archive to search.
 */
#include "shifts/ui/frmtrovaset.h"

#include "kit/services.h"
#include "shifts/shiftrecords.h"
#include "shifts/weeklyrules.h"

namespace {

const QString DialogName = QStringLiteral("frmTrovaSet");

// The criteria's labels, in the order of the core's search fields.
const char* const Labels[] = {
    "Nome tabella turni:",         "Sede operativa:", "Data inizio:", "Data fine:",
    "Disposizioni organizzative:", "Annotazioni:",
};

}  // namespace

TfrmTrovaSet::TfrmTrovaSet(QWidget* parent, QString archivePath)
    : ShiftSearch({DialogName, shifts::weeklyLayout(), criteriaOf(weekly::kSearchFields, Labels),
                   QLatin1String(weekly::kSearchPrintTitle), finder(weekly::search)},
                  std::move(archivePath), parent)
{
}

void TfrmTrovaSet::open(QWidget* caller, const QString& archivePath, const QString& callerKey)
{
    // The dialog lives on the stack only while runModal runs.
    TfrmTrovaSet dialog(caller, archivePath);
    dialog.setCallerKey(callerKey);
    Ui::runModal(dialog);
}

SearchHandBack::Route TfrmTrovaSet::route(const QString& callerKey)
{
    // The same dialog name plus the caller key passed to open(). A receiver built from route(key)
    // therefore matches this dialog only when opened with that key.
    return {DialogName, callerKey};
}
