// Opening the store, the backup copy and a restore, on the ten-year and the million-entry store.
// Arg 0 = ten years (~21,000 entries), 1 = one million entries.

#include "support/generate.h"

#include "app_state.h"
#include "core/clock.h"
#include "store/repo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

StoreSize sizeOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? StoreSize::TenYears : StoreSize::Million;
}

// Opening a current (version 4) store: no migration, no copy.
void BM_Open(benchmark::State &state)
{
    QTemporaryDir dir;
    copyBenchStore(sizeOf(state), dir.path());
    for (auto _ : state) {
        auto repo = Repo::open(dir.path());
        benchmark::DoNotOptimize(repo.get());
    }
}

// Opening as start-up does: open, then the quick check of every page.
void BM_OpenVerified(benchmark::State &state)
{
    QTemporaryDir dir;
    copyBenchStore(sizeOf(state), dir.path());
    for (auto _ : state) {
        auto repo = Repo::open(dir.path());
        Repo::verifyFile(repo->path());
    }
}

// The reference for the copy: a plain file copy of the same store.
void BM_FileCopy(benchmark::State &state)
{
    QTemporaryDir dir;
    copyBenchStore(sizeOf(state), dir.path());
    auto repo = Repo::open(dir.path());  // as the backup meets it: open, with its log
    const QString target = dir.filePath(QStringLiteral("plain-copy.db"));
    for (auto _ : state) {
        QFile::copy(repo->path(), target);
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
}

// The start-up copy as the program makes it: in the background, while the UI thread goes on
// handling events and reading the store. Counters: the longest time the UI thread went without
// handling its events (ui_block_max_ms), the same without a copy running (ui_block_idle_max_ms,
// the machine's own floor) and the copy's time (the iteration time).
void BM_StartupBackupInBackground(benchmark::State &state)
{
    QTemporaryDir dir;
    copyBenchStore(sizeOf(state), dir.path());
    AppState app(Repo::open(dir.path()), dir.path());
    Clock::set(benchNow());
    qint64 round = 0;
    double worstMs = 0;
    double idleWorstMs = 0;
    for (auto _ : state) {
        bool done = false;
        QString error;
        QElapsedTimer copying;
        copying.start();
        QElapsedTimer gap;
        gap.start();
        app.backupInBackground(QStringLiteral("manual-%1").arg(++round), [&](const QString &, const QString &e) {
            error = e;
            done = true;
        });
        worstMs = std::max(worstMs, gap.nsecsElapsed() / 1e6);
        while (!done) {
            gap.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            benchmark::DoNotOptimize(app.repo().running());  // what the running bar reads each second
            worstMs = std::max(worstMs, gap.nsecsElapsed() / 1e6);
        }
        const qint64 copyNs = copying.nsecsElapsed();
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
        state.PauseTiming();
        // The same loop for as long again without a copy: on a shared machine the scheduler alone
        // stalls a thread now and then, and this is that floor, measured in the same run.
        QElapsedTimer idle;
        idle.start();
        while (idle.nsecsElapsed() < copyNs) {
            gap.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            benchmark::DoNotOptimize(app.repo().running());
            idleWorstMs = std::max(idleWorstMs, gap.nsecsElapsed() / 1e6);
        }
        QDir(dir.filePath(QStringLiteral("backups"))).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["ui_block_max_ms"] = worstMs;
    state.counters["ui_block_idle_max_ms"] = idleWorstMs;
    Clock::set(std::nullopt);
}

// A new backup copy (the online backup and pruning) each round, on the calling thread.
void BM_Backup(benchmark::State &state)
{
    QTemporaryDir dir;
    copyBenchStore(sizeOf(state), dir.path());
    auto repo = Repo::open(dir.path());
    Clock::set(benchNow());
    qint64 round = 0;
    for (auto _ : state) {
        const QString copy = repo->backup(dir.path(), QStringLiteral("manual-%1").arg(++round));
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
    Clock::set(std::nullopt);
}

// What AppState::restore does: validate, copy the current data, replace the file, open again.
void BM_Restore(benchmark::State &state)
{
    QTemporaryDir dir;
    QTemporaryDir source;
    copyBenchStore(sizeOf(state), dir.path());
    const QString file = Repo::databasePath(copyBenchStore(sizeOf(state), source.path()));
    auto repo = Repo::open(dir.path());
    Clock::set(benchNow());
    for (auto _ : state) {
        Clock::advance(1);  // a new "pre-restore-<ms>" copy every round
        const QString saved = Repo::restore(dir.path(), file, *repo);
        repo = Repo::open(dir.path());
        state.PauseTiming();
        QFile::remove(saved);
        state.ResumeTiming();
    }
    Clock::set(std::nullopt);
}

} // namespace

BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenVerified)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupBackupInBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Restore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The background copy hands its result back through the event loop, so one must exist.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
