/*
 * Checks the arithmetic and parsing behind an invoice: sums from lines, tax rates from typed text,
 * the number after the last one, and lines on their way into and out of the editor. Time is in
 * whole minutes, money in the currency's smallest unit and tax in hundredths of a percent, so
 * results are exact integers and rounding can be pinned. Each test reads its rows from the slot of
 * the same name ending in _data, which Qt Test calls first. Where text may be refused, the row
 * says so with a sentinel or a flag.
 */
#include "core/invoice_math.h"

#include <QTest>

using Lines = QList<InvoiceLine>;

// Needed to use the struct as a column type. The list of lines needs no declaration of its own,
// because Qt registers a QList once its element type is known.
Q_DECLARE_METATYPE(InvoiceTotals)
Q_DECLARE_METATYPE(InvoiceLine)

class TestInvoiceMath : public QObject
{
    Q_OBJECT

private slots:
    // A line is worth minutes × rate / 60, and tax is taken once from the rounded subtotal, not
    // line by line.
    void totals_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<qint64>("rateBp");
        QTest::addColumn<InvoiceTotals>("totals");
        const Lines worked{{"Design", 90, 8000}, {"Review", 25, 8000}};
        // 90 min gives 12000 and 25 min gives 3333.33, rounded to 3333, together 15333. 20 % of
        // that is 3066.6, so the tax is 3067.
        QTest::newRow("worked example at 20 %") << worked << qint64(2000) << InvoiceTotals{15333, 3067, 18400};
        QTest::newRow("worked example at 0 %") << worked << qint64(0) << InvoiceTotals{15333, 0, 15333};
        QTest::newRow("no lines") << Lines{} << qint64(2000) << InvoiceTotals{0, 0, 0};
        // The tax is 1543.125 and goes down to 1543; the next row has the exact half, which goes
        // up.
        QTest::newRow("12345 at 12.5 %") << Lines{{"x", 60, 12345}} << qint64(1250) << InvoiceTotals{12345, 1543, 13888};
        QTest::newRow("half a unit of tax goes up") << Lines{{"x", 60, 1}} << qint64(5000) << InvoiceTotals{1, 1, 2};
        // Each line is rounded before it is added: 3 x 0.5 gives 3, not round(1.5) = 2.
        QTest::newRow("rounded per line") << Lines{{"a", 1, 30}, {"b", 1, 30}, {"c", 1, 30}} << qint64(0)
                                          << InvoiceTotals{3, 0, 3};
        // Negative time gives a negative amount that reduces the taxed sum: −1000 + 2000 = 1000,
        // and tax is due on 1000 only.
        QTest::newRow("negative line") << Lines{{"credit", -60, 1000}, {"work", 120, 1000}} << qint64(2000)
                                       << InvoiceTotals{1000, 200, 1200};
    }
    void totals()
    {
        QFETCH(Lines, lines);
        QFETCH(qint64, rateBp);
        QFETCH(InvoiceTotals, totals);
        const InvoiceTotals got = totalsFor(lines, rateBp);
        // Compared figure by figure so that a failure names the one that is off.
        QCOMPARE(got.subtotal, totals.subtotal);
        QCOMPARE(got.tax, totals.tax);
        QCOMPARE(got.total, totals.total);
    }

    void parsePercent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("bp");  // -1: nothing
        QTest::newRow("20") << "20" << qint64(2000);
        QTest::newRow("7,5 %") << "7,5 %" << qint64(750);
        // 12.345 % is 1234.5 hundredths of a percent, and the half goes up. The next row does the
        // same: 12.5 becomes 13.
        QTest::newRow("12.345") << "12.345" << qint64(1235);
        QTest::newRow("0.125") << "0.125" << qint64(13);
        QTest::newRow("100") << "100" << qint64(10000);
        QTest::newRow("0") << "0" << qint64(0);
        QTest::newRow("1e1") << "1e1" << qint64(1000);
        QTest::newRow("% in front, blanks") << "  %20 " << qint64(2000);
        // The limit applies to the typed value, before rounding: 10000.1 would round to 10000 and
        // pass for 100 %.
        QTest::newRow("100.001") << "100.001" << qint64(-1);
        QTest::newRow("-1") << "-1" << qint64(-1);
        QTest::newRow("%") << "%" << qint64(-1);
        QTest::newRow("abc") << "abc" << qint64(-1);
        QTest::newRow("NaN") << "NaN" << qint64(-1);
        QTest::newRow("Infinity") << "Infinity" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        // Too large for a double, so it has to be refused like any other text without a usable
        // number.
        QTest::newRow("1e400") << "1e400" << qint64(-1);
        QTest::newRow("two points") << "1.2.3" << qint64(-1);
    }
    void parsePercent()
    {
        QFETCH(QString, text);
        QFETCH(qint64, bp);
        // The :: is required, because inside the class the name parsePercent means this slot and
        // hides the function under test.
        const std::optional<qint64> got = ::parsePercent(text);
        // Negative rates are never valid results, so a negative value in the column is free to
        // mean that nothing may come back.
        if (bp < 0)
            QVERIFY2(!got, qPrintable(QString::number(got.value_or(0))));
        else
            QCOMPARE(got, std::optional<qint64>(bp));
    }

    // The digits at the very end are counted up and keep their width; everything before them stays
    // as it is.
    void nextNumber_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty") << "" << 2026 << "2026-001";
        // The year is used only when there is no last number. Here it is 2030, yet the series goes
        // on with 2026.
        QTest::newRow("2026-001") << "2026-001" << 2030 << "2026-002";
        QTest::newRow("INV-099") << "INV-099" << 2026 << "INV-100";
        // The width is a minimum: a carry out of the last digit run makes it longer.
        QTest::newRow("2026-999") << "2026-999" << 2026 << "2026-1000";
        QTest::newRow("A9") << "A9" << 2026 << "A10";
        QTest::newRow("0042") << "0042" << 2026 << "0043";
        QTest::newRow("INV-2026-07") << "INV-2026-07" << 2026 << "INV-2026-08";
        // Without digits at the end, "-2" is appended. The next row shows that digits further
        // inside are left alone.
        QTest::newRow("INV") << "INV" << 2026 << "INV-2";
        QTest::newRow("2026-001a") << "2026-001a" << 2026 << "2026-001a-2";
        // This run does not fit a 64-bit integer, so it cannot be converted to one for the
        // addition.
        QTest::newRow("beyond 64 bits") << "N-99999999999999999999999" << 2026 << "N-100000000000000000000000";
        QTest::newRow("long run keeps its zeros") << "000000000000000000000009" << 2026 << "000000000000000000000010";
    }
    void nextNumber()
    {
        QFETCH(QString, last);
        QFETCH(int, year);
        QFETCH(QString, next);
        QCOMPARE(nextInvoiceNumber(last, year), next);
    }

    // Rows that do not parse carry an empty line as a placeholder, which is not compared.
    void editableLine_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<InvoiceLine>("line");
        // Time may be left empty and counts as 0 minutes, while an empty rate makes the line
        // invalid.
        QTest::newRow("empty time is no time") << "Design" << "" << "80" << "USD" << true << InvoiceLine{"Design", 0, 8000};
        // Blanks around the description, the currency sign and the thousands comma are all
        // dropped.
        QTest::newRow("trimmed, typed forms") << "  Design \n" << "1h 30m" << QStringLiteral("£1,250.50") << "GBP"
                                              << true << InvoiceLine{"Design", 90, 125050};
        // A bare number is hours, so 2 is 120 minutes. Yen have no smaller unit, so 1500 is not
        // multiplied by 100.
        QTest::newRow("yen") << "Dev" << "2" << "1500" << "JPY" << true << InvoiceLine{"Dev", 120, 1500};
        QTest::newRow("blank description") << "   " << "1:00" << "80" << "USD" << false << InvoiceLine{};
        QTest::newRow("bad time") << "Design" << "2 hours" << "80" << "USD" << false << InvoiceLine{};
        QTest::newRow("empty rate") << "Design" << "1:00" << "" << "USD" << false << InvoiceLine{};
        // Rates are bounded so that every figure prints whole and no sum can overflow.
        QTest::newRow("largest rate") << "Ops" << "999:59" << "999,999.99" << "USD" << true
                                      << InvoiceLine{"Ops", 59999, 99999999};
        // The bound is on the amount in whole currency units, so yen stop at the same six digits
        // as dollars.
        QTest::newRow("largest yen rate") << "Ops" << "1:00" << "999999" << "JPY" << true << InvoiceLine{"Ops", 60, 999999};
        QTest::newRow("rate over the bound") << "Ops" << "1:00" << "1000000" << "USD" << false << InvoiceLine{};
        // In cents this is 9 × 10^18, which still fits a signed 64-bit integer, but multiplied by
        // 2 minutes it no longer does.
        QTest::newRow("rate that would wrap the total") << "Ops" << "0:02" << "90000000000000000" << "USD" << false
                                                        << InvoiceLine{};
    }
    void editableLine()
    {
        QFETCH(QString, description);
        QFETCH(QString, time);
        QFETCH(QString, rate);
        QFETCH(QString, currency);
        QFETCH(bool, parses);
        QFETCH(InvoiceLine, line);
        EditorLine edit;
        edit.description = description;
        edit.time = time;
        edit.rate = rate;
        const std::optional<InvoiceLine> got = edit.parse(currency);
        QCOMPARE(got.has_value(), parses);
        if (parses)
            QCOMPARE(*got, line);
    }

    // A stored line shown in the editor reads back unchanged.
    void lineFromStoredLine_data()
    {
        QTest::addColumn<InvoiceLine>("stored");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("rate");
        QTest::newRow("USD") << InvoiceLine{"Design", 90, 8000} << "USD" << "1:30" << "80.00";
        // 1500 minutes show as 25:00: hours run on past 24.
        QTest::newRow("JPY") << InvoiceLine{"Dev", 1500, 1500} << "JPY" << "25:00" << "1500";
        // Dinar rates have three decimals, so 1234 is 1.234, and five minutes are padded to 0:05.
        QTest::newRow("KWD") << InvoiceLine{"Ops", 5, 1234} << "KWD" << "0:05" << "1.234";
    }
    void lineFromStoredLine()
    {
        QFETCH(InvoiceLine, stored);
        QFETCH(QString, currency);
        QFETCH(QString, time);
        QFETCH(QString, rate);
        // The third argument is the project the line bills; parse() hands it back as projectId.
        const EditorLine edit(stored, currency, 7);
        QCOMPARE(edit.id, std::optional<qint64>(7));
        QCOMPARE(edit.description, stored.description);
        QCOMPARE(edit.time, time);
        QCOMPARE(edit.rate, rate);
        InvoiceLine ofProject = stored;
        ofProject.projectId = 7;
        QCOMPARE(edit.parse(currency), std::optional<InvoiceLine>(ofProject));
        // Without a project on the stored line or in the call, the id stays empty and does not
        // become 0.
        QCOMPARE(EditorLine(stored, currency).id, std::nullopt);
        // A stored line keeps the project it bills through the editor.
        QCOMPARE(EditorLine(ofProject, currency).parse(currency), std::optional<InvoiceLine>(ofProject));
    }
};

QTEST_GUILESS_MAIN(TestInvoiceMath)
#include "test_invoice_math.moc"
