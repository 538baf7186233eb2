/*
 * Lists the member cards awaiting renewal in a search dialog that also offers labels and group
 * mail. findLines ignores any typed terms and asks members::renewals for the archive as of
 * Clock::today(). A chosen line goes back to the member screen through handBackMember under the
 * caller key "anagrafica".
 */
#include "members/ui/frmsospesi.h"

#include "storage/dates.h"
#include "kit/services.h"
#include "members/membersearch.h"
#include "members/memberrecord.h"
#include "members/ui/frmetichette.h"
#include "members/ui/groupmailbuttons.h"
#include "members/ui/frmtrovaanagrafica.h"
#include "storage/appdir.h"

namespace {

SearchDialog::Setup renewalSetup()
{
    SearchDialog::Setup s;
    s.caption = QStringLiteral(" Riepilogo tessere in attesa di rinnovo");
    s.printTitle = QStringLiteral("Riepilogo tessere in attesa di rinnovo");
    s.showCount = false;
    return s;
}

}  // namespace

TfrmSospesi::TfrmSospesi(QWidget* parent) : SearchDialog(renewalSetup(), parent)
{
    setObjectName(QStringLiteral("frmSospesi"));
    // This key selects the member screen as the receiver of a handed-back line.
    setCallerKey(QStringLiteral("anagrafica"));
    addLabelsButton(*this);
    addGroupMailButtons(*this);
}

void TfrmSospesi::open(QWidget* caller)
{
    TfrmSospesi dialog(caller);
    Ui::runModal(dialog);
}

// The setup defines no criteria, so the list depends only on the archive and today's date.
QList<ResultLine> TfrmSospesi::findLines(const QList<RecordFilter::Term>&)
{
    return members::renewals(AppDir::filePath(QLatin1String(members::kFileName)), Clock::today());
}

bool TfrmSospesi::handBack(const ResultLine& line)
{
    return handBackMember(callerKey(), line.position);
}
