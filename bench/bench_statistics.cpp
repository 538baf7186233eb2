// The statistics window as the program opens it over a register of 100,000
// members and a year of 20,000 deadlines (or the numbers given): the time
// from its construction (both archives read, every chart made) until it is
// on screen, in five windows one after the other. Not part of the test run.
//
//   bench_statistics [MEMBERS [DEADLINES]]

#include "benchsupport.h"

#include "deadlines/deadlinerecord.h"
#include "deadlines/deadlinerules.h"
#include "members/memberrecord.h"
#include "statistics/ui/frmstatistiche.h"
#include "storage/appdir.h"
#include "storage/dates.h"
#include "storage/record.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

namespace {

// Members with dates, towns and sexes spread as a real register's are.
bool writeMembers(const QString& path, int records)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    Record r(members::recordLayout());
    const QDate today = Clock::today();
    for (int i = 0; i < records; ++i) {
        r.setFlag(u"Annullata", i % 13 == 0);
        r.setText(u"Tesserato", QStringLiteral("Socio %1").arg(i));
        r.setText(u"DataScade", Dates::format(today.addDays(i % 900 - 300)));
        r.setText(u"DataNasc", i % 17 == 0 ? QString() : Dates::format(QDate(1930, 1, 1).addDays(i % 30000)));
        r.setText(u"ComuneRes", QStringLiteral("Comune %1").arg(i % 250));
        r.setText(u"Sesso", i % 3 == 0 ? QStringLiteral("M") : i % 3 == 1 ? QStringLiteral("F") : QString());
        if (file.write(r.bytes()) != r.bytes().size())
            return false;
    }
    return true;
}

bool writeDeadlines(const QString& path, int records, int year)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    Record r(deadlines::recordLayout());
    for (int i = 0; i < records; ++i) {
        r.setText(u"Data", Dates::format(QDate(year, 1, 1).addDays(i % 365)));
        r.setText(u"Costo", QStringLiteral("%1,%2").arg(i % 500).arg(i % 100));
        r.setFlag(u"Effettuata", i % 2 == 0);
        r.setFlag(u"DaConfermare", i % 5 == 0);
        if (file.write(r.bytes()) != r.bytes().size())
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int memberCount = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const int deadlineCount = argc > 2 ? QByteArray(argv[2]).toInt() : 20000;
    QTemporaryDir folder;
    AppDir::set(folder.path());
    const int year = Clock::today().year();
    if (!writeMembers(AppDir::filePath(QLatin1String(members::kFileName)), memberCount)
        || !writeDeadlines(deadlines::archivePath(QString::number(year)).value(), deadlineCount, year)) {
        std::fprintf(stderr, "cannot write the archives in %s\n", qPrintable(folder.path()));
        return 1;
    }

    constexpr int Windows = 5;
    std::vector<qint64> readyMs;
    std::vector<qint64> cpuMs;  // the processor time of this program: a busy machine stretches only the other
    QElapsedTimer timer;
    for (int i = 0; i < Windows; ++i) {
        const std::clock_t cpuStart = std::clock();
        timer.start();
        TfrmStatistiche window;
        window.resize(1366, 740);
        window.show();
        QApplication::processEvents();
        readyMs.push_back(timer.elapsed());
        cpuMs.push_back(qint64(std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC);
    }
    std::vector<qint64> sorted = readyMs;
    std::sort(sorted.begin(), sorted.end());
    std::printf("members:              %d\n", memberCount);
    std::printf("deadlines:            %d\n", deadlineCount);
    std::printf("window ready:         %lld ms first, %lld ms median of %d (", qlonglong(readyMs.front()),
                qlonglong(sorted[sorted.size() / 2]), Windows);
    for (std::size_t i = 0; i < readyMs.size(); ++i)
        std::printf("%s%lld", i ? " " : "", qlonglong(readyMs[i]));
    std::printf(")\n");
    std::sort(cpuMs.begin(), cpuMs.end());
    std::printf("processor time:       %lld ms median\n", qlonglong(cpuMs[cpuMs.size() / 2]));
    return 0;
}
