// Opening the store, the backup copy and a restore, on the ten-year and the million-entry store.
// Arg 0 = ten years (~21,000 entries), 1 = one million entries.

#include "support/generate.h"

#include "core/clock.h"
#include "data/repo.h"

#include <QDir>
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

// A new backup copy (VACUUM INTO and pruning) each round.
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
BENCHMARK(BM_Backup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
