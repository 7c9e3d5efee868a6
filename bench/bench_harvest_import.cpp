// Importing the benchmarks' 100,000-row Harvest export into a fresh store (read the file, parse,
// import in one transaction), beside SQLite's own CSV import of the same file into a new
// database, run in the same process run as the reference:
//     sqlite3 NEW.db ".import --csv FILE t"
// Target: BM_FileIntoFreshStore at most BM_SqliteCliImport.
//
// With `--peak FILE` the program instead reads, parses and imports FILE once into a fresh store
// and exits, for measuring peak memory: /usr/bin/time -v bench_harvest_import --peak FILE

#include "core/clock.h"
#include "core/harvest.h"
#include "data/repo.h"
#include "harvest_export.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

// The export as a file, written once per run.
const QString &exportFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("harvest-export.csv"));
        QFile f(p);
        const QByteArray bytes = exportText().toUtf8();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(p));
        return p;
    }();
    return path;
}

ImportResult importFile(const QString &file, const QString &folder)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file));
    HarvestParse parse = parseHarvestFile(f.readAll(), QStringLiteral("USD"));
    auto repo = Repo::open(folder);
    return repo->importHarvest(parse.rows);
}

void setCounters(benchmark::State &state)
{
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * Rows, benchmark::Counter::kIsRate);
}

void BM_SqliteCliImport(benchmark::State &state)
{
    const QString file = exportFile();
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("NEW.db"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(db);
        state.ResumeTiming();
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {db, QStringLiteral(".import --csv %1 t").arg(file)});
        if (!sqlite.waitForFinished(120000) || sqlite.exitCode() != 0) {
            state.SkipWithError("sqlite3 .import failed");
            break;
        }
    }
    setCounters(state);
}
BENCHMARK(BM_SqliteCliImport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FileIntoFreshStore(benchmark::State &state)
{
    const QString file = exportFile();
    QTemporaryDir dir;
    int inserted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(Repo::databasePath(dir.path()));
        state.ResumeTiming();
        inserted = importFile(file, dir.path()).inserted;
    }
    if (inserted != Rows)
        state.SkipWithError("not every row was imported");
    setCounters(state);
}
BENCHMARK(BM_FileIntoFreshStore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) {
        QTemporaryDir dir;
        const ImportResult r = importFile(QString::fromLocal8Bit(argv[2]), dir.path());
        std::printf("imported %d entries\n", r.inserted);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {  // the export, for the --peak run
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        QFile::copy(exportFile(), QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
