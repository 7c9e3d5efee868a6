/*
 * Builds a large CSV text in memory, a header line and then one record per loop turn, from a
 * seeded generator, so each program that includes it parses the same bytes. The text is a
 * function-local static, built on the first call and shared by reference after that; a benchmark
 * should make that first call outside its timed loop.
 */
#pragma once

// The benchmarks' Harvest "Detailed time" export: 100,000 rows with Harvest's full column set;
// notes sometimes quoted with separators, doubled quotes and line breaks; empty cells written
// both as "" and as nothing; a few identical lines. Generated deterministically.

#include <QDate>
#include <QString>

namespace {

constexpr int Rows = 100000;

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
        // Xorshift state: it must not start at zero, because shifts and XORs of zero stay zero and
        // the rows would stop varying.
        quint32 x = 2463534242u;
        for (int i = 0; i < Rows; ++i) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            const int c = int(x % 5);
            // Gives 1 to 32 quarter hours, that is 0.25 to 8.00 hours; a draw of 5 becomes 6
            // quarters, written as "1.50".
            const int quarterHours = 1 + int((x >> 8) % 32);
            const QString hours = QString::number(quarterHours / 4.0, 'f', 2);
            QString notes;
            switch ((x >> 16) % 4) {
            case 0: notes = QStringLiteral("\"Sprint %1, review and \"\"polish\"\"\"").arg(i % 40); break;
            case 1: notes = QStringLiteral("\"Call notes:\r\n- scope\r\n- budget\""); break;
            case 2: notes = QStringLiteral("\"\""); break;
            default: break;
            }
            // The texts go in through one multi-argument arg() call, which fills %4 to %9 in a
            // single pass, so a percent sign inside the notes could not be taken for a
            // placeholder.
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

} // namespace
