// The service period (its text, the editor's presets, line periods from entry starts, widening),
// the e-invoice quantity of a line of time, and the table of invoice texts.

#include "core/einvoice_model.h"
#include "core/invoice_period.h"
#include "core/invoice_numbering.h"
#include "core/invoice_texts.h"
#include "core/units.h"

#include <QSet>
#include <QTest>

namespace {

// Qt reads this as local time. Leaving out the hour and minute gives midnight, the form in which
// period ends are passed below.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Quantity × price ÷ base quantity in minor units against the line amount, exactly: twice the
// difference in units of 1 / (10^decimals × base), which must not pass one such unit per half
// minor unit.
bool withinHalfMinor(const LineQuantity &q, qint64 amount)
{
    // Traced for 7 minutes at 65000 per 60 against 7583: num is 7, den 1 and base 60, so diff is
    // 455000 - 454980 = 20. Twice that is 40, within the 60 allowed. Staying in integers keeps
    // rounding noise out of the verdict.
    const QString text = q.quantity;
    const qsizetype point = text.indexOf(u'.');
    // Grows tenfold for each digit after the point: "2.25" gives 100, while "7" leaves it at 1.
    qint64 den = 1;
    if (point >= 0)
        for (qsizetype i = point + 1; i < text.size(); ++i)
            den *= 10;
    // Dropping the point scales the quantity by den, so "2.25" becomes 225. A leading minus stays,
    // which lets credited lines through the same sum.
    const qint64 num = QString(text).remove(u'.').toLongLong();
    // A base quantity of 0 means the price is for one unit. Used as it is, the 0 would cancel the
    // amount and leave no tolerance.
    const qint64 base = q.baseQuantity > 0 ? q.baseQuantity : 1;
    const qint64 diff = num * q.price - amount * den * base;
    // Doubling the difference avoids halving an odd number, and exactly half a minor unit still
    // passes.
    return 2 * qAbs(diff) <= den * base;
}

} // namespace

// Qt Test runs a slot once for each row that its namesake ending in _data adds, and QFETCH reads
// that row's columns by name. The slots share no state, so they can run alone or in another order.
class TestInvoicePeriod : public QObject
{
    Q_OBJECT

private slots:
    void text_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("expected");
        // A period that covers a calendar month exactly is written as the month's name. The rows
        // further down, a day short or two months long, must fall back to the range form.
        QTest::newRow("F-1 a calendar month") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "March 2026";
        QTest::newRow("F-2 some days") << QDate(2026, 3, 2) << QDate(2026, 3, 6) << "2 Mar 2026 \u2013 6 Mar 2026";
        QTest::newRow("F-3 one day") << QDate(2026, 12, 14) << QDate(2026, 12, 14) << "14 Dec 2026";
        QTest::newRow("F-4 across the year") << QDate(2026, 12, 15) << QDate(2027, 1, 10)
                                             << "15 Dec 2026 \u2013 10 Jan 2027";
        // The month's last day has to come from the calendar: 29 February closes the month in 2028
        // but would not exist in 2026.
        QTest::newRow("February of a leap year") << QDate(2028, 2, 1) << QDate(2028, 2, 29) << "February 2028";
        QTest::newRow("a month less a day") << QDate(2026, 3, 1) << QDate(2026, 3, 30) << "1 Mar 2026 \u2013 30 Mar 2026";
        QTest::newRow("two whole months") << QDate(2026, 3, 1) << QDate(2026, 4, 30) << "1 Mar 2026 \u2013 30 Apr 2026";
        // Two null dates make an invalid period, whose text is empty instead of a dash between
        // blanks.
        QTest::newRow("none") << QDate() << QDate() << "";
    }
    void text()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, expected);
        QCOMPARE(period::text({first, last}), expected);
    }

    // Stored as local midnights: March (with its clock change in London) is still a whole month.
    void storedPeriodAcrossAClockChange()
    {
        // The stored end is exclusive: midnight on 1 April gives 31 March as the last day. Where
        // the clocks go forward in March the month is an hour short of 31 times 24 hours, so
        // counting hours would miss the date.
        const DayPeriod march = DayPeriod::of(at(2026, 3, 1), at(2026, 4, 1));
        QCOMPARE(march, (DayPeriod{QDate(2026, 3, 1), QDate(2026, 3, 31)}));
        QVERIFY(period::wholeMonth(march));
        QCOMPARE(march.from(), at(2026, 3, 1));
        QCOMPARE(march.to(), at(2026, 4, 1));
    }

    // The proposal switches between the 7th and the 8th of the month, and two rows sit on either
    // side of that edge. The 4 January row also makes last month fall in the previous year.
    void presets_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("proposed");  // 0 last month, 1 this month
        QTest::addColumn<QDate>("lastFirst");
        QTest::addColumn<QDate>("lastLast");
        QTest::addColumn<QDate>("thisFirst");
        QTest::newRow("F-5 4 Jan") << QDate(2027, 1, 4) << 0 << QDate(2026, 12, 1) << QDate(2026, 12, 31) << QDate(2027, 1, 1);
        QTest::newRow("F-6 20 Mar") << QDate(2026, 3, 20) << 1 << QDate(2026, 2, 1) << QDate(2026, 2, 28) << QDate(2026, 3, 1);
        QTest::newRow("7th still last month") << QDate(2026, 3, 7) << 0 << QDate(2026, 2, 1) << QDate(2026, 2, 28) << QDate(2026, 3, 1);
        QTest::newRow("8th this month") << QDate(2026, 3, 8) << 1 << QDate(2026, 2, 1) << QDate(2026, 2, 28) << QDate(2026, 3, 1);
    }
    void presets()
    {
        QFETCH(QDate, today);
        QFETCH(int, proposed);
        QFETCH(QDate, lastFirst);
        QFETCH(QDate, lastLast);
        QFETCH(QDate, thisFirst);
        QCOMPARE(int(period::proposedPreset(today)), proposed == 0 ? int(period::Preset::LastMonth)
                                                                   : int(period::Preset::ThisMonth));
        QCOMPARE(period::preset(period::Preset::LastMonth, today), (DayPeriod{lastFirst, lastLast}));
        // This month's preset stops at today, not at the month's end: on 20 March it is 1 to 20
        // March.
        QCOMPARE(period::preset(period::Preset::ThisMonth, today), (DayPeriod{thisFirst, today}));
    }

    void proposedTextsOfTheCases()
    {
        QCOMPARE(period::text(period::preset(period::Preset::LastMonth, QDate(2027, 1, 4))), QString("December 2026"));
        QCOMPARE(period::text(period::preset(period::Preset::ThisMonth, QDate(2026, 3, 20))),
                 QString("1 Mar 2026 \u2013 20 Mar 2026"));
    }

    // F-7: an entry that runs past midnight belongs to the day it starts on; F-8: a line typed by
    // hand has no period and leaves the invoice's as it is.
    void linePeriodsAndWidening()
    {
        // The durations are not passed in, so the entry starting at 23:30 on 31 March can't push
        // the period into April, however long it ran.
        const DayPeriod line = period::ofStarts({at(2026, 3, 2, 9), at(2026, 3, 5, 14), at(2026, 3, 31, 23, 30)});
        QCOMPARE(line, (DayPeriod{QDate(2026, 3, 2), QDate(2026, 3, 31)}));
        // With no starts there is no period, and the result is invalid instead of some default
        // day.
        QVERIFY(!period::ofStarts({}).isValid());

        const DayPeriod editor{QDate(2026, 3, 2), QDate(2026, 3, 6)};
        const DayPeriod inside = period::ofStarts({at(2026, 3, 2, 9), at(2026, 3, 4, 9)});
        // The invalid period stands for a line typed by hand. It has to be passed over, since its
        // null dates must not pull the editor's period out of place.
        QCOMPARE(period::widened(editor, {inside, DayPeriod{}}), editor);
        // A line billing time before the period widens it to hold it.
        const DayPeriod before{QDate(2026, 2, 27), QDate(2026, 3, 3)};
        // Each end moves on its own: the first day goes back to 27 February, while 6 March stays
        // because the line ends earlier, on 3 March.
        QCOMPARE(period::widened(editor, {before}), (DayPeriod{QDate(2026, 2, 27), QDate(2026, 3, 6)}));
        // An invalid starting period takes over the line's period whole. With no lines either, it
        // stays invalid.
        QCOMPARE(period::widened(DayPeriod{}, {inside}), inside);
        QVERIFY(!period::widened(DayPeriod{}, {}).isValid());
    }

    // Rates, amounts and prices are in minor units, so 8000 is EUR 80.00 but JPY 8,000. The rows
    // expect three forms: hours (HUR) where two decimals hold the time exactly, minutes (MIN) with
    // the hourly price per 60, and one lump (C62) priced at the amount.
    void quantities_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<qint64>("rate");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<int>("base");
        // 7 × 5000 / 60 is 583.33, which yen can't show, so the line becomes one piece at the
        // rounded 583.
        QTest::newRow("F-9 7 min at JPY 5,000") << 7 << qint64(5000) << "JPY" << qint64(583) << "1" << "C62" << qint64(583) << 0;
        QTest::newRow("F-10 135 min at EUR 80") << 135 << qint64(8000) << "EUR" << qint64(18000) << "2.25" << "HUR" << qint64(8000) << 0;
        // Seven minutes are 0.11666… hours, a decimal that never ends. Billing 7 minutes at 65000
        // per 60 keeps quantity and price exact, and 7583.33 rounds to 7583.
        QTest::newRow("F-11 7 min at EUR 650") << 7 << qint64(65000) << "EUR" << qint64(7583) << "7" << "MIN" << qint64(65000) << 60;
        // Here 7 × 6000 / 60 is exactly 700, so even a currency without decimals can keep the
        // minutes.
        QTest::newRow("F-12 7 min at JPY 6,000") << 7 << qint64(6000) << "JPY" << qint64(700) << "7" << "MIN" << qint64(6000) << 60;
        QTest::newRow("F-13 13 min at SEK 1,250") << 13 << qint64(125000) << "SEK" << qint64(27083) << "13" << "MIN" << qint64(125000) << 60;
        QTest::newRow("F-14 no time") << 0 << qint64(8000) << "EUR" << qint64(0) << "0" << "HUR" << qint64(8000) << 0;
        QTest::newRow("1 min at NOK 1,200") << 1 << qint64(120000) << "NOK" << qint64(2000) << "1" << "MIN" << qint64(120000) << 60;
        QTest::newRow("3 min") << 3 << qint64(8000) << "EUR" << qint64(400) << "0.05" << "HUR" << qint64(8000) << 0;
        QTest::newRow("90 min") << 90 << qint64(8000) << "EUR" << qint64(12000) << "1.5" << "HUR" << qint64(8000) << 0;
        QTest::newRow("120 min") << 120 << qint64(8000) << "EUR" << qint64(16000) << "2" << "HUR" << qint64(8000) << 0;
        QTest::newRow("JPY 12,500 for 7 min") << 7 << qint64(12500) << "JPY" << qint64(1458) << "1" << "C62" << qint64(1458) << 0;
        QTest::newRow("JPY whole hours") << 60 << qint64(12500) << "JPY" << qint64(12500) << "1" << "HUR" << qint64(12500) << 0;
        // The credit's sign goes into the quantity and the price stays positive, because EN 16931
        // forbids a negative net price. The lump in the next row follows the same rule with a
        // quantity of -1.
        QTest::newRow("a credited line") << -7 << qint64(65000) << "EUR" << qint64(-7583) << "-7" << "MIN" << qint64(65000) << 60;
        QTest::newRow("a credited lump") << -7 << qint64(5000) << "JPY" << qint64(-583) << "-1" << "C62" << qint64(583) << 0;
        QTest::newRow("KWD, three decimals") << 7 << qint64(12345) << "KWD" << qint64(1440) << "7" << "MIN" << qint64(12345) << 60;
    }
    void quantities()
    {
        QFETCH(int, minutes);
        QFETCH(qint64, rate);
        QFETCH(QString, currency);
        QFETCH(qint64, amount);
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(qint64, price);
        QFETCH(int, base);
        QCOMPARE(amountFor(minutes, rate), amount);
        const LineQuantity q = quantityFor(minutes, rate, minorDigits(currency));
        QCOMPARE(q.quantity, quantity);
        QCOMPARE(q.unit, unit);
        QCOMPARE(q.price, price);
        QCOMPARE(q.baseQuantity, base);
        QCOMPARE(q.lump, unit == QLatin1String("C62"));
        // Measured against the amount written in the row, so a mistake shared by amountFor and
        // quantityFor would still show.
        QVERIFY(withinHalfMinor(q, amount));
    }

    // Every minute count up to a working week at the rates that broke four-decimal hours, in
    // currencies of zero, two and three decimals: quantity × price ÷ base is the line amount to
    // within half a minor unit (far inside Peppol's 0.02), computed here on its own.
    void everyLineWithinTolerance()
    {
        // The rate of 1 tests the rounding edge: up to 29 minutes come to 0 and 30 minutes come to
        // 1.
        const struct { qint64 rate; int digits; } rates[] = {
            {120000, 2}, {65000, 2}, {125000, 2}, {12500, 0}, {5000, 0}, {6000, 0}, {99999999, 2}, {12345, 3}, {1, 2},
        };
        for (const auto &[rate, digits] : rates)
            for (int minutes = 0; minutes <= 3000; ++minutes) {
                const qint64 exact2 = 2 * qint64(minutes) * rate;  // twice minutes × rate, over 60
                // Adding 60, half the divisor, rounds half up. For 7 minutes at 65000, exact2 is
                // 910000 and (910000 + 60) / 120 gives 7583.
                const qint64 amount = (exact2 + 60) / 120;        // rounded half up, all positive here
                const LineQuantity q = quantityFor(minutes, rate, digits);
                if (!withinHalfMinor(q, amount))
                    QFAIL(qPrintable(QStringLiteral("%1 min at %2 (%3 decimals): %4 %5 x %6")
                                         .arg(minutes).arg(rate).arg(digits).arg(q.quantity, q.unit).arg(q.price)));
                // Without decimals, a line may stay in hours or minutes only if its amount is
                // whole. 7 minutes at 5000 leave a remainder of 20, so that line must be a lump.
                if (digits == 0 && q.unit != QLatin1String("C62"))
                    QCOMPARE((qint64(minutes) * rate) % 60, qint64(0));
            }
    }

    // An empty expected number marks a pattern that can't be used, which is how numbers() tells
    // the two kinds of row apart.
    void numbers_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("issued");
        QTest::addColumn<QDate>("issueDate");
        QTest::addColumn<QString>("next");
        const QString d = QString::fromLatin1(numbering::kDefaultPattern);
        QTest::newRow("first of all") << d << QStringList() << QDate(2026, 3, 1) << "2026-001";
        // The pattern is filled in from the issue date before issued numbers are compared, so
        // those of 2026 don't count in 2027 and the counter starts at 1.
        QTest::newRow("F-19 a new year restarts") << d << QStringList{"2026-041"} << QDate(2027, 1, 4) << "2027-001";
        // Three numbers are issued, but the largest is 5. Going by the count would give 004 and
        // then run into the existing 005.
        QTest::newRow("F-20 largest, not count") << d << QStringList{"2026-001", "2026-002", "2026-005"} << QDate(2026, 6, 1)
                                                 << "2026-006";
        // The N's set a minimum width, so 99 is followed by 100 instead of wrapping or being cut.
        QTest::newRow("F-21 the counter grows") << "{YYYY}-{NN}" << QStringList{"2026-99"} << QDate(2026, 6, 1) << "2026-100";
        // None of these fits "2026-" plus at least three digits: one has another shape, one too
        // few digits, one a letter in front and one another year.
        QTest::newRow("other numbers ignored") << d << QStringList{"A17", "2026-7", "X2026-009", "2025-044"}
                                               << QDate(2026, 6, 1) << "2026-001";
        QTest::newRow("wider counters count") << d << QStringList{"2026-1000"} << QDate(2026, 6, 1) << "2026-1001";
        QTest::newRow("month and short year") << "INV{YY}{MM}-{NN}" << QStringList{"INV2602-07", "INV2603-02"}
                                              << QDate(2026, 2, 27) << "INV2602-08";
        QTest::newRow("literal text that looks like regex") << "A.{NNN}" << QStringList{"AB001", "A.004"}
                                                            << QDate(2026, 1, 1) << "A.005";
        QTest::newRow("F-22 no counter") << "INV-{YYYY}" << QStringList() << QDate(2026, 1, 1) << "";
        QTest::newRow("two counters") << "{NN}-{NNN}" << QStringList() << QDate(2026, 1, 1) << "";
    }
    void numbers()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, issued);
        QFETCH(QDate, issueDate);
        QFETCH(QString, next);
        QCOMPARE(numbering::nextNumber(pattern, issued, issueDate), next);
        // Both functions must agree on a pattern: a reported problem means no number, and no
        // problem means there is one.
        QCOMPARE(numbering::patternProblem(pattern).isEmpty(), !next.isEmpty());
        if (next.isEmpty())
            QCOMPARE(numbering::patternProblem(pattern), QString("The pattern needs one counter, such as {NNN}."));
        else
            QVERIFY(numbering::matches(pattern, next));
    }

    // F-24: a typed number past the next one names the numbers it skips.
    void skipped()
    {
        const QString d = QString::fromLatin1(numbering::kDefaultPattern);
        const QStringList issued{"2026-006", "2026-007"};
        // The largest issued number is 7, so 008 comes next and typing 010 leaves out 008 and 009.
        QCOMPARE(numbering::skippedNumbers(d, issued, QDate(2026, 3, 12), "2026-010"), (QStringList{"2026-008", "2026-009"}));
        QCOMPARE(numbering::skippedNumbers(d, issued, QDate(2026, 3, 12), "2026-008"), QStringList());
        // A number that doesn't fit the pattern as filled in for the issue date, here by its year
        // and below by its form, has no place in the sequence and so skips nothing.
        QCOMPARE(numbering::skippedNumbers(d, issued, QDate(2026, 3, 12), "2027-005"), QStringList());
        QCOMPARE(numbering::skippedNumbers(d, issued, QDate(2026, 3, 12), "Special"), QStringList());
    }

    void textsHaveOneKeyEach()
    {
        QSet<QString> keys;
        // The loop relies on TextId values running without gaps from 0 to VatInNational. A value
        // added after that one would go unchecked until this bound moves.
        for (int i = 0; i <= int(TextId::VatInNational); ++i) {
            const QString key = textKey(TextId(i));
            QVERIFY2(!keys.contains(key), qPrintable(key));
            keys.insert(key);
            QVERIFY(!invoiceText(TextId(i)).isEmpty());
        }
        QCOMPARE(invoiceText(TextId::TitleCreditNote), QString("Credit note"));
        QCOMPARE(invoiceText(TextId::LumpLineNote, {"0:07", "\u00a55,000"}), QString("0:07 at \u00a55,000/h"));
        // An argument is never read as a place-holder.
        QCOMPARE(invoiceText(TextId::PeriodRange, {"%2", "x"}), QString("%2 \u2013 x"));
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestInvoicePeriod)
#include "test_invoice_period.moc"
