/*
 * Feeds short CSV texts to parseHarvestCsv and compares the rows, the skipped lines and the
 * reading of dates that come back. Three tests go below it, to readNumber, isStrictUtf8 and
 * readCsv, and fileEncodings enters one step earlier, with raw bytes through parseHarvestFile.
 * Where a slot has a partner ending in _data, the partner fills a table and the slot runs once per
 * row. Outcomes that a typed column cannot hold, such as a skipped row or an absent rate, travel
 * as marker values that the test turns back into the real expectation. The tests share only
 * constants, so they can run in any order.
 */
#include "core/csv.h"
#include "core/harvest.h"
#include "core/harvest_values.h"

#include <QFile>
#include <QTest>

namespace {

const QString Header = QStringLiteral("Date,Client,Project,Task,Notes,Hours,Billable Rate,Currency\n");

// The row goes in as it stands, without quoting. A cell that contains a comma must bring its own
// quotes, or it shifts the cells after it.
QString csvWithRow(const QString &row)
{
    return Header + row + u'\n';
}

// Without a time spec the result is in the machine's local time, which is what the parser is
// expected to give for a date or time written without a zone.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// The expectation for times written with Z or an offset: the parser is expected to return them
// converted to UTC.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// The required columns, in lower case and in the order in which the parser reports them. The lists
// are compared in order. Task, notes, rate and currency may be absent without being reported.
const QStringList AllMissing{"date", "client", "project", "hours"};

// Both markers are the ends of the qint64 range, far outside the accepted rates, so neither can be
// mistaken for a rate under test. This one means that the row is kept, but without a rate.
constexpr qint64 NoRate = std::numeric_limits<qint64>::min();
constexpr qint64 Skipped = std::numeric_limits<qint64>::max();  // the row is skipped for its rate

} // namespace

// A new case is usually just a new table row. The parser's second argument is the currency for
// rows that name none, and a test about currencies must pick one that its rows do not use.
class TestHarvest : public QObject
{
    Q_OBJECT

private slots:
    void header_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<int>("rows");
        QTest::newRow("any case, blanks around names")
            << " DATE ,client, Project ,TASK,Notes,  hOURS,Billable RATE , currency \n2024-03-15,A,P,T,N,1,10,USD\n"
            << QStringList{} << 0 << 1;
        // Without a required column no row is read, but the lines with content are still counted:
        // three here, as the blank line between them does not count.
        QTest::newRow("no hours column: data lines all skipped")
            << "Date,Client,Project,Task\n2024-03-15,A,P,T\n2024-03-16,A,P,T\n\n2024-03-17,A,P,T\n"
            << QStringList{"hours"} << 3 << 0;
        QTest::newRow("not an export") << "name,amount\nx,1\n" << AllMissing << 1 << 0;
        QTest::newRow("empty text") << "" << AllMissing << 0 << 0;
        // Lines without any content are neither header nor data, so every required column is
        // missing and yet nothing is skipped.
        QTest::newRow("blank lines and separators only") << "\n,,,\r\n \n" << AllMissing << 0 << 0;
        QTest::newRow("header only") << Header << QStringList{} << 0 << 0;
        // If the mark stayed on the text, the first name would not equal "date" and the whole file
        // would be refused.
        QTest::newRow("byte-order mark before the first column")
            << QStringLiteral("\uFEFFDate,Client,Project,Hours\n2024-03-15,A,P,1\n") << QStringList{} << 0 << 1;
        // The x in the second column would make the row unreadable if the later column won.
        QTest::newRow("first of two hours columns counts")
            << "Date,Client,Project,Hours,Hours\n2024-03-15,A,P,1,x\n" << QStringList{} << 0 << 1;
    }
    void header()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, missing);
        QFETCH(int, skipped);
        QFETCH(int, rows);
        const HarvestParse p = parseHarvestCsv(text, QStringLiteral("USD"));
        QCOMPARE(p.missing, missing);
        QCOMPARE(p.skipped, skipped);
        QCOMPARE(p.rows.size(), rows);
    }

    void hours_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<int>("minutes");  // -1: the row is skipped
        // The quotes are CSV quoting, needed to keep the decimal comma inside one cell.
        QTest::newRow("1,5") << "\"1,5\"" << 90;
        QTest::newRow("1.5") << "1.5" << 90;
        // 0.33 × 60 is 19.8 minutes, rounded to 20.
        QTest::newRow("0.33") << "0.33" << 20;
        // Zero hours are valid and keep the row. Only an empty, negative or unreadable value loses
        // it.
        QTest::newRow("0") << "0" << 0;
        // 0.025 × 60 is exactly 1.5 minutes, and the half goes up to 2.
        QTest::newRow("0.025 half up") << "0.025" << 2;
        QTest::newRow("blanks around") << " 2 " << 120;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("word") << "lots" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("grouped thousands") << "\"1,000.5\"" << 60030;
        QTest::newRow("decimal comma, grouping dots") << "\"1.000,5\"" << 60030;
        // About six million million minutes do not fit the int that holds them, so the row is
        // skipped instead of getting a wrapped number.
        QTest::newRow("more minutes than an int holds") << "99999999999" << -1;
    }
    void hours()
    {
        QFETCH(QString, hours);
        QFETCH(int, minutes);
        const HarvestParse p = parseHarvestCsv(csvWithRow("2024-03-15,A,P,T,N," + hours + ",10,USD"), "USD");
        QCOMPARE(p.missing, QStringList{});
        if (minutes < 0) {
            QCOMPARE(p.rows.size(), 0);
            QCOMPARE(p.skipped, 1);
        } else {
            QCOMPARE(p.skipped, 0);
            QCOMPARE(p.rows.size(), 1);
            QCOMPARE(p.rows[0].minutes, minutes);
        }
    }

    void rateAndCurrency_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("rateMinor");
        QTest::newRow("1,250.00 GBP") << "\"1,250.00\"" << "British Pound - GBP" << "GBP" << qint64(125000);
        // Yen have no minor unit, so 1500 stays 1500, while 150 EUR below becomes 15000.
        QTest::newRow("1500 JPY") << "1500" << "Japanese Yen - JPY" << "JPY" << qint64(1500);
        // An empty rate and an unreadable one differ: the first keeps the row without a rate, the
        // second, in the next row of the table, skips it.
        QTest::newRow("empty rate") << "" << "USD" << "USD" << NoRate;
        QTest::newRow("word rate") << "n/a" << "USD" << "USD" << Skipped;
        QTest::newRow("20 digits") << "12345678901234567890" << "USD" << "USD" << Skipped;
        // One million is 100000000 in minor units, one more than the 99999999 that the next row
        // still accepts.
        QTest::newRow("past a rate's cap") << "1000000" << "USD" << "USD" << Skipped;
        QTest::newRow("cap itself") << "999999.99" << "USD" << "USD" << qint64(99999999);
        QTest::newRow("negative rate kept") << "-5" << "USD" << "USD" << qint64(-500);
        QTest::newRow("175.0 USD") << "175.0" << "United States Dollar - USD" << "USD" << qint64(17500);
        QTest::newRow("150 EUR") << "150" << "Euro - EUR" << "EUR" << qint64(15000);
        // Dinars have three decimals: 1.2345 is 1234.5 in minor units, and the half goes up to
        // 1235.
        QTest::newRow("KWD three digits") << "1.2345" << "KWD" << "KWD" << qint64(1235);
        QTest::newRow("empty currency") << "80" << "" << "CHF" << qint64(8000);
        // From here on the cell has text but no usable code. A code counts only in capitals, as a
        // word of its own and at the end of the cell; otherwise the row takes the fallback
        // currency and is still kept.
        QTest::newRow("lower-case code") << "80" << "usd" << "CHF" << qint64(8000);
        QTest::newRow("symbol") << "80" << "$" << "CHF" << qint64(8000);
        QTest::newRow("code inside a word") << "80" << "XUSD" << "CHF" << qint64(8000);
        QTest::newRow("code not at the end") << "80" << "USD dollars" << "CHF" << qint64(8000);
    }
    void rateAndCurrency()
    {
        QFETCH(QString, rate);
        QFETCH(QString, currency);
        QFETCH(QString, code);
        QFETCH(qint64, rateMinor);
        // CHF stands in none of the currency cells, so a CHF result can only have come from the
        // fallback.
        const HarvestParse p = parseHarvestCsv(csvWithRow("2024-03-15,A,P,T,N,1," + rate + ',' + currency), "CHF");
        if (rateMinor == Skipped) {
            QCOMPARE(p.rows.size(), 0);
            QCOMPARE(p.skips, (QList<SkipCount>{{SkipReason::Rate, 1, {2}}}));
            return;
        }
        QCOMPARE(p.rows.size(), 1);
        QCOMPARE(p.rows[0].currency, code);
        QCOMPARE(p.rows[0].rateMinor, rateMinor == NoRate ? std::nullopt : std::optional<qint64>(rateMinor));
    }

    void dates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDateTime>("at");  // invalid: the row is skipped
        QTest::newRow("date") << "2024-03-15" << local(2024, 3, 15);
        QTest::newRow("date without dashes") << "20240315" << local(2024, 3, 15);
        QTest::newRow("local time") << "2024-03-15T09:30" << local(2024, 3, 15, 9, 30);
        // The fraction is a part of a second, not a count of milliseconds: .25 is 250 ms.
        QTest::newRow("blank, seconds, fraction") << "2024-03-15 09:30:15.25" << local(2024, 3, 15, 9, 30, 15, 250);
        QTest::newRow("compact time") << "20240315T0930" << local(2024, 3, 15, 9, 30);
        QTest::newRow("Z") << "2024-03-15T09:30:00Z" << utc(2024, 3, 15, 9, 30);
        QTest::newRow("offset") << "2024-03-15T09:30:00+02:00" << utc(2024, 3, 15, 7, 30);
        // A negative offset is added to reach UTC: 22:00 plus 3:30 is 01:30 on the next day.
        QTest::newRow("negative offset across midnight") << "2024-03-15T22:00-0330" << utc(2024, 3, 16, 1, 30);
        // A single date can settle the order by itself: 15 cannot be a month, so this one is read
        // day first and the next one month first.
        QTest::newRow("day/month/year") << "15/03/2024" << local(2024, 3, 15);
        QTest::newRow("US style") << "03/15/2024" << local(2024, 3, 15);
        QTest::newRow("dots") << "15.03.2024" << local(2024, 3, 15);
        QTest::newRow("year first with slashes") << "2024/03/15" << local(2024, 3, 15);
        QTest::newRow("day 32") << "32/01/2024" << QDateTime();
        // The year needs four digits; a short one is not completed by guessing the century.
        QTest::newRow("two-digit year") << "03/15/24" << QDateTime();
        QTest::newRow("month 13") << "2024-13-01" << QDateTime();
        QTest::newRow("30 February") << "2024-02-30" << QDateTime();
        QTest::newRow("hour 25") << "2024-03-15T25:00" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("words") << "yesterday" << QDateTime();
    }
    void dates()
    {
        QFETCH(QString, date);
        QFETCH(QDateTime, at);
        const HarvestParse p = parseHarvestCsv(csvWithRow(date + ",A,P,T,N,1,10,USD"), "USD");
        if (!at.isValid()) {
            QCOMPARE(p.rows.size(), 0);
            QCOMPARE(p.skipped, 1);
        } else {
            QCOMPARE(p.rows.size(), 1);
            QCOMPARE(p.rows[0].date, at);
            // Comparing two QDateTime values compares the moments only. On a machine that runs in
            // UTC, a local time would equal the UTC one, so the kind of time is checked
            // separately.
            QCOMPARE(p.rows[0].date.timeSpec(), at.timeSpec());
        }
    }

    // One reading of day/month dates for the whole file, from the dates' own evidence.
    void dateReading_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<int>("wanted");  // DateOrder
        QTest::addColumn<QList<QDate>>("read");
        QTest::addColumn<int>("order");
        QTest::addColumn<bool>("choosable");
        QTest::addColumn<int>("conflict");  // DateConflict
        const int Auto = int(DateOrder::Auto), Month = int(DateOrder::MonthFirst), Day = int(DateOrder::DayFirst);
        const int None = int(DateConflict::None);
        QTest::newRow("US: a second field above 12")
            << QStringList{"12/01/2015", "12/13/2015"} << Auto << QList<QDate>{{2015, 12, 1}, {2015, 12, 13}} << Month
            << false << None;
        // 13 can only be a day, and that decides for the other date too: 12/01 becomes 12 January,
        // where the US file above reads the same text as 1 December.
        QTest::newRow("UK: a first field above 12")
            << QStringList{"12/01/2015", "13/01/2015"} << Auto << QList<QDate>{{2015, 1, 12}, {2015, 1, 13}} << Day
            << false << None;
        QTest::newRow("evidence beats the wish")
            << QStringList{"13/01/2015"} << Month << QList<QDate>{{2015, 1, 13}} << Day << false << None;
        // No field is above 12, so nothing proves an order. Slashes then default to month first,
        // and choosable tells that the caller may ask for the other reading, as the next row does.
        QTest::newRow("all ambiguous: month first")
            << QStringList{"01/02/2015", "3/4/2015"} << Auto << QList<QDate>{{2015, 1, 2}, {2015, 3, 4}} << Month << true
            << None;
        QTest::newRow("all ambiguous, switched")
            << QStringList{"01/02/2015", "3/4/2015"} << Day << QList<QDate>{{2015, 2, 1}, {2015, 4, 3}} << Day << true
            << None;
        // Dates with dots default the other way, to day first, but evidence overrides this default
        // as well.
        QTest::newRow("dots all ambiguous: day first")
            << QStringList{"01.02.2015"} << Auto << QList<QDate>{{2015, 2, 1}} << Day << true << None;
        QTest::newRow("dots with month-first evidence")
            << QStringList{"01.02.2015", "02.14.2015"} << Auto << QList<QDate>{{2015, 1, 2}, {2015, 2, 14}} << Month
            << false << None;
        // The wish for day first has no effect, and the order stays Auto because no date needed
        // one.
        QTest::newRow("ISO only: no reading needed")
            << QStringList{"2015-01-02"} << Day << QList<QDate>{{2015, 1, 2}} << Auto << false << None;
        // The 30 proves month first although 30 February does not exist. The date still serves as
        // evidence and is then skipped, which leaves one row of two.
        QTest::newRow("a day that does not exist in the reading is skipped")
            << QStringList{"02/30/2015", "02/14/2015"} << Auto << QList<QDate>{{2015, 2, 14}} << Month << false << None;
        // Two ways of writing dates in one file are a conflict, even though each date could be
        // read alone. No row is returned at all.
        QTest::newRow("ISO beside slashes")
            << QStringList{"2015-12-01", "12/02/2015"} << Auto << QList<QDate>{} << Auto << false
            << int(DateConflict::MixedForms);
        QTest::newRow("dots beside slashes")
            << QStringList{"01.12.2015", "12/02/2015"} << Auto << QList<QDate>{} << Auto << false
            << int(DateConflict::MixedForms);
        // The first date allows only day first and the last only month first, so no single order
        // fits the file.
        QTest::newRow("day first and month first in one file")
            << QStringList{"13/01/2015", "01/01/2015", "01/13/2015"} << Auto << QList<QDate>{} << Auto << false
            << int(DateConflict::Contradictory);
    }
    void dateReading()
    {
        QFETCH(QStringList, dates);
        QFETCH(int, wanted);
        QFETCH(QList<QDate>, read);
        QFETCH(int, order);
        QFETCH(bool, choosable);
        QFETCH(int, conflict);
        QString text = "Date,Client,Project,Hours\n";
        for (const QString &d : dates)
            text += d + ",A,P,1\n";
        const HarvestParse p = parseHarvestCsv(text, "USD", DateOrder(wanted));
        QList<QDate> got;
        for (const HarvestRow &row : p.rows)
            got << row.date.date();
        QCOMPARE(got, read);
        QCOMPARE(int(p.dateConflict), conflict);
        // On a conflict two of the dates are handed back as examples. The test ends here, since
        // the order and the skip count are compared only for a file that could be read.
        if (conflict != int(DateConflict::None)) {
            QCOMPARE(p.conflictDates.size(), 2);
            return;
        }
        QCOMPARE(int(p.dateOrder), order);
        QCOMPARE(p.dateOrderChoosable, choosable);
        // Every date is either read or counted as skipped; none may vanish without a trace.
        QCOMPARE(p.skipped, dates.size() - read.size());
    }

    // Hours and rates with either decimal mark, per value.
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("money");  // a lone comma before three digits groups thousands
        QTest::addColumn<QString>("value");  // "" when not a number
        QTest::newRow("75,50") << "75,50" << true << "75.5";
        QTest::newRow("1.250,00") << "1.250,00" << true << "1250";
        QTest::newRow("1,250.00") << "1,250.00" << true << "1250";
        QTest::newRow("1250") << "1250" << true << "1250";
        // The same text gives two values. As money the lone comma groups thousands, and as hours,
        // in the next row, it is the decimal mark and gives 1.25.
        QTest::newRow("1,250 money") << "1,250" << true << "1250";
        QTest::newRow("1,250 hours") << "1,250" << false << "1.25";
        // A lone point is the decimal mark even for money and even before three digits. Only when
        // it is repeated, as in the next row, does it group thousands.
        QTest::newRow("1.250 is a decimal point") << "1.250" << true << "1.25";
        QTest::newRow("1.250.000") << "1.250.000" << true << "1250000";
        QTest::newRow("1,250,000.5") << "1,250,000.5" << true << "1250000.5";
        QTest::newRow("two decimal marks") << "1,25,0.5" << true << "";
        QTest::newRow("group not of three") << "1.25.000" << true << "";
        // Once the point has served as the decimal mark, commas after it cannot group, so the text
        // is no number.
        QTest::newRow("group after the decimal mark") << "1.5,000,0" << true << "";
        QTest::newRow("word") << "n/a" << true << "";
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, money);
        QFETCH(QString, value);
        using namespace harvest_values;
        const std::optional<Decimal> n = readNumber(text, money ? LoneComma::Groups : LoneComma::Decimal);
        QCOMPARE(n.has_value(), !value.isEmpty());
        // The value is known to be non-empty here, because the comparison above has already tied
        // it to n. Both sides go through the same rounding, so 1.250 and 1.25 match however they
        // were written.
        if (n)
            QCOMPARE(n->scaledRound(1000, 0), Decimal::parse(value)->scaledRound(1000, 0));
    }

    void startTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");  // invalid: no start time
        QTest::newRow("7:49am") << "7:49am" << QTime(7, 49);
        QTest::newRow("9:46pm") << "9:46pm" << QTime(21, 46);
        // Twelve o'clock is the odd hour of the twelve-hour clock: 12:05am is five past midnight,
        // while 12:30 PM stays 12:30.
        QTest::newRow("12:05am") << "12:05am" << QTime(0, 5);
        QTest::newRow("12:30 PM") << "12:30 PM" << QTime(12, 30);
        QTest::newRow("13:15") << "13:15" << QTime(13, 15);
        QTest::newRow("09:00:30") << "09:00:30" << QTime(9, 0, 30);
        // 13 does not exist on a twelve-hour clock, so the time is dropped instead of the suffix
        // being ignored.
        QTest::newRow("13:15pm") << "13:15pm" << QTime();
        QTest::newRow("24:00") << "24:00" << QTime();
        QTest::newRow("9") << "9" << QTime();
    }
    void startTimes()
    {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        const HarvestParse p = parseHarvestCsv("Date,Client,Project,Hours,Started At\n2024-03-15,A,P,1," + text + "\n", "USD");
        // An unreadable start time never costs the row: the entry stays and only its start time is
        // absent.
        QCOMPARE(p.rows.size(), 1);
        QCOMPARE(p.rows[0].startedAt, time.isValid() ? std::optional<QTime>(time) : std::nullopt);
    }

    // The two columns differ when they say nothing. Invoiced is a plain yes or no and falls back
    // to no, while billable keeps a third state for not known, both for an empty cell and for a
    // file without the column.
    void invoicedAndBillable()
    {
        const HarvestParse p = parseHarvestCsv("Date,Client,Project,Hours,Billable?,Invoiced?\n"
                                               "2024-03-15,A,P,1,Yes,Yes\n2024-03-15,A,P,2,No,No\n"
                                               "2024-03-15,A,P,3,,\n",
                                               "USD");
        QCOMPARE(p.rows.size(), 3);
        QCOMPARE(p.rows[0].invoiced, true);
        QCOMPARE(p.rows[0].billable, std::optional<bool>(true));
        QCOMPARE(p.rows[1].invoiced, false);
        QCOMPARE(p.rows[1].billable, std::optional<bool>(false));
        QCOMPARE(p.rows[2].billable, std::nullopt);  // the file does not say
        const HarvestParse plain = parseHarvestCsv(Header + "2024-03-15,A,P,T,N,1,,\n", "USD");
        QCOMPARE(plain.rows[0].billable, std::nullopt);
        QCOMPARE(plain.rows[0].invoiced, false);
    }

    // Each skipped row is counted once, by its first fault, with the file's line numbers
    // (a quoted line break makes one record two lines).
    // NUL characters never reach a stored text; an apostrophe before a formula-like text (as a
    // spreadsheet-safe export writes it) comes off, any other stays.
    void cellTextsAsStored()
    {
        // The cells follow the column order: client with a NUL inside, project '=P, task 'plain,
        // notes '@note. Of the three apostrophes only the ones before = and @ come off.
        QString row = QStringLiteral("2024-03-15,Ac") + QChar(u'\0') + QStringLiteral("me,'=P,'plain,'@note,1,10,USD");
        const HarvestParse p = parseHarvestCsv(csvWithRow(row), "USD");
        QCOMPARE(p.rows.size(), 1);
        QCOMPARE(p.rows[0].client, QStringLiteral("Acme"));
        QCOMPARE(p.rows[0].project, QStringLiteral("=P"));
        QCOMPARE(p.rows[0].task, QStringLiteral("'plain"));
        QCOMPARE(p.rows[0].notes, QStringLiteral("@note"));
    }

    void skipReasons()
    {
        const QString text = "Date,Client,Project,Hours,Notes\n"
                             "someday,A,P,1,\n"          // 2: date
                             "2024-03-15,A,P,,\"x\ny\"\n"  // 3-4: no hours
                             "2024-03-15,A,P,lots,\n"    // 5: hours
                             "\n"                        // 6: blank, not counted
                             "2024-03-15,,P,1,\n"        // 7: client
                             "2024-03-15,A,,1,\n"        // 8: project
                             "2024-02-30,A,P,,\n"        // 9: date (before hours)
                             "2024-03-15,A,P,-2,\n";     // 10: hours
        const HarvestParse p = parseHarvestCsv(text, "USD");
        QCOMPARE(p.rows.size(), 0);
        QCOMPARE(p.skipped, 7);
        const QList<SkipCount> expected{{SkipReason::Date, 2, {2, 9}},
                                        {SkipReason::NoHours, 1, {3}},
                                        {SkipReason::Hours, 2, {5, 10}},
                                        {SkipReason::Client, 1, {7}},
                                        {SkipReason::Project, 1, {8}}};
        QCOMPARE(p.skips, expected);

        QString many = "Date,Client,Project,Hours\n";
        for (int i = 0; i < 8; ++i)
            many += "05/40/2015,A,P,1\n";  // impossible in any reading
        const HarvestParse q = parseHarvestCsv(many, "USD");
        QCOMPARE(q.skips.size(), 1);
        QCOMPARE(q.skips[0].count, 8);
        // The count covers all eight rows, but only the first five line numbers are kept, so the
        // list stays short for a large file.
        QCOMPARE(q.skips[0].lines, (QList<int>{2, 3, 4, 5, 6}));
    }

    void fileEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("Date,Client,Project,Hours\n2024-03-15,Café Zoë,Grüße,1\n");
        QTest::newRow("UTF-8") << text.toUtf8();
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        // In these bytes é is a single byte followed by a blank, which is not valid UTF-8. That is
        // what lets the parser tell this file from the UTF-8 one.
        QTest::newRow("Latin-1") << text.toLatin1();
        // Both arrays start with the byte-order mark of their encoding. The loop then writes each
        // character as two bytes, low byte first for LE and high byte first for BE. One unit per
        // character is enough, since none of them needs a surrogate pair.
        QByteArray le("\xFF\xFE"), be("\xFE\xFF");
        for (const QChar c : text) {
            le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        }
        QTest::newRow("UTF-16 LE") << le;
        QTest::newRow("UTF-16 BE") << be;
    }
    void fileEncodings()
    {
        QFETCH(QByteArray, bytes);
        const HarvestParse p = parseHarvestFile(bytes, "USD");
        QCOMPARE(p.rows.size(), 1);
        QCOMPARE(p.rows[0].client, QStringLiteral("Café Zoë"));
        QCOMPARE(p.rows[0].project, QStringLiteral("Grüße"));
    }

    // The refused cases break the rules in different ways: a lead byte without its followers, a
    // character written longer than needed, and code points that UTF-8 may not carry. A check of
    // the bit patterns alone would let the last two kinds through.
    void strictUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ASCII") << QByteArray("plain text, long enough for the fast path") << true;
        QTest::newRow("two to four bytes") << QByteArray("\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80") << true;
        QTest::newRow("Latin-1 e acute") << QByteArray("caf\xE9") << false;
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        // The lead byte announces two more bytes and only one is left, so the check has to notice
        // the end of the data before it reads on.
        QTest::newRow("cut short at the end") << QByteArray("ok \xE2\x82") << false;
    }
    void strictUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(isStrictUtf8(bytes), valid);
    }

    void clientAndProjectRequired()
    {
        // The four rows are a blank client, a project of quoted blanks, a row that ends before its
        // hours and a row that ends right after them. The last one is kept: cells missing at the
        // end read as empty.
        const HarvestParse p = parseHarvestCsv(Header + "2024-03-15, ,P,T,N,1,,\n2024-03-15,A,\"  \",T,N,1,,\n"
                                                        "2024-03-15,A,P\n2024-03-15,A,P,,,1\n",
                                               "USD");
        QCOMPARE(p.skipped, 3);  // blank client, blank project, a short row without hours
        QCOMPARE(p.rows.size(), 1);
        QCOMPARE(p.rows[0].task, QString());
        QCOMPARE(p.rows[0].rateMinor, std::nullopt);
    }

    void importKeys()
    {
        // The blanks around the names in the first row are trimmed, so it shares its key with the
        // second row and the two are told apart only by #1 and #2.
        const QString text = Header + "2024-03-15, Acme , Web ,Design,Notes,1.5,,\n"
                                      "2024-03-15,Acme,Web,Design,Notes,1.5,,\n"
                                      "2024-03-15,Acme,Web,Design,Notes,1.50,,\n";
        const HarvestParse first = parseHarvestCsv(text, "USD");
        QCOMPARE(first.rows.size(), 3);
        // Keys are built from the trimmed texts as written, so 1.5 and 1.50 differ.
        QCOMPARE(first.rows[0].source, QStringLiteral("harvest:2024-03-15|Acme|Web|Design|Notes|1.5#1"));
        QCOMPARE(first.rows[1].source, QStringLiteral("harvest:2024-03-15|Acme|Web|Design|Notes|1.5#2"));
        QCOMPARE(first.rows[2].source, QStringLiteral("harvest:2024-03-15|Acme|Web|Design|Notes|1.50#1"));
        // The numbering starts anew with each call, so reading the same text again gives the same
        // keys.
        const HarvestParse again = parseHarvestCsv(text, "USD");
        QCOMPARE(again.rows, first.rows);

        // A name with no-break spaces around it is the same text; bars inside texts can make two
        // different rows write the same key, and the occurrence number still tells them apart.
        const HarvestParse other = parseHarvestCsv(
            Header + QStringLiteral("2024-03-15,\u00A0Acme\u00A0,Web,,,1,,\n2024-03-15,Acme,Web,,,1,,\n"
                                    "2024-03-15,A|B,C,,,1,,\n2024-03-15,A,B|C,,,1,,\n2024-03-15,A,B|C,,,1,,\n"),
            "USD");
        // The third row has client A|B and project C, the last two have client A and project B|C.
        // All three write the same key and are numbered 1 to 3.
        QCOMPARE(other.rows.size(), 5);
        QCOMPARE(other.rows[1].source, QStringLiteral("harvest:2024-03-15|Acme|Web|||1#2"));
        QCOMPARE(other.rows[2].source, QStringLiteral("harvest:2024-03-15|A|B|C|||1#1"));
        QCOMPARE(other.rows[3].source, QStringLiteral("harvest:2024-03-15|A|B|C|||1#2"));
        QCOMPARE(other.rows[4].source, QStringLiteral("harvest:2024-03-15|A|B|C|||1#3"));
    }

    // Many keys on a day (its table grows) and days that come back later in the file: each
    // row's number counts the rows of its key before it, wherever they stand.
    void importKeysAcrossDays()
    {
        // Days change every 25 rows and come round every 75, so each day returns four times with
        // 40 different tasks. Row 0 is T0 on the 10th and gets #1; row 80 is T0 on the 10th again,
        // two other days later, and must get #2.
        QString text = Header;
        QHash<QString, int> seen;
        QStringList expected;
        for (int i = 0; i < 300; ++i) {
            const QString day = QStringLiteral("2024-03-%1").arg(10 + (i / 25) % 3);  // 10, 11, 12, 10, ...
            const QString task = QStringLiteral("T%1").arg((i * 7) % 40);
            text += day + ",Acme,Web," + task + ",,1,,\n";
            const QString key = "harvest:" + day + "|Acme|Web|" + task + "||1";
            // The map counts per full key, day included, and is raised before use, so the first
            // occurrence is number 1.
            expected << key + '#' + QString::number(++seen[key]);
        }
        const HarvestParse p = parseHarvestCsv(text, "USD");
        QCOMPARE(p.rows.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(p.rows.source(i), expected[i]);
    }

    void csvReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<int>("skipped");
        // Lines of separators are as good as blank, whatever their number of cells, and so do not
        // count as skipped.
        QTest::newRow("line of only separators")
            << Header + ",,,,,,,\n2024-03-15,A,P,T,one,1,,\n,,,\n" << QStringList{"one"} << 0;
        QTest::newRow("quoted separator, line break, doubled quote")
            << Header + "2024-03-15,A,P,T,\"a, \"\"b\"\"\nc\",1,,\n" << QStringList{"a, \"b\"\nc"} << 0;
        // The separator is taken from the file itself. With semicolons found, the comma in the
        // notes is plain text and the one in 1,5 is a decimal mark.
        QTest::newRow("spreadsheet: semicolons, CRLF, decimal comma")
            << "Date;Client;Project;Task;Notes;Hours\r\n2024-03-15;A;P;T;x, y;1,5\r\n;;;;;\r\n2024-03-16;A;P;T;z;2\r\n"
            << QStringList{"x, y", "z"} << 0;
        // This first line is consumed as an instruction and is not taken for the header, and the
        // separators in the notes stay text.
        QTest::newRow("sep= line names the separator")
            << "sep=|\r\nDate|Client|Project|Hours|Notes\r\n2024-03-15|A|P|1|a,b;c\r\n" << QStringList{"a,b;c"} << 0;
        QTest::newRow("tabs") << "Date\tClient\tProject\tHours\tNotes\n2024-03-15\tA\tP\t1\ta, b\n"
                              << QStringList{"a, b"} << 0;
        QTest::newRow("bars") << "Date|Client|Project|Hours|Notes\n2024-03-15|A|P|1|a; b\n" << QStringList{"a; b"} << 0;
        QTest::newRow("old Mac line ends") << "Date,Client,Project,Hours,Notes\r2024-03-15,A,P,1,x\r2024-03-16,A,P,1,y"
                                           << QStringList{"x", "y"} << 0;
        QTest::newRow("blank lines before the header")
            << "\n\nDate;Client;Project;Hours;Notes\n2024-03-15;A;P;1;x\n" << QStringList{"x"} << 0;
        // The open quote swallows the line end and the whole second record into the notes. What is
        // left is one record without hours, hence one skip and no row.
        QTest::newRow("unterminated quote takes the rest")
            << Header + "2024-03-15,A,P,T,\"open,1,,\n2024-03-16,A,P,T,x,1,,\n" << QStringList{} << 1;
        // The literal is split after the escape because e is a hexadecimal digit as well: written
        // together, the escape would take it in and mean another character.
        QTest::newRow("Latin-1 decoded")
            << QString::fromLatin1("Date,Client,Project,Hours,Notes\n2024-03-15,Caf\xe9,P,1,Gr\xfc\xdf" "e\n")
            << QStringList{QStringLiteral("Grüße")} << 0;
    }
    void csvReading()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, notes);
        QFETCH(int, skipped);
        const HarvestParse p = parseHarvestCsv(text, "USD");
        QCOMPARE(p.missing, QStringList{});
        QStringList got;
        for (const HarvestRow &row : p.rows)
            got << row.notes;
        QCOMPARE(got, notes);
        QCOMPARE(p.skipped, skipped);
        // Only the Latin-1 row contains this character, so its client is checked here without a
        // column of its own. Reading the first row is possible because the notes have already
        // matched.
        if (text.contains(u'\xe9'))
            QCOMPARE(p.rows[0].client, QStringLiteral("Café"));
    }

    void csvCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("text after a closing quote is kept") << "\"a\"b,c\n" << QList<QStringList>{{"ab", "c"}};
        // Two quotes are an empty cell. Four are a quoted cell whose content is one doubled quote,
        // which stands for a single one.
        QTest::newRow("empty and lone-quote cells") << "\"\",\"\"\"\",x\n" << QList<QStringList>{{"", "\"", "x"}};
        // A separator at the end of a line opens one more, empty cell. The last record counts
        // although no line end follows it.
        QTest::newRow("trailing separator") << "a,b,\r\nc" << QList<QStringList>{{"a", "b", ""}, {"c"}};
        QTest::newRow("quote inside an unquoted cell") << "a\"b,c\n" << QList<QStringList>{{"a\"b", "c"}};
        QTest::newRow("doubled quotes in two cells of one record")
            << "\"x\"\"1\",\"y\"\"2\"\n\"z\"\"3\"\n" << QList<QStringList>{{"x\"1", "y\"2"}, {"z\"3"}};
        // A text with nothing but the separator line has no records; the line itself must not show
        // up as one.
        QTest::newRow("sep= alone") << "sep=;" << QList<QStringList>{};
    }
    void csvCells()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(readCsv(text).rows, rows);
    }

    // An export with Harvest's full column set: empty cells written as "" and as nothing,
    // currencies as "name - CODE", money as 175.0 and as 150, CRLF line ends.
    void realisticExport()
    {
        QFile file(QStringLiteral(HW_TEST_DATA "/harvest_detailed_time.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const HarvestParse p = parseHarvestCsv(QString::fromUtf8(file.readAll()), QStringLiteral("GBP"));
        QCOMPARE(p.missing, QStringList{});
        QCOMPARE(p.rows.size(), 8);
        QCOMPARE(p.skipped, 1);  // the row without a client; the row of commas is not counted
        // One term per row, in file order, 815 in all. The last row has zero minutes and still
        // counts among the eight.
        QCOMPARE(p.minutes(), qint64(150 + 75 + 30 + 180 + 180 + 180 + 20 + 0));
        QCOMPARE(p.clients(), (QSet<QString>{"Acme Corp", "Blumenwerk GmbH"}));
        // A project is identified by client and name with a NUL between them, so equal project
        // names at two clients stay apart. NUL works as the divider because it is removed from the
        // texts that are stored.
        const QChar nul(u'\0');
        QCOMPARE(p.projects(), (QSet<QString>{"Acme Corp" + QString(nul) + "Website Redesign",
                                              "Acme Corp" + QString(nul) + "Support",
                                              "Blumenwerk GmbH" + QString(nul) + "Shop",
                                              "Blumenwerk GmbH" + QString(nul) + "Shop Relaunch"}));

        // The whole row is compared at once, so a field not set here, such as invoiced, must still
        // have its default value in the parsed row.
        HarvestRow first;
        first.date = local(2024, 3, 4);
        first.client = "Acme Corp";
        first.project = "Website Redesign";
        first.task = "Design";
        first.notes = "Homepage wireframes, v2";
        first.currency = "USD";
        first.minutes = 150;
        first.rateMinor = 17500;
        first.source = "harvest:2024-03-04|Acme Corp|Website Redesign|Design|Homepage wireframes, v2|2.5#1";
        first.startedAt = QTime(9, 0);
        first.billable = true;
        QCOMPARE(p.rows[0], first);

        QCOMPARE(p.rows[1].notes, QString());
        // The line break inside the quoted cell stays CRLF as in the file; it is not turned into a
        // single line feed.
        QCOMPARE(p.rows[2].notes, QStringLiteral("Call with \"Bob\" about the launch\r\n- agreed scope"));
        QCOMPARE(p.rows[2].rateMinor, std::nullopt);
        QCOMPARE(p.rows[3].currency, QStringLiteral("EUR"));
        QCOMPARE(p.rows[3].rateMinor, std::optional<qint64>(15000));
        QVERIFY(p.rows[4].source.endsWith(u"#1"));
        QVERIFY(p.rows[5].source.endsWith(u"#2"));
        // Rows 4 and 5 describe the same entry twice. Without the last two characters, the
        // occurrence number, their keys must be equal.
        QCOMPARE(p.rows[5].source.chopped(2), p.rows[4].source.chopped(2));
        QCOMPARE(p.rows[6].minutes, 20);
        QCOMPARE(p.rows[7].minutes, 0);
        QCOMPARE(p.rows[7].project, QStringLiteral("Shop Relaunch"));
    }
};

QTEST_GUILESS_MAIN(TestHarvest)
#include "test_harvest.moc"
