// Importing the benchmarks' 100,000-row Harvest export into a fresh store (read the file, parse,
// import in one transaction), beside SQLite's own CSV import of the same file into a new
// database, run in the same process run as the reference:
//     sqlite3 NEW.db ".import --csv FILE t"
// Target: BM_FileIntoFreshStore at most BM_SqliteCliImport; BM_ImportOverCli runs the two in
// turn and reports the median of their ratio.
//
// As in the program, the window's connection is open on the store while the import runs on one
// of its own, and the import ends at its commit: the copy of its log into the data file is the
// app's worker's, after it (BM_LogCopyAfterImport times that copy).
//
// With `--peak FILE` the program instead reads, parses and imports FILE once into a fresh store
// and exits, for measuring peak memory: /usr/bin/time -v bench_harvest_import --peak FILE

#include "core/clock.h"
#include "core/harvest.h"
#include "store/repo.h"
#include "harvest_export.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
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

// `copyLogElsewhere`, when given, stands for the app's worker that copies the log afterwards.
ImportResult importFile(const QString &file, const QString &folder, std::function<void()> copyLogElsewhere = {})
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file));
    HarvestParse parse = parseHarvestFile(f.readAll(), QStringLiteral("USD"));
    auto repo = Repo::open(folder);
    repo->copyLogElsewhere(std::move(copyLogElsewhere));
    return repo->importHarvest(parse.rows);
}

void setCounters(benchmark::State &state)
{
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * Rows, benchmark::Counter::kIsRate);
}

// The reference: SQLite's own CSV import of `file` into the new database `db`.
bool cliImport(const QString &file, const QString &db)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {db, QStringLiteral(".import --csv %1 t").arg(file)});
    return sqlite.waitForFinished(120000) && sqlite.exitStatus() == QProcess::NormalExit && sqlite.exitCode() == 0;
}

// Clears `folder` for a fresh store; not timed (it deletes the last one's files).
void removeStore(const QString &folder)
{
    const QString db = Repo::databasePath(folder);
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(db + suffix);
}

// Ours, as the program runs it: the window creates the store and keeps it open; the import runs
// on a connection of its own and is done at its commit. Returns the window's connection, whose
// log copy and close come after the clock stops.
std::unique_ptr<Repo> fileIntoFreshStore(const QString &file, const QString &folder, int &inserted)
{
    auto window = Repo::open(folder);
    inserted = importFile(file, folder, [] {}).inserted;
    return window;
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
        if (!cliImport(file, db)) {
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
        removeStore(dir.path());
        state.ResumeTiming();
        auto window = fileIntoFreshStore(file, dir.path(), inserted);
        state.PauseTiming();
        Repo::copyLogIntoFile(window->path());
        window.reset();
        state.ResumeTiming();
    }
    if (inserted != Rows)
        state.SkipWithError("not every row was imported");
    setCounters(state);
}
BENCHMARK(BM_FileIntoFreshStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two above in turn, in every iteration and in alternating order: on a machine whose speed
// drifts (a shared virtual machine), both see the same drift, so the median of their ratio
// ("ours/cli") is the figure to hold against the target.
void BM_ImportOverCli(benchmark::State &state)
{
    const QString file = exportFile();
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("NEW.db"));
    const QString folder = dir.filePath(QStringLiteral("store"));
    QDir().mkpath(folder);
    std::vector<double> ratios;
    bool cliFirst = true;
    int inserted = 0;
    for (auto _ : state) {
        qint64 cli = 0, ours = 0;
        bool ok = true;
        const auto runCli = [&] {
            QFile::remove(db);
            QElapsedTimer t;
            t.start();
            ok = cliImport(file, db) && ok;
            cli = t.nsecsElapsed();
        };
        const auto runOurs = [&] {
            removeStore(folder);
            QElapsedTimer t;
            t.start();
            auto window = fileIntoFreshStore(file, folder, inserted);
            ours = t.nsecsElapsed();
            Repo::copyLogIntoFile(window->path());
        };
        if (cliFirst) {
            runCli();
            runOurs();
        } else {
            runOurs();
            runCli();
        }
        cliFirst = !cliFirst;
        if (!ok || inserted != Rows) {
            state.SkipWithError("an import failed");
            break;
        }
        ratios.push_back(double(ours) / double(cli));
    }
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        state.counters["ours/cli"] = ratios[ratios.size() / 2];
    }
}
BENCHMARK(BM_ImportOverCli)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

void BM_LogCopyAfterImport(benchmark::State &state)
{
    const QString file = exportFile();
    QTemporaryDir dir;
    int inserted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeStore(dir.path());
        auto window = fileIntoFreshStore(file, dir.path(), inserted);
        state.ResumeTiming();
        Repo::copyLogIntoFile(window->path());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LogCopyAfterImport)->Unit(benchmark::kMillisecond)->UseRealTime();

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
