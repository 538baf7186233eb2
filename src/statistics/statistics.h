#pragma once
// The figures of the statistics window and of `norvalis-cli stats`: the
// member register at a given date and one year's deadlines. Each archive is
// read once into the few facts the figures need; each figure is then one
// function over those facts, so the window and the command count alike.

#include "output/spreadsheet.h"
#include "storage/archiveerror.h"

#include <QDate>
#include <QList>
#include <QString>

namespace statistics {

// One bar or slice: a label and its value (a count, or an amount in cents).
struct Entry {
    QString label;
    qint64 value = 0;
};

// What the figures read of one member.
struct MemberFacts {
    bool annulled = false;
    QDate expires;  // DataScade; invalid when empty or not a date
    QDate born;     // DataNasc; invalid when empty or not a date
    QString town;   // ComuneRes trimmed and ASCII upper-cased
    QString sex;    // Sesso trimmed and ASCII upper-cased
};

// What the figures read of one deadline.
struct DeadlineFacts {
    int month = 0;            // of Data; 0 when Data is not a date
    bool paid = false;        // Effettuata "Sì"
    qint64 amount = 0;        // Costo as the screen normalises it, in ten-thousandths
    bool amountReads = true;  // false: Costo is not an amount (counted as 0)
    bool toConfirm = false;   // in the status lists
    bool toPay = false;
    bool paidList = false;
};

// Every member of the archive at `path`, in archive order; none when there is
// no archive (a look at the figures makes no file). Throws ArchiveError.
QList<MemberFacts> readMembers(const QString& path);
// Every deadline of the yearly archive at `path`, the same way.
QList<DeadlineFacts> readDeadlines(const QString& path);

// "annullati", "scaduti" (not annulled, DataScade a date before today),
// "attivi" (the other members not annulled).
QList<Entry> status(const QList<MemberFacts>& members, const QDate& today);
// Members not annulled whose DataScade falls in each of the twelve months
// from today's ("MM/YYYY").
QList<Entry> renewals(const QList<MemberFacts>& members, const QDate& today);
// Members not annulled by town ("NON INDICATO" for none): the ten largest,
// ties by name, then "ALTRI" for the rest.
QList<Entry> towns(const QList<MemberFacts>& members);
// Members not annulled by completed years at today: "0-17", "18-29",
// "30-44", "45-64", "65 e oltre", "non indicata" (no birth date).
QList<Entry> ages(const QList<MemberFacts>& members, const QDate& today);
// Members not annulled by sex: "M", "F", "non indicato".
QList<Entry> sexes(const QList<MemberFacts>& members);

// The amounts of the deadlines still to pay ("dovuto") or paid ("pagato")
// for each month "01".."12" of Data, in cents (the month's sum rounded half up).
QList<Entry> owed(const QList<DeadlineFacts>& deadlines);
QList<Entry> paid(const QList<DeadlineFacts>& deadlines);
// "da confermare", "da pagare", "pagati", as the status lists select them.
QList<Entry> states(const QList<DeadlineFacts>& deadlines);
// Deadlines whose Costo is not an amount, counted as 0 in owed() and paid().
int unreadableAmounts(const QList<DeadlineFacts>& deadlines);
// Deadlines whose Data is not a date, in no month.
int undated(const QList<DeadlineFacts>& deadlines);

// The figures' keys, in the order they are shown.
inline constexpr const char* MemberFigures[] = {"stato", "rinnovi", "comuni", "eta", "sesso"};
inline constexpr const char* DeadlineFigures[] = {"dovuto", "pagato", "stati"};

// One line of the figures as norvalis-cli prints them and the export writes them.
struct Line {
    QString figure;
    QString label;
    QString value;  // a count, or an amount as "1250,00"
};
QList<Line> memberLines(const QList<MemberFacts>& members, const QDate& today);
QList<Line> deadlineLines(const QList<DeadlineFacts>& deadlines);

// The sheet "Statistiche" of Statistiche.xls: "Figura", "Etichetta", "Valore".
Spreadsheet::Table exportTable(const QList<Line>& lines);

// Cents as "1250,00"; negative values do not occur.
QString amountText(qint64 cents);
// "N scadenze hanno un costo non leggibile, contato come 0." and the same
// for dates; empty when every deadline reads.
QString deadlineNote(const QList<DeadlineFacts>& deadlines);

}  // namespace statistics
