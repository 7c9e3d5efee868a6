// Every store operation a screen calls while it refreshes, and the Harvest import, on the
// ten-year and the million-entry store. Arg 0 = ten years (~21,000 entries), 1 = one million.
// Screens refresh on the UI thread, so each of these must stay far below one frame.

#include "support/generate.h"

#include "core/clock.h"
#include "core/harvest.h"
#include "core/units.h"
#include "store/repo.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

StoreSize sizeOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? StoreSize::TenYears : StoreSize::Million;
}

// One open copy per store for the read-only benchmarks, so the cached file is never written.
Repo &store(StoreSize size)
{
    static std::map<StoreSize, std::pair<std::unique_ptr<QTemporaryDir>, std::unique_ptr<Repo>>> open;
    auto &slot = open[size];
    if (!slot.second) {
        slot.first = std::make_unique<QTemporaryDir>();
        copyBenchStore(size, slot.first->path());
        slot.second = Repo::open(slot.first->path());
    }
    Clock::set(benchNow());
    return *slot.second;
}

// A client active at the end of the stores, with unbilled time in this month and the last.
constexpr qint64 kClient = 28;

// The last full week before benchNow(), and its Thursday.
QDateTime lastWeek()
{
    return addDays(weekStart(benchNow()), -7);
}

void BM_Running(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.running());
}

void BM_EntriesDay(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    const QDateTime from = addDays(lastWeek(), 3);
    const QDateTime to = addDays(from, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.entriesBetween(from, to));
}

void BM_EntriesWeek(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    const QDateTime from = lastWeek();
    const QDateTime to = addDays(from, 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.entriesBetween(from, to));
}

void BM_RecentTasks(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.recentTasks());
}

void BM_WeekGrid(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    const QDateTime from = lastWeek();
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.weekGrid(from));
}

void BM_Projects(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.projects());
}

void BM_Clients(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.clients());
}

void BM_Invoices(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.invoices());
}

// Reference for BM_Invoices: the same rows stepped through SQLite alone, no records built.
// Their ratio is what the store adds over reading the rows at all.
void BM_InvoicesRawSqlite(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    for (auto _ : state) {
        Stmt q(repo.db(), "SELECT i.id, i.client_id, i.tax_bp, i.subtotal, i.tax, i.total, i.number, "
                          "c.name, i.currency, i.pay_link, i.notes, i.issued_ms, i.due_ms, i.paid_ms "
                          "FROM invoices i JOIN clients c ON c.id = i.client_id "
                          "ORDER BY i.issued_ms DESC, i.id DESC");
        qint64 sum = 0;
        while (q.step()) {
            for (int c = 0; c < 14; ++c)
                sum += q.int64(c);
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_FirstUnbilled(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.firstUnbilled(kClient));
}

// The range the client card asks for: from the day of the first unbilled entry to tomorrow.
void BM_Unbilled(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    const QDateTime from = dayOf(*repo.firstUnbilled(kClient));
    const QDateTime to = addDays(dayOf(benchNow()), 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.unbilled(kClient, from, to));
}

// The clients screen: firstUnbilled and unbilled for every client.
void BM_UnbilledAllClients(benchmark::State &state)
{
    Repo &repo = store(sizeOf(state));
    const QList<Client> clients = repo.clients();
    const QDateTime to = addDays(dayOf(benchNow()), 1);
    for (auto _ : state) {
        for (const Client &c : clients) {
            if (const auto since = repo.firstUnbilled(c.id))
                benchmark::DoNotOptimize(repo.unbilled(c.id, dayOf(*since), to));
        }
    }
}

// 100,000 rows of a Harvest export: 12 clients (4 already stored under other letter case),
// 40 projects, two years of days.
QList<HarvestRow> harvestRows(int count)
{
    QList<HarvestRow> rows;
    rows.reserve(count);
    const QDate first(2012, 1, 2);
    for (int i = 0; i < count; ++i) {
        HarvestRow r;
        r.date = first.addDays(i / 140).startOfDay();
        const int c = i % 12;
        r.client = c < 4 ? QStringLiteral("NORTHWIND STUDIO") : QStringLiteral("Import client %1").arg(c);
        r.project = QStringLiteral("Project %1").arg(i % 40);
        r.task = QStringLiteral("Task %1").arg(i % 17);
        r.notes = i % 3 ? QString() : QStringLiteral("Notes for row %1").arg(i);
        r.currency = QStringLiteral("GBP");
        r.minutes = 15 + i % 90;
        if (i % 5)
            r.rateMinor = 7500;
        r.source = QStringLiteral("harvest:%1|Import client %2|Project %3|Task|%4#1")
                       .arg(r.date.date().toString(Qt::ISODate))
                       .arg(c)
                       .arg(i % 40)
                       .arg(i);
        rows.append(r);
    }
    return rows;
}

void BM_ImportHarvest(benchmark::State &state)
{
    const QList<HarvestRow> rows = harvestRows(100000);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        copyBenchStore(sizeOf(state), dir.path());
        auto repo = Repo::open(dir.path());
        state.ResumeTiming();
        const ImportResult result = repo->importHarvest(rows);
        state.PauseTiming();
        if (result.inserted != rows.size())
            state.SkipWithError("not every row was inserted");
        repo.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rows.size());
}

} // namespace

BENCHMARK(BM_Running)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EntriesDay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EntriesWeek)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecentTasks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeekGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Projects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Clients)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Invoices)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InvoicesRawSqlite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstUnbilled)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Unbilled)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnbilledAllClients)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImportHarvest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
