/*
 * Keeps one opener per search kind in a table that the shell fills through provide before any
 * screen calls open. route pairs a fixed form name for each kind with the caller's key, and
 * importTemplate copies a template's fields into a screen.
 */
#include "kit/lentsearch.h"

#include "kit/formbinding.h"
#include "storage/textfield.h"

#include <QHash>

#include <stdexcept>

namespace {

QHash<int, LentSearch::Opener>& openers()
{
    static QHash<int, LentSearch::Opener> table;
    return table;
}

}  // namespace

namespace LentSearch {

SearchHandBack::Route route(Kind kind, const QString& callerKey)
{
    return {kind == Kind::Members ? QStringLiteral("frmTrovaAnagrafica") : QStringLiteral("frmTrovaOrari"), callerKey};
}

void provide(Kind kind, Opener opener)
{
    openers().insert(int(kind), std::move(opener));
}

void open(Kind kind, QWidget* caller, const QString& callerKey)
{
    // A kind never provided yields an empty function, which the check below turns into the throw.
    const Opener opener = openers().value(int(kind));
    if (!opener)
        throw std::logic_error("ricerca non disponibile.");
    opener(caller, callerKey);
}

}  // namespace LentSearch

void importTemplate(QWidget* screen, const Record& hours, hours::Importer importer)
{
    if (!screen)
        return;
    for (const QString& name : hours::importedFields(importer))
        FormBinding::setText(screen, name, TextField::trimmed(hours.text(name)));
}
