// The clients screens' refreshes on the ten-year and the million-entry store: the Clients screen
// (every client's unbilled time and overdue count) and one client's page. Both rebuild on every
// notification, so each must stay far below one frame. BM_Running (one indexed read) is the
// reference the others are read against. Arg 0 = ten years (~21,000 entries), 1 = one million.

#include "support/generate.h"

#include "app_state.h"
#include "core/clock.h"
#include "ui/clients/client_screen.h"
#include "ui/clients/clients.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

StoreSize sizeOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? StoreSize::TenYears : StoreSize::Million;
}

// One open copy per store (opening migrates the copy, never the cached original).
AppState &appState(StoreSize size)
{
    static std::map<StoreSize, std::pair<std::unique_ptr<QTemporaryDir>, std::unique_ptr<AppState>>> open;
    auto &slot = open[size];
    if (!slot.second) {
        slot.first = std::make_unique<QTemporaryDir>();
        copyBenchStore(size, slot.first->path());
        slot.second = std::make_unique<AppState>(Repo::open(slot.first->path()), slot.first->path());
    }
    Clock::set(benchNow());
    return *slot.second;
}

void BM_Running(benchmark::State &state)
{
    Repo &repo = appState(sizeOf(state)).repo();
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.running());
}

void BM_ClientsRefresh(benchmark::State &state)
{
    ClientsModel clients(&appState(sizeOf(state)));
    if (clients.clients()->count() != 30)
        state.SkipWithError("expected 30 clients");
    for (auto _ : state)
        clients.refresh();
}

// Client 26 is active at the end: unbilled time, unpaid and paid invoices, three projects.
void BM_ClientScreenRefresh(benchmark::State &state)
{
    ClientScreenModel page(&appState(sizeOf(state)));
    page.setClientId(26);
    if (!page.found() || page.invoices()->count() == 0)
        state.SkipWithError("client 26 without invoices");
    for (auto _ : state)
        page.refresh();
}

}  // namespace

BENCHMARK(BM_Running)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientsRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientScreenRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
