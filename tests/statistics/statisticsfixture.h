#pragma once
// A small register and a year of deadlines whose figures are counted by hand
// below, each record chosen for an edge of a figure. Today is 15/03/2025.

#include "deadlines/deadlinesfixture.h"
#include "members/membersfixture.h"

#include <QDate>
#include <QStringList>

inline const QDate StatisticsToday(2025, 3, 15);
inline const QString Yes = QStringLiteral("S\u00EC");

// Annullata, DataScade, DataNasc, ComuneRes, Sesso; the figures each member
// lands in are noted beside it.
inline void writeStatisticsMembers()
{
    struct Row {
        bool annulled;
        const char *expires, *born, *town, *sex;
    };
    const Row rows[] = {
        {true, "01/04/2025", "01/01/1990", "Roma", "M"},     // annulled: in no other figure
        {false, "14/03/2025", "15/03/2007", " roma ", "F"},  // expired yesterday; 18 today; renews 03/2025
        {false, "15/03/2025", "16/03/2007", "", ""},         // expires today: active; 17; no town; no sex
        {false, "31/02/2025", "1/1/1980", "Milano", "m"},    // invalid dates: active, no age
        {false, "", "15/03/1960", "MILANO", "M"},            // no expiry: active; 65 today
        {false, "28/02/2026", "16/03/1960", "milano", "F"},  // 64; renews in the 12th month
        {false, "01/03/2026", "15/03/1995", "Bari", "X"},    // 13th month: no renewal; 30
        {false, "31/03/2025", "16/03/1980", "Como", "F"},    // 44; renews 03/2025
        {false, "01/04/2025", "15/03/1980", "Asti", "M"},    // 45; renews 04/2025
        {false, "10/12/2024", "15/03/1996", "Lecce", "F"},   // expired; 29
        {false, "", "16/03/1965", "Pisa", "M"},              // 59
        {false, "", "29/02/2008", "Todi", "F"},              // 17
        {false, "", "", "Udine", "M"},                       // no age
        {false, "", "01/01/1950", "Zelo", "F"},              // 75
        {true, "", "", "Anzio", "F"},                        // annulled: not a town of the figure
        {false, "", "", "Ala", "F"},                         // no age
    };
    QFile::remove(membersPath());
    const Archive archive(membersPath(), members::recordLayout());
    for (const Row& r : rows) {
        Record m = memberRecord({{"Tesserato", "Socio"},
                                 {"DataScade", QLatin1String(r.expires)},
                                 {"DataNasc", QLatin1String(r.born)},
                                 {"ComuneRes", QLatin1String(r.town)},
                                 {"Sesso", QLatin1String(r.sex)}});
        m.setFlag(u"Annullata", r.annulled);
        archive.append(m);
    }
}

// The lines of the register's figures at StatisticsToday, counted from the rows above.
inline QStringList statisticsMemberLines()
{
    QStringList lines{"stato;annullati;2", "stato;scaduti;2", "stato;attivi;12"};
    const QStringList months{"03/2025", "04/2025", "05/2025", "06/2025", "07/2025", "08/2025",
                             "09/2025", "10/2025", "11/2025", "12/2025", "01/2026", "02/2026"};
    const QList<int> renewals{3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("rinnovi;%1;%2").arg(months.at(i)).arg(renewals.at(i));
    // MILANO 3, then eleven towns of one member each in name order: nine
    // make the ten, UDINE and ZELO are the others.
    lines << "comuni;MILANO;3"
          << "comuni;ALA;1"
          << "comuni;ASTI;1"
          << "comuni;BARI;1"
          << "comuni;COMO;1"
          << "comuni;LECCE;1"
          << "comuni;NON INDICATO;1"
          << "comuni;PISA;1"
          << "comuni;ROMA;1"
          << "comuni;TODI;1"
          << "comuni;ALTRI;2";
    lines << "eta;0-17;2"
          << "eta;18-29;2"
          << "eta;30-44;2"
          << "eta;45-64;3"
          << "eta;65 e oltre;2"
          << "eta;non indicata;3";
    lines << "sesso;M;5"
          << "sesso;F;7"
          << "sesso;non indicato;2";
    return lines;
}

inline void writeStatisticsDeadlines()
{
    writeDeadlines("2025", QList<DeadlineFields>{
                               {{"Data", "10/01/2025"}, {"Costo", "40,00"}},
                               {{"Data", "15/01/2025"}, {"Costo", "1250"}, {"Effettuata", Yes}},
                               {{"Data", "03/02/2025"}, {"Costo", "abc"}},    // not an amount: 0, in the note
                               {{"Data", "03/02/2025"}, {"Costo", "0,005"}},  // two halves of a cent make one
                               {{"Data", "28/02/2025"}, {"Costo", "0,005"}},
                               {{"Data", "31/04/2025"}, {"Costo", "10"}, {"Effettuata", Yes}},  // no month
                               {{"Data", "31/12/2025"}, {"Costo", " 7,5 "}, {"DaConfermare", Yes}},
                               {{"Data", "20/12/2025"}, {"Costo", ""}, {"Effettuata", Yes}, {"DaConfermare", Yes}},
                           });
}

inline QStringList statisticsDeadlineLines()
{
    QStringList lines;
    const auto months = [&lines](const char* figure, const QMap<QString, QString>& amounts) {
        for (int m = 1; m <= 12; ++m) {
            const QString month = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            lines << QStringLiteral("%1;%2;%3").arg(QLatin1String(figure), month, amounts.value(month, "0,00"));
        }
    };
    months("dovuto", {{"01", "40,00"}, {"02", "0,01"}, {"12", "7,50"}});
    months("pagato", {{"01", "1250,00"}});
    lines << "stati;da confermare;2"
          << "stati;da pagare;5"
          << "stati;pagati;3";
    return lines;
}
