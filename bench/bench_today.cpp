// The time screens' refreshes on the ten-year and the million-entry store. The Today screen and
// the running bar refresh once a second while an entry runs, so each refresh must stay far below
// one frame; BM_Running (one indexed read) is the reference the others are read against.
// Arg 0 = ten years (~21,000 entries), 1 = one million.

#include "support/generate.h"

#include "app_state.h"
#include "core/clock.h"
#include "ui/track/running_bar.h"
#include "ui/track/today.h"
#include "ui/track/week.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

namespace {

StoreSize sizeOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? StoreSize::TenYears : StoreSize::Million;
}

// One open copy per store and running state; the copy may be written (stopping the timer).
AppState &appState(StoreSize size, bool running)
{
    static std::map<std::pair<StoreSize, bool>, std::pair<std::unique_ptr<QTemporaryDir>, std::unique_ptr<AppState>>> open;
    auto &slot = open[{size, running}];
    if (!slot.second) {
        slot.first = std::make_unique<QTemporaryDir>();
        copyBenchStore(size, slot.first->path());
        slot.second = std::make_unique<AppState>(Repo::open(slot.first->path()), slot.first->path());
        Clock::set(benchNow());
        if (!running)
            slot.second->repo().stop();
    }
    Clock::set(benchNow());
    return *slot.second;
}

void BM_Running(benchmark::State &state)
{
    Repo &repo = appState(sizeOf(state), true).repo();
    for (auto _ : state)
        benchmark::DoNotOptimize(repo.running());
}

// What the Today screen's ticker does every second while an entry runs, one second later each
// time: the clock alone, and the whole refresh each time a whole minute passes (one tick in 60).
void BM_TodayRefreshRunning(benchmark::State &state)
{
    TodayModel today(&appState(sizeOf(state), true));
    if (!today.running())
        state.SkipWithError("no running entry in the store");
    const QDateTime start = benchNow();
    qint64 second = 0;
    for (auto _ : state) {
        // Within one hour of the store's end, so the day and its entries stay the same.
        Clock::set(start.addSecs(++second % 3600));
        today.tick();
    }
}

// A rebuild of the Today screen while an entry runs (after a notification, or a minute passing).
void BM_TodayRebuildRunning(benchmark::State &state)
{
    TodayModel today(&appState(sizeOf(state), true));
    if (!today.running())
        state.SkipWithError("no running entry in the store");
    for (auto _ : state)
        today.refresh();
}

// What the running bar's ticker does every second.
void BM_RunningBarTick(benchmark::State &state)
{
    RunningBarModel bar(&appState(sizeOf(state), true));
    const QDateTime start = benchNow();
    qint64 second = 0;
    for (auto _ : state) {
        Clock::set(start.addSecs(++second % 3600));
        bar.tick();
    }
}

// A rebuild after a notification while idle (recent tasks included).
void BM_TodayRefreshIdle(benchmark::State &state)
{
    TodayModel today(&appState(sizeOf(state), false));
    for (auto _ : state)
        today.refresh();
}

void BM_RunningBarRefresh(benchmark::State &state)
{
    RunningBarModel bar(&appState(sizeOf(state), true));
    for (auto _ : state)
        bar.refresh();
}

void BM_WeekRefresh(benchmark::State &state)
{
    WeekModel week(&appState(sizeOf(state), true));
    for (auto _ : state)
        week.refresh();
}

}  // namespace

BENCHMARK(BM_Running)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TodayRefreshRunning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TodayRebuildRunning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TodayRefreshIdle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningBarRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunningBarTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeekRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);  // the models' timers need an application object
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
