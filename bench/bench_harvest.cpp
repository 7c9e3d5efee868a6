// Harvest CSV parsing on a generated 100,000-row "Detailed time" export, beside the floor of
// only splitting the same text into lines and the CSV reader alone on the same bytes.
// Target: BM_ParseHarvestFile at most 2.5x BM_ReadCsvBytes.

#include "core/csv.h"
#include "core/harvest.h"
#include "harvest_export.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <benchmark/benchmark.h>
#include <string_view>

namespace {

const QByteArray &exportBytes()
{
    static const QByteArray bytes = exportText().toUtf8();
    return bytes;
}

void setCounters(benchmark::State &state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * exportBytes().size());
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * Rows, benchmark::Counter::kIsRate);
}

// The floor: cut the bytes at their line feeds, nothing else.
void BM_SplitLines(benchmark::State &state)
{
    const std::string_view all(exportBytes().constData(), size_t(exportBytes().size()));
    for (auto _ : state) {
        QList<std::string_view> lines;
        lines.reserve(Rows + 2);
        size_t from = 0;
        while (from < all.size()) {
            size_t end = all.find('\n', from);
            if (end == std::string_view::npos)
                end = all.size();
            lines.append(all.substr(from, end - from));
            from = end + 1;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    setCounters(state);
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMillisecond);

// The CSV reader alone on the file's bytes: quoting, separators and cells, no row rules.
void BM_ReadCsvBytes(benchmark::State &state)
{
    const std::string_view all(exportBytes().constData(), size_t(exportBytes().size()));
    for (auto _ : state) {
        BasicCsvReader<char> reader(all);
        QList<std::string_view> cells;
        qsizetype records = 0;
        while (reader.next(cells))
            ++records;
        benchmark::DoNotOptimize(records);
    }
    setCounters(state);
}
BENCHMARK(BM_ReadCsvBytes)->Unit(benchmark::kMillisecond);

// The same reader on decoded text.
void BM_ReadCsvText(benchmark::State &state)
{
    const QString &text = exportText();
    for (auto _ : state) {
        CsvReader reader(text);
        QList<QStringView> cells;
        qsizetype records = 0;
        while (reader.next(cells))
            ++records;
        benchmark::DoNotOptimize(records);
    }
    setCounters(state);
}
BENCHMARK(BM_ReadCsvText)->Unit(benchmark::kMillisecond);

// The whole parse from the file's bytes, as the import screen does it (UTF-8 check included).
void BM_ParseHarvestFile(benchmark::State &state)
{
    const QByteArray &bytes = exportBytes();
    qsizetype accepted = 0;
    for (auto _ : state) {
        const HarvestParse parse = parseHarvestFile(bytes, QStringLiteral("USD"));
        accepted = parse.rows.size();
        benchmark::DoNotOptimize(accepted);
    }
    if (accepted != Rows) {
        const QByteArray message = QStringLiteral("%1 of %2 rows accepted").arg(accepted).arg(Rows).toUtf8();
        state.SkipWithError(message.constData());
    }
    setCounters(state);
}
BENCHMARK(BM_ParseHarvestFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
