/*
 * Backs the service-hours search dialog. Its setup lists ten criteria: four fixed fields, five
 * activity fields and the notes. findLines passes the typed texts to hours::search over the hours
 * archive. handBack reads the picked template from that archive and sends it along the route
 * chosen by the caller key (LentSearch, service-hours kind). The caller key must be set (open does
 * so) before a line is handed back.
 */
#include "hours/ui/frmtrovaorari.h"

#include "kit/formbinding.h"
#include "kit/lentsearch.h"
#include "kit/services.h"
#include "hours/hoursrecord.h"
#include "storage/archive.h"
#include "storage/textfield.h"

namespace {

const QString DialogName = QStringLiteral("frmTrovaOrari");

SearchDialog::Setup hoursSearchSetup()
{
    SearchDialog::Setup s;
    s.caption = QStringLiteral(" Trova orari di lavoro in archivio");
    s.printTitle = QLatin1String(hours::kSearchPrintTitle);
    s.criteria = {
        {QStringLiteral("Nome"), QStringLiteral("Nome tabella turni:")},
        {QStringLiteral("Periodo"), QStringLiteral("Periodo validit\u00E0:")},
        {QStringLiteral("Sede"), QStringLiteral("Sede operativa:")},
        {QStringLiteral("Disposizioni"), QStringLiteral("Disposizioni organizzative:")},
    };
    // The activity criteria take entries 4 to 8 of kSearchFields: for k = 1 the index is 1 + 3 =
    // 4, and for k = 5 it is 8, so the first four entries are skipped.
    for (int k = 1; k <= 5; ++k)
        s.criteria.push_back({QLatin1String(hours::kSearchFields[std::size_t(k) + 3]),
                              QStringLiteral("Attivit\u00E0 da svolgere %1:").arg(k)});
    s.criteria.push_back({QStringLiteral("Annotazioni"), QStringLiteral("Annotazioni:")});
    s.useFieldSearchTexts();
    return s;
}

}  // namespace

TfrmTrovaOrari::TfrmTrovaOrari(QWidget* parent) : SearchDialog(hoursSearchSetup(), parent)
{
    setObjectName(DialogName);
}

void TfrmTrovaOrari::open(QWidget* caller, const QString& callerKey)
{
    // The dialog lives on this stack frame, so it is destroyed as soon as the modal run returns.
    TfrmTrovaOrari dialog(caller);
    dialog.setCallerKey(callerKey);
    Ui::runModal(dialog);
}

SearchHandBack::Route TfrmTrovaOrari::route(const QString& callerKey)
{
    return LentSearch::route(LentSearch::Kind::ServiceHours, callerKey);
}

QList<ResultLine> TfrmTrovaOrari::findLines(const QList<RecordFilter::Term>& typed)
{
    hours::SearchTexts texts;
    // Typed terms are matched to texts by position: if there are fewer terms than texts, the
    // remaining texts keep their default value, and extra terms are ignored.
    for (std::size_t i = 0; i < texts.size() && i < std::size_t(typed.size()); ++i)
        texts[i] = typed.at(qsizetype(i)).typed;
    return hours::search(hours::archivePath(), texts);
}

// The line keeps the position of the last template giving it; a template
// that cannot be read is handed to no one, and the dialog closes all the same.
bool TfrmTrovaOrari::handBack(const ResultLine& line)
{
    try {
        const Record record = Archive(hours::archivePath(), hours::recordLayout()).read(line.position);
        // Only a Declined delivery keeps the dialog open; any other delivery result lets it close.
        return SearchHandBack::deliver(route(callerKey()), line.position, record) != SearchHandBack::Delivery::Declined;
    } catch (const ArchiveError&) {
        return true;
    }
}
