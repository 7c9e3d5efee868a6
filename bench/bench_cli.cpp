// hourwell-cli's start: `status` on the ten-year store, the whole process from exec to exit,
// against `--version` (the process and Qt's start without the store) as the reference. The
// difference is what opening the store and answering costs.

#include "support/generate.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void runCli(benchmark::State &state, const QStringList &args)
{
    static QTemporaryDir dir;
    static const QString folder = copyBenchStore(StoreSize::TenYears, dir.path());
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral(HW_CLI), QStringList{QStringLiteral("--data-dir"), folder} + args);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            state.SkipWithError("hourwell-cli failed");
    }
}

void BM_CliVersion(benchmark::State &state)
{
    runCli(state, {QStringLiteral("--version")});
}

void BM_CliStatus(benchmark::State &state)
{
    runCli(state, {QStringLiteral("status")});
}

void BM_CliStatusJson(benchmark::State &state)
{
    runCli(state, {QStringLiteral("--json"), QStringLiteral("status")});
}

}  // namespace

BENCHMARK(BM_CliVersion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliStatus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliStatusJson)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
