// Harvest CSV parsing on a generated 100,000-row "Detailed time" export, beside the floor of
// only splitting the same text into lines and the CSV reader alone on the same bytes.
// Target: BM_ParseHarvestFile at most 2.5x BM_ReadCsvBytes; BM_ParseOverReader runs the two in
// turn and reports the median of their ratio.

#include "core/csv.h"
#include "core/harvest.h"
#include "harvest_export.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringView>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <string_view>
#include <vector>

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
void readAllRecords(std::string_view all)
{
    BasicCsvReader<char> reader(all);
    QList<std::string_view> cells;
    qsizetype records = 0;
    while (reader.next(cells))
        ++records;
    benchmark::DoNotOptimize(records);
}

void BM_ReadCsvBytes(benchmark::State &state)
{
    const std::string_view all(exportBytes().constData(), size_t(exportBytes().size()));
    for (auto _ : state)
        readAllRecords(all);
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

// The reader and the parse in turn, in every iteration and in alternating order, on a machine
// whose speed drifts (a shared virtual machine): the median of their ratio ("parse/reader") is
// the figure to hold against the target.
void BM_ParseOverReader(benchmark::State &state)
{
    const QByteArray &bytes = exportBytes();
    const std::string_view all(bytes.constData(), size_t(bytes.size()));
    std::vector<double> ratios;
    bool readerFirst = true;
    for (auto _ : state) {
        qint64 reader = 0, parse = 0;
        const auto read = [&] {
            QElapsedTimer t;
            t.start();
            readAllRecords(all);
            reader = t.nsecsElapsed();
        };
        const auto parseAll = [&] {
            QElapsedTimer t;
            t.start();
            {
                const HarvestParse result = parseHarvestFile(bytes, QStringLiteral("USD"));
                benchmark::DoNotOptimize(result.rows.size());
            }  // freed within the time, as in BM_ParseHarvestFile
            parse = t.nsecsElapsed();
        };
        if (readerFirst) {
            read();
            parseAll();
        } else {
            parseAll();
            read();
        }
        readerFirst = !readerFirst;
        ratios.push_back(double(parse) / double(reader));
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["parse/reader"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_ParseOverReader)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

BENCHMARK_MAIN();
