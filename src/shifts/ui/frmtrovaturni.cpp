/*
 * The daily search dialog, set up entirely through the shared ShiftSearch. ShiftSearch receives
 * this dialog's name, the daily layout, criteria built from the ten labels, the print title, the
 * daily search function and the archive path given.
 */
#include "shifts/ui/frmtrovaturni.h"

#include "kit/services.h"
#include "shifts/dailyrules.h"
#include "shifts/shiftrecords.h"

namespace {

const QString DialogName = QStringLiteral("frmTrovaTurni");

// The criteria's labels, in the order of the core's search fields.
const char* const Labels[] = {
    "Nome tabella turni:", "Data:",        "Sede operativa:", "Disposizioni organizzative:",
    "Turnista 1:",         "Turnista 2:",  "Turnista 3:",     "Turnista 4:",
    "Turnista 5:",         "Annotazioni:",
};

}  // namespace

TfrmTrovaTurni::TfrmTrovaTurni(QWidget* parent, QString archivePath)
    : ShiftSearch({DialogName, shifts::dailyLayout(), criteriaOf(daily::kSearchFields, Labels),
                   QLatin1String(daily::kSearchPrintTitle), finder(daily::search)},
                  std::move(archivePath), parent)
{
}

void TfrmTrovaTurni::open(QWidget* caller, const QString& archivePath, const QString& callerKey)
{
    // The dialog exists only for the length of runModal.
    TfrmTrovaTurni dialog(caller, archivePath);
    dialog.setCallerKey(callerKey);
    Ui::runModal(dialog);
}

SearchHandBack::Route TfrmTrovaTurni::route(const QString& callerKey)
{
    // Pairs the dialog name with the caller key. TfrmTurni registers
    // receiveRecordsFrom(route("turni")) and opens with that same key.
    return {DialogName, callerKey};
}
