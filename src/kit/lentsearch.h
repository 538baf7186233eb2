#pragma once
// The searches one subsystem lends the screens of the others: the member
// search (" Trova Soci in archivio") and the service-hours search. A screen
// opens them through here and takes their pick through the hand-back route
// it registers (SearchHandBack); the shell says, once, which window opens
// each.

#include "hours/hoursrules.h"
#include "output/searchhandback.h"

#include <QString>

#include <functional>

class QWidget;

namespace LentSearch {

enum class Kind { Members, ServiceHours };

// The route a pick of `kind` made for `callerKey` comes back on.
SearchHandBack::Route route(Kind kind, const QString& callerKey);

using Opener = std::function<void(QWidget* caller, const QString& callerKey)>;
// Which window opens a search of `kind` (the shell, at start-up).
void provide(Kind kind, Opener opener);
// Opens the search of `kind` for `callerKey`, modally over `caller`.
// Throws std::logic_error when no window provides it.
void open(Kind kind, QWidget* caller, const QString& callerKey);

}  // namespace LentSearch

// Writes the fields `importer` takes from the service-hours template `hours`
// (each trimmed) into the controls of the same names in `screen`, whatever
// they held: what a shift screen does with a template picked for it.
void importTemplate(QWidget* screen, const Record& hours, hours::Importer importer);
