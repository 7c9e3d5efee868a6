// The CSV export of every time entry on the ten-year and the million-entry store, split into
// its two halves: reading the rows (on the UI thread, so it must stay short) and formatting and
// writing the file (on a worker). Arg 0 = ten years (~21,000 entries), 1 = one million.
// The whole export of the ten-year store must stay under a second; the backup copy of the same
// store (a plain VACUUM INTO) is the reference measured in the same run.

#include "support/generate.h"

#include "core/clock.h"
#include "store/repo.h"
#include "documents/time_export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

StoreSize sizeOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? StoreSize::TenYears : StoreSize::Million;
}

Repo &store(StoreSize size, QString *folder = nullptr)
{
    static std::map<StoreSize, std::pair<std::unique_ptr<QTemporaryDir>, std::unique_ptr<Repo>>> open;
    auto &slot = open[size];
    if (!slot.second) {
        slot.first = std::make_unique<QTemporaryDir>();
        copyBenchStore(size, slot.first->path());
        slot.second = Repo::open(slot.first->path());
    }
    if (folder)
        *folder = slot.first->path();
    return *slot.second;
}

void BM_ExportRows(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    for (auto _ : state) {
        const QList<ExportRow> rows = repo.exportRows();
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_ExportFormat(benchmark::State &state)
{
    const QList<ExportRow> rows = store(sizeOf(state)).exportRows();
    for (auto _ : state) {
        const QByteArray csv = timeexport::csv(rows);
        benchmark::DoNotOptimize(csv.data());
    }
    state.SetItemsProcessed(state.iterations() * rows.size());
}

// What "Export to CSV" does after the save dialog: read, format, write the file.
void BM_ExportWhole(benchmark::State &state)
{
    QString folder;
    Repo &repo = store(sizeOf(state), &folder);
    const QString path = QDir(folder).filePath(QStringLiteral("export.csv"));
    for (auto _ : state)
        timeexport::write(repo.exportRows(), path);
    state.counters["bytes"] = double(QFile(path).size());
}

// Reference: a backup copy of the same store.
void BM_BackupReference(benchmark::State &state)
{
    QString folder;
    Repo &repo = store(sizeOf(state), &folder);
    Clock::set(benchNow());
    qint64 round = 0;
    for (auto _ : state) {
        const QString copy = repo.backup(folder, QStringLiteral("manual-%1").arg(++round));
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
    Clock::set(std::nullopt);
}

}  // namespace

BENCHMARK(BM_ExportRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFormat)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupReference)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
