/*
 * Searches the member archive with the typed criteria and returns a chosen result to the window
 * that opened the search. open sets the caller key, and adds the labels and group-mail buttons
 * only when that key is "anagrafica". findLines copies the typed texts into members::SearchTexts
 * by position. handBackMember reads the chosen record and delivers it along the route for the
 * caller key; TfrmSospesi uses it too.
 */
#include "members/ui/frmtrovaanagrafica.h"

#include "kit/browsecontroller.h"
#include "kit/services.h"
#include "kit/lentsearch.h"
#include "members/membersearch.h"
#include "members/memberrecord.h"
#include "members/ui/frmanagrafica.h"
#include "members/ui/frmetichette.h"
#include "members/ui/groupmailbuttons.h"
#include "output/searchhandback.h"
#include "storage/appdir.h"

#include <QLineEdit>
#include <QPointer>

namespace {

SearchDialog::Setup memberSearchSetup()
{
    SearchDialog::Setup s;
    s.caption = QStringLiteral(" Trova Soci in archivio");
    s.printTitle = QStringLiteral("Riepilogo anagrafica Soci");
    s.criteria = {
        {QStringLiteral("Tesserato"), QStringLiteral("Cognome e nome Socio:")},
        {QStringLiteral("Carica"), QStringLiteral("Carica ricoperta:")},
        {QStringLiteral("NumTessera"), QStringLiteral("Tessera n.")},
        {QStringLiteral("DataRil"), QStringLiteral("Data di rilascio:")},
        {QStringLiteral("DataScade"), QStringLiteral("Data di scadenza:")},
        {QStringLiteral("ComuneNasc"), QStringLiteral("Comune di nascita:")},
        {QStringLiteral("ComuneRes"), QStringLiteral("Comune di residenza:")},
        {QStringLiteral("CodFisc"), QStringLiteral("Codice Fiscale:")},
        {QStringLiteral("Titoli"), QStringLiteral("Titolo di studio e altre qualifiche:")},
        {QStringLiteral("Note"), QStringLiteral("Note:")},
    };
    s.useFieldSearchTexts();
    return s;
}

const QString DialogName = QStringLiteral("frmTrovaAnagrafica");

}  // namespace

TfrmTrovaAnagrafica::TfrmTrovaAnagrafica(QWidget* parent) : SearchDialog(memberSearchSetup(), parent)
{
    setObjectName(DialogName);
    // Every field listed in members::kSearchFields is limited to 250 typed characters.
    for (const char* field : members::kSearchFields)
        criterion(QLatin1String(field))->setMaxLength(250);
}

SearchHandBack::Route TfrmTrovaAnagrafica::route(const QString& callerKey)
{
    return LentSearch::route(LentSearch::Kind::Members, callerKey);
}

void TfrmTrovaAnagrafica::open(QWidget* caller, const QString& callerKey)
{
    TfrmTrovaAnagrafica dialog(caller);
    dialog.setCallerKey(callerKey);
    // The member screen's own search also prints the labels of what it found
    // and writes to the members it found.
    if (callerKey == QLatin1String("anagrafica")) {
        addLabelsButton(dialog);
        addGroupMailButtons(dialog);
    }
    Ui::runModal(dialog);
}

QList<ResultLine> TfrmTrovaAnagrafica::findLines(const QList<RecordFilter::Term>& typed)
{
    members::SearchTexts texts;
    // Texts are copied by position and stop at the shorter of the two lists: extra terms are
    // ignored and missing slots keep their default. The criteria order in the setup must therefore
    // match the slots of SearchTexts.
    for (std::size_t i = 0; i < texts.size() && i < std::size_t(typed.size()); ++i)
        texts[i] = typed.at(qsizetype(i)).typed;
    return members::search(AppDir::filePath(QLatin1String(members::kFileName)), texts);
}

bool TfrmTrovaAnagrafica::handBack(const ResultLine& line)
{
    return handBackMember(callerKey(), line.position);
}

bool handBackMember(const QString& callerKey, int position)
{
    try {
        const Record record =
            Archive(AppDir::filePath(QLatin1String(members::kFileName)), members::recordLayout()).read(position);
        // Every delivery outcome except Declined counts as handled.
        return SearchHandBack::deliver(TfrmTrovaAnagrafica::route(callerKey), position, record)
               != SearchHandBack::Delivery::Declined;
    } catch (const ArchiveError&) {
        // A failed archive read also returns true and is not reported here.
        return true;
    }
}

void registerMemberSearchReceivers(TfrmAnagrafica* screen)
{
    // The member screen receives on the route for "anagrafica", the same key TfrmSospesi sets, so
    // lines handed back from both lists reach it.
    screen->receiveRecordsFrom(TfrmTrovaAnagrafica::route(QStringLiteral("anagrafica")));
}
