// Harvest CSV parsing on a generated 100,000-row "Detailed time" export, beside the floor of
// only splitting the same text into lines.

#include "core/csv.h"
#include "core/harvest.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 100000;

// Harvest's full column set; notes sometimes quoted with separators, doubled quotes and line
// breaks; empty cells written both as "" and as nothing; a few identical lines.
const QString &exportText()
{
    static const QString text = [] {
        QString t;
        t.reserve(Rows * 260);
        t += QStringLiteral("Date,Client,Project,Project Code,Task,Notes,Hours,Hours Rounded,Started At,Ended At,"
                            "Billable?,Invoiced?,Approved?,First Name,Last Name,Roles,Employee?,Billable Rate,"
                            "Billable Amount,Cost Rate,Cost Amount,Currency,External Reference URL\r\n");
        const char *clients[] = {"Acme Corp", "Blumenwerk GmbH", "Nordlicht AS", "Kite & Key Ltd", "Sakura KK"};
        const char *currencies[] = {"United States Dollar - USD", "Euro - EUR", "Norwegian Krone - NOK",
                                    "British Pound - GBP", "Japanese Yen - JPY"};
        const char *tasks[] = {"Design", "Development", "Meetings", "Project Management", "Testing"};
        const QDate first(2016, 1, 4);
        quint32 x = 2463534242u;
        for (int i = 0; i < Rows; ++i) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            const int c = int(x % 5);
            const int quarterHours = 1 + int((x >> 8) % 32);
            const QString hours = QString::number(quarterHours / 4.0, 'f', 2);
            QString notes;
            switch ((x >> 16) % 4) {
            case 0: notes = QStringLiteral("\"Sprint %1, review and \"\"polish\"\"\"").arg(i % 40); break;
            case 1: notes = QStringLiteral("\"Call notes:\r\n- scope\r\n- budget\""); break;
            case 2: notes = QStringLiteral("\"\""); break;
            default: break;
            }
            t += QStringLiteral("%1,%2,Project %3,P-%3,%4,%5,%6,%6,09:00,10:00,Yes,No,No,Ada,Lovelace,\"\",Yes,"
                                "%7,%8,60.0,60.0,%9,\r\n")
                     .arg(first.addDays(i / 40).toString(Qt::ISODate), QLatin1String(clients[c]))
                     .arg(c * 3 + int((x >> 4) % 3))
                     .arg(QLatin1String(tasks[(x >> 12) % 5]), notes, hours,
                          c == 4 ? QStringLiteral("15000") : QStringLiteral("175.0"),
                          QString::number(quarterHours * 175 / 4.0, 'f', 1), QLatin1String(currencies[c]));
        }
        return t;
    }();
    return text;
}

void setCounters(benchmark::State &state)
{
    const QString &text = exportText();
    state.SetBytesProcessed(int64_t(state.iterations()) * text.toUtf8().size());
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * Rows, benchmark::Counter::kIsRate);
}

// The floor: cut the text at its line feeds, nothing else.
void BM_SplitLines(benchmark::State &state)
{
    const QString &text = exportText();
    for (auto _ : state) {
        QList<QStringView> lines;
        lines.reserve(Rows + 2);
        const QStringView all(text);
        qsizetype from = 0;
        while (from < all.size()) {
            qsizetype end = all.indexOf(u'\n', from);
            if (end < 0)
                end = all.size();
            lines.append(all.mid(from, end - from));
            from = end + 1;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    setCounters(state);
}
BENCHMARK(BM_SplitLines)->Unit(benchmark::kMillisecond);

// The CSV reader alone: quoting, separators and cells, no row rules.
void BM_ReadCsv(benchmark::State &state)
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
BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond);

void BM_ParseHarvestCsv(benchmark::State &state)
{
    const QString &text = exportText();
    qsizetype accepted = 0;
    for (auto _ : state) {
        const HarvestParse parse = parseHarvestCsv(text, QStringLiteral("USD"));
        accepted = parse.rows.size();
        benchmark::DoNotOptimize(accepted);
    }
    if (accepted != Rows) {
        const QByteArray message = QStringLiteral("%1 of %2 rows accepted").arg(accepted).arg(Rows).toUtf8();
        state.SkipWithError(message.constData());
    }
    setCounters(state);
}
BENCHMARK(BM_ParseHarvestCsv)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
