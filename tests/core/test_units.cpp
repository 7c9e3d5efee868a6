/*
 * Pins down the text forms of durations, money and dates, the rounding to whole minor units, and
 * day arithmetic where the clocks change. Most slots take their rows from a table filled by the
 * matching _data function; the rest check single cases directly. Formatting and parsing are also
 * tied together by a round trip, so a change to one side has to suit the other. Local times depend
 * on the zone of the process, the one state shared by all slots, which is why the test that needs
 * another zone holds a guard.
 */
#include "core/units.h"

#include <QTest>
#include <ctime>

namespace {

// Runs the rest of a test in another time zone and restores the previous one afterwards.
class ZoneGuard
{
public:
    // Both members are read before the body overwrites TZ. The call to tzset makes the C library
    // take up the new zone, so local times built from here on use it.
    explicit ZoneGuard(const char *zone) : saved_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    // Runs on every way out of the scope, including the early return of a failed QCOMPARE, so
    // later slots don't inherit the zone.
    ~ZoneGuard()
    {
        if (had_)
            qputenv("TZ", saved_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray saved_;
    // Tells an unset TZ from an empty one, which saved_ alone would not: unset means the system's
    // zone, so the variable must be removed again, not set to nothing.
    bool had_;
};

// The zone is the one in force at the call, so under a ZoneGuard the guard must be created first.
// Without hours the result is midnight, where the day has one.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

} // namespace

class TestUnits : public QObject
{
    Q_OBJECT

private slots:
    // Hours are not wrapped at 24, so 1500 minutes show as 25:00. Zero parts are dropped in the
    // human form, as in "1h" and "25h", but plain zero still gives "0m".
    void durationFormats_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("hm");
        QTest::addColumn<QString>("human");
        QTest::addColumn<QString>("clock");
        QTest::newRow("0") << 0 << "0:00" << "0m" << "00:00:00";
        QTest::newRow("5") << 5 << "0:05" << "5m" << "00:05:00";
        QTest::newRow("59") << 59 << "0:59" << "59m" << "00:59:00";
        QTest::newRow("60") << 60 << "1:00" << "1h" << "01:00:00";
        QTest::newRow("61") << 61 << "1:01" << "1h 1m" << "01:01:00";
        QTest::newRow("90") << 90 << "1:30" << "1h 30m" << "01:30:00";
        QTest::newRow("1500") << 1500 << "25:00" << "25h" << "25:00:00";
        QTest::newRow("-30") << -30 << "-0:30" << "-30m" << QString();
        // The human form of a negative time stays in minutes, "-90m", while the h:mm form splits
        // it into -1:30. The null clock text means that fmtClock is not checked for this row.
        QTest::newRow("-90") << -90 << "-1:30" << "-90m" << QString();
    }
    void durationFormats()
    {
        QFETCH(int, minutes);
        QFETCH(QString, hm);
        QFETCH(QString, human);
        QFETCH(QString, clock);
        QCOMPARE(fmtHm(minutes), hm);
        // The second argument asks for an empty text at zero; other values are not affected by it.
        QCOMPARE(fmtHm(minutes, true), minutes == 0 ? QString() : hm);
        QCOMPARE(fmtHuman(minutes), human);
        // isNull separates "no expectation" from an expected empty text, which would still be
        // compared. fmtClock takes seconds, hence the factor of 60.
        if (!clock.isNull())
            QCOMPARE(fmtClock(qint64(minutes) * 60), clock);
    }

    // 3723 seconds are 1 hour, 2 minutes and 3 seconds. Hours are padded to two digits but may
    // take more, so 100 hours are not cut short.
    void clockSeconds()
    {
        QCOMPARE(fmtClock(3723), QStringLiteral("01:02:03"));
        QCOMPARE(fmtClock(100 * 3600 + 59), QStringLiteral("100:00:59"));
    }

    // A number without a unit means hours, so 8 is 480 minutes. Empty text is a valid zero, unlike
    // text that can't be read, which gives nothing.
    void parseDuration_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minutes");  // -1: not a duration
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks") << "   " << 0;
        QTest::newRow("1:30") << "1:30" << 90;
        // The part after the colon is a count of minutes, not a fraction, so 1:5 is 65 minutes. It
        // must stay below 60, which rules out 1:60.
        QTest::newRow("1:5") << "1:5" << 65;
        QTest::newRow("100:00") << "100:00" << 6000;
        QTest::newRow("spaced clock") << " 1 : 30 " << 90;
        QTest::newRow("1:60") << "1:60" << -1;
        QTest::newRow(":30") << ":30" << -1;
        QTest::newRow("1:2:3") << "1:2:3" << -1;
        // Hours end below 1000, both with a colon and as a bare number. Minutes with a unit may go
        // past 999, as the 9999m row shows.
        QTest::newRow("1000:00") << "1000:00" << -1;
        QTest::newRow("1h30m") << "1h30m" << 90;
        QTest::newRow("1h 30m") << "1h 30m" << 90;
        QTest::newRow("1H30M") << "1H30M" << 90;
        QTest::newRow("1.5h") << "1.5h" << 90;
        QTest::newRow("1,25h") << "1,25h" << 75;
        QTest::newRow("2h") << "2h" << 120;
        QTest::newRow("45m") << "45m" << 45;
        QTest::newRow("0.1h") << "0.1h" << 6;
        QTest::newRow("9999m") << "9999m" << 9999;
        // 0.025 hours are 1.5 minutes, which round up to 2. In the same way a bare 0.01 is 0.6
        // minutes and gives 1.
        QTest::newRow("0.025h half up") << "0.025h" << 2;
        QTest::newRow("2") << "2" << 120;
        QTest::newRow("8") << "8" << 480;
        QTest::newRow("1.5") << "1.5" << 90;
        QTest::newRow("0,75") << "0,75" << 45;
        QTest::newRow("0.01") << "0.01" << 1;
        // Once the hours carry a unit the minutes need theirs too: 1h30m is read, 1h30 is not.
        QTest::newRow("1h30") << "1h30" << -1;
        QTest::newRow("2 hours") << "2 hours" << -1;
        QTest::newRow("-1") << "-1" << -1;
        QTest::newRow("1000") << "1000" << -1;
        QTest::newRow("abc") << "abc" << -1;
        QTest::newRow("h") << "h" << -1;
        QTest::newRow("1.") << "1." << -1;
        // Only the digits 0 to 9 count, although Unicode classes these characters as digits as
        // well.
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("١:٣٠") << -1;
    }
    void parseDuration()
    {
        QFETCH(QString, text);
        QFETCH(int, minutes);
        const std::optional<int> got = ::parseDuration(text);
        // value_or keeps the message valid when got is empty. When the check fails, the message
        // shows the value that should not have been there.
        if (minutes < 0)
            QVERIFY2(!got, qPrintable(QString::number(got.value_or(0))));
        else
            QCOMPARE(got, std::optional<int>(minutes));
    }

    // The number of decimals sets the scale for all money texts: one major unit is 100 minor units
    // in GBP, 1 in JPY, 1000 in KWD and 10000 in CLF. Codes match in either case, and an unlisted
    // or empty one falls back to 2.
    void minorDigits_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("digits");
        QTest::newRow("GBP") << "GBP" << 2;
        QTest::newRow("JPY") << "JPY" << 0;
        QTest::newRow("jpy lower case") << "jpy" << 0;
        QTest::newRow("KWD") << "KWD" << 3;
        QTest::newRow("CLF") << "CLF" << 4;
        QTest::newRow("unlisted") << "ZZZ" << 2;
        QTest::newRow("empty") << "" << 2;
    }
    void minorDigits()
    {
        QFETCH(QString, code);
        QFETCH(int, digits);
        QCOMPARE(::minorDigits(code), digits);
    }

    void toMinor_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("major");
        QTest::addColumn<qint64>("minor");
        // Binary doubles sit just below these halves; the typed decimal is what counts.
        QTest::newRow("12.345 GBP") << "GBP" << 12.345 << qint64(1235);
        // 1.005 x 100 comes out just under 100.5 in binary, so plain rounding would give 100
        // instead of 101.
        QTest::newRow("1.005 GBP") << "GBP" << 1.005 << qint64(101);
        QTest::newRow("2.5 JPY") << "JPY" << 2.5 << qint64(3);
        // Halves go away from zero, so -0.5 becomes -1 and not 0.
        QTest::newRow("-0.5 JPY") << "JPY" << -0.5 << qint64(-1);
        QTest::newRow("1.2345 KWD") << "KWD" << 1.2345 << qint64(1235);
        QTest::newRow("1e10 USD") << "USD" << 1e10 << qint64(1000000000000);
    }
    void toMinor()
    {
        QFETCH(QString, code);
        QFETCH(double, major);
        QFETCH(qint64, minor);
        QCOMPARE(::toMinor(code, major), minor);
    }

    // The currency's decimals help decide what a mark means, so the same text can give different
    // amounts. Currency signs, codes and blanks around the figure are ignored, while letters
    // between digits make it unreadable.
    void parseMoney_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        // Minus one is free to mean "nothing" because a typed sign is dropped: "-5" gives 500, not
        // -500.
        QTest::addColumn<qint64>("minor");  // -1: nothing
        QTest::newRow("£1,250.50") << QStringLiteral("£1,250.50") << "GBP" << qint64(125050);
        QTest::newRow("80") << "80" << "GBP" << qint64(8000);
        // A lone point before three digits still marks decimals here: 12.345 is 1234.5 minor units
        // and rounds to 1235. A lone comma in that place would group thousands.
        QTest::newRow("12.345 rounds") << "12.345" << "GBP" << qint64(1235);
        QTest::newRow("-5 drops sign") << "-5" << "GBP" << qint64(500);
        QTest::newRow("1,500 JPY") << "1,500" << "JPY" << qint64(1500);
        QTest::newRow(".5") << ".5" << "GBP" << qint64(50);
        QTest::newRow("1.2345 KWD") << "1.2345" << "KWD" << qint64(1235);
        // Either mark is the decimal mark; a lone comma before three digits groups thousands.
        QTest::newRow("85,50") << "85,50" << "EUR" << qint64(8550);
        QTest::newRow("85.50") << "85.50" << "EUR" << qint64(8550);
        // When both marks occur, the last one is the decimal mark and the other groups thousands.
        // This row and the next therefore give the same 125000.
        QTest::newRow("1.250,00") << "1.250,00" << "EUR" << qint64(125000);
        QTest::newRow("1,250.00") << "1,250.00" << "EUR" << qint64(125000);
        QTest::newRow("1,250") << "1,250" << "EUR" << qint64(125000);
        QTest::newRow("1 250,00") << "1 250,00" << "EUR" << qint64(125000);
        // The separator is a narrow no-break space, which some locales put between thousands. It
        // has to be skipped like an ordinary blank.
        QTest::newRow("1\u202f250,00 €") << QStringLiteral("1\u202f250,00 €") << "EUR" << qint64(125000);
        QTest::newRow("CHF 1'250.50") << "CHF 1'250.50" << "CHF" << qint64(125050);
        QTest::newRow("¥1,250") << QStringLiteral("¥1,250") << "JPY" << qint64(1250);
        // Yen have no decimals, so a point before exactly three digits can only group thousands.
        // Before a single digit, as in 1.5, it fits neither meaning and the text is refused.
        QTest::newRow("¥1.250") << QStringLiteral("¥1.250") << "JPY" << qint64(1250);
        QTest::newRow("0,5") << "0,5" << "EUR" << qint64(50);
        QTest::newRow(",5") << ",5" << "EUR" << qint64(50);
        // With three decimals in the currency the comma marks them: 1.250 dinars are 1250 minor
        // units, where the same text in EUR means 125000.
        QTest::newRow("1,250 KWD has three decimals") << "1,250" << "KWD" << qint64(1250);
        QTest::newRow("1.250.000") << "1.250.000" << "EUR" << qint64(125000000);
        QTest::newRow("1.5 JPY has no decimals") << "1.5" << "JPY" << qint64(-1);
        QTest::newRow("garbage") << "abc" << "EUR" << qint64(-1);
        QTest::newRow("letters inside") << "12abc34" << "EUR" << qint64(-1);
        // Money refuses the exponent form, unlike percentages, where 1e1 is read as 10.
        QTest::newRow("exponent") << "1e5" << "EUR" << qint64(-1);
        // Groups after the first must have three digits, so repeated marks around shorter groups
        // are refused rather than guessed at.
        QTest::newRow("1,25,0") << "1,25,0" << "EUR" << qint64(-1);
        QTest::newRow("1.250,00,0") << "1.250,00,0" << "EUR" << qint64(-1);
        QTest::newRow("empty") << "" << "GBP" << qint64(-1);
        QTest::newRow("£ alone") << QStringLiteral("£") << "GBP" << qint64(-1);
        QTest::newRow("1.2.3") << "1.2.3" << "GBP" << qint64(-1);
        QTest::newRow("point alone") << "." << "GBP" << qint64(-1);
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << "GBP" << qint64(-1);
    }
    void parseMoney()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(qint64, minor);
        const std::optional<qint64> got = ::parseMoney(text, code);
        if (minor < 0)
            QVERIFY(!got);
        else
            QCOMPARE(got, std::optional<qint64>(minor));
    }

    // The input text is meant for an edit field: a plain number with a point, no symbol and no
    // grouping. The display text adds both, and a null one means that it is not checked.
    void moneyTexts_data()
    {
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("display");
        QTest::newRow("125050 GBP") << qint64(125050) << "GBP" << "1250.50" << QStringLiteral("£1,250.50");
        QTest::newRow("8000 GBP") << qint64(8000) << "GBP" << "80.00" << QStringLiteral("£80.00");
        QTest::newRow("1500 JPY") << qint64(1500) << "JPY" << "1500" << QStringLiteral("¥1,500");
        QTest::newRow("1234 KWD") << qint64(1234) << "KWD" << "1.234" << QString();
        // The minus sign stands before the symbol, not between symbol and digits.
        QTest::newRow("-500 USD") << qint64(-500) << "USD" << "-5.00" << QStringLiteral("-$5.00");
        QTest::newRow("0 EUR") << qint64(0) << "EUR" << "0.00" << QStringLiteral("€0.00");
        QTest::newRow("100 CHF") << qint64(100) << "CHF" << "1.00" << QStringLiteral("CHF1.00");
        // Amounts below one major unit are padded with zeros, so 5 gives 0.05 and not 0.5.
        QTest::newRow("5 USD") << qint64(5) << "USD" << "0.05" << QStringLiteral("$0.05");
        QTest::newRow("AED") << qint64(123456789) << "AED" << "1234567.89" << QStringLiteral("dh1,234,567.89");
        QTest::newRow("ZAR") << qint64(99999) << "ZAR" << "999.99" << QStringLiteral("R999.99");
        QTest::newRow("SEK") << qint64(100000) << "SEK" << "1000.00" << QStringLiteral("kr1,000.00");
        QTest::newRow("INR") << qint64(100) << "INR" << "1.00" << QStringLiteral("₹1.00");
        QTest::newRow("ICU narrow BRL") << qint64(123456) << "BRL" << "1234.56" << QStringLiteral("R$1,234.56");
        QTest::newRow("ICU narrow KRW") << qint64(1000) << "KRW" << "1000" << QStringLiteral("₩1,000");
        // A code without a known symbol is printed itself, directly before the figure and with two
        // decimals.
        QTest::newRow("unknown code") << qint64(100) << "QQQ" << "1.00" << QStringLiteral("QQQ1.00");
        // The lowest 64-bit value has no positive counterpart in the same type, so a formatter
        // that simply negates it would overflow.
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "USD"
                                       << "-92233720368547758.08" << QStringLiteral("-$92,233,720,368,547,758.08");
    }
    void moneyTexts()
    {
        QFETCH(qint64, minor);
        QFETCH(QString, code);
        QFETCH(QString, input);
        QFETCH(QString, display);
        QCOMPARE(moneyInput(minor, code), input);
        if (!display.isNull())
            QCOMPARE(fmtMoney(minor, code), display);
    }

    // What a rate field shows is read back as the same amount, in every currency of the table.
    void moneyInputRoundTrip()
    {
        // Each piece but the last ends in a blank, because adjacent literals are joined directly
        // and two codes would otherwise run together.
        const QStringList codes = QStringLiteral(
            "ADP AFN ALL BIF BYR CLP COP DJF ESP GNF HUF IDR IQD IRR ISK ITL JPY KMF KPW KRW LAK LBP "
            "LUF MGA MGF MMK MRO PKR PYG RSD RWF SLL SOS STD SYP TMM TRL UGX UYI VND VUV XAF XOF XPF "
            "YER ZMK ZWD BHD JOD KWD LYD OMR TND CLF UYW AMD BYN CAD CHF CRC CZK DKK GYD MNT MUR NOK "
            "SEK SLE TWD TZS UZS VEF XAD XAU GBP USD EUR").split(u' ');
        QList<qint64> amounts;
        // Each power of ten brings its neighbours, its half and a value with mixed digits, which
        // hits the places where the number of digits changes. For p = 100 these are 99, 100, 101,
        // 50 and 703.
        for (qint64 p = 1; p <= 1000000000000; p *= 10)
            amounts << p - 1 << p << p + 1 << p * 5 / 10 << p * 7 + 3;
        amounts << 1000000000000 << 999999999999 << 123456789012;
        // The fixed start value gives the same amounts on every run, so a failure can be repeated.
        // The type is unsigned because bits shifted out at the top must simply be lost, and the
        // value must not be zero, or it would stay zero.
        quint64 x = 88172645463325252ull;  // a fixed xorshift sequence
        for (int i = 0; i < 500; ++i) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            // The remainder lies between 0 and 10^12 inclusive, so it fits the signed type and
            // stays within the tested range.
            amounts << qint64(x % 1000000000001ull);
        }
        for (const QString &code : codes) {
            for (const qint64 minor : amounts) {
                // The last power of ten also adds values above 10^12, such as 7 x 10^12 + 3, and
                // these are left out.
                if (minor > 1000000000000)
                    continue;
                const QString text = moneyInput(minor, code);
                const std::optional<qint64> back = ::parseMoney(text, code);
                // An empty optional differs from every amount, so a text that can't be read back
                // fails as well. The message shows it as -1, which is not among the tested
                // amounts.
                if (back != minor)
                    QFAIL(qPrintable(QStringLiteral("%1 %2 -> %3 -> %4")
                                         .arg(code).arg(minor).arg(text).arg(back.value_or(-1))));
            }
        }
    }

    // The amount is minutes x rate / 60, rounded once at the end with halves away from zero. One
    // minute at 30 is 0.5 and gives 1, minus one minute gives -1, and one minute at 29 is 0.48 and
    // gives 0.
    void amountFor_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<qint64>("rate");
        QTest::addColumn<qint64>("amount");
        QTest::newRow("90 at 5000") << 90 << qint64(5000) << qint64(7500);
        QTest::newRow("1 at 100") << 1 << qint64(100) << qint64(2);
        QTest::newRow("1 at 30 half up") << 1 << qint64(30) << qint64(1);
        QTest::newRow("-1 at 30") << -1 << qint64(30) << qint64(-1);
        QTest::newRow("1 at 29") << 1 << qint64(29) << qint64(0);
        QTest::newRow("rate 0") << 12345 << qint64(0) << qint64(0);
        QTest::newRow("25 at 8000") << 25 << qint64(8000) << qint64(3333);
    }
    void amountFor()
    {
        QFETCH(int, minutes);
        QFETCH(qint64, rate);
        QFETCH(qint64, amount);
        QCOMPARE(::amountFor(minutes, rate), amount);
    }

    // The patterns name the wanted parts and are not all taken literally: yMMMd gives "Mar 15,
    // 2024" with its own order and comma, and Hm pads to "07:08".
    void fmtDate_data()
    {
        QTest::addColumn<QByteArray>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("EEEE, d MMM") << QByteArray(DatePattern::DayLong) << "Friday, 15 Mar";
        QTest::newRow("Hm") << QByteArray(DatePattern::HourMinute) << "07:08";
        QTest::newRow("yMMMd") << QByteArray(DatePattern::MediumDate) << "Mar 15, 2024";
        QTest::newRow("E d") << QByteArray(DatePattern::WeekdayDay) << "Fri 15";
        QTest::newRow("E") << QByteArray(DatePattern::WeekdayShort) << "Fri";
        QTest::newRow("EEEE") << QByteArray(DatePattern::Weekday) << "Friday";
        QTest::newRow("d MMM") << QByteArray(DatePattern::DayMonth) << "15 Mar";
        QTest::newRow("d MMM yyyy") << QByteArray(DatePattern::DayMonthYear) << "15 Mar 2024";
    }
    void fmtDate()
    {
        QFETCH(QByteArray, pattern);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // the system language must not matter
        QCOMPARE(::fmtDate(local(2024, 3, 15, 7, 8), pattern.constData()), text);
        QLocale::setDefault(QLocale::c());
    }

    // Europe/London: clocks go forward on 31 Mar 2024 (a 23-hour day) and back on 27 Oct 2024
    // (a 25-hour day).
    void daysAcrossDaylightSaving_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QDateTime>("day");
        QTest::addColumn<QDateTime>("week");
        QTest::addColumn<QDateTime>("nextDay");
        // 31 March 2024 is a Sunday and weeks start on Monday, so its week began on the 25th. The
        // next day keeps the wall-clock time of 15:00.
        QTest::newRow("spring day, afternoon") << local(2024, 3, 31, 15) << local(2024, 3, 31) << local(2024, 3, 25)
                                               << local(2024, 4, 1, 15);
        // From 09:00 to 09:00 only 23 hours pass here, so adding 24 hours would land on 10:00.
        QTest::newRow("day before spring, 09:00") << local(2024, 3, 30, 9) << local(2024, 3, 30) << local(2024, 3, 25)
                                                  << local(2024, 3, 31, 9);
        QTest::newRow("spring midnight") << local(2024, 3, 31) << local(2024, 3, 31) << local(2024, 3, 25)
                                         << local(2024, 4, 1);
        QTest::newRow("autumn day, 23:30") << local(2024, 10, 27, 23, 30) << local(2024, 10, 27) << local(2024, 10, 21)
                                           << local(2024, 10, 28, 23, 30);
        // This step takes 25 hours, so adding 24 would stop at 08:00.
        QTest::newRow("day before autumn") << local(2024, 10, 26, 9) << local(2024, 10, 26) << local(2024, 10, 21)
                                           << local(2024, 10, 27, 9);
        QTest::newRow("Monday 00:00") << local(2024, 3, 25) << local(2024, 3, 25) << local(2024, 3, 25)
                                      << local(2024, 3, 26);
        QTest::newRow("Sunday 23:59") << local(2024, 3, 31, 23, 59) << local(2024, 3, 31) << local(2024, 3, 25)
                                      << local(2024, 4, 1, 23, 59);
        // In British Summer Time this instant is already 00:30 on Monday 3 June. Day and week
        // follow the local date, so both start on the 3rd and not on the 2nd.
        QTest::newRow("UTC instant late on Sunday") << QDateTime(QDate(2024, 6, 2), QTime(23, 30), Qt::UTC)
                                                    << local(2024, 6, 3) << local(2024, 6, 3) << local(2024, 6, 4, 0, 30);
    }
    void daysAcrossDaylightSaving()
    {
        QFETCH(QDateTime, at);
        QFETCH(QDateTime, day);
        QFETCH(QDateTime, week);
        QFETCH(QDateTime, nextDay);
        QCOMPARE(dayOf(at), day);
        QCOMPARE(weekStart(at), week);
        QCOMPARE(addDays(at, 1), nextDay);
        // Stepping back a day has to undo the step forward, also across a change of clocks.
        QCOMPARE(addDays(nextDay, -1), at.toLocalTime());
        // Steps must add up: seven days at once reach the same time as three and then four.
        QCOMPARE(addDays(at, 7), addDays(addDays(at, 3), 4));
        QCOMPARE(daysBetween(at, nextDay), 1);
    }

    void dayLengthsFollowTheClock()
    {
        QCOMPARE(local(2024, 3, 31).secsTo(addDays(local(2024, 3, 31), 1)), 23 * 3600);
        // Both ends are local midnights, so the difference in seconds is the real length of the
        // day, here 25 hours.
        QCOMPARE(local(2024, 10, 27).secsTo(addDays(local(2024, 10, 27), 1)), 25 * 3600);
        // 01:30 occurs twice on 27 Oct; both belong to that day.
        const QDateTime secondHalfPast = local(2024, 10, 27).addSecs(2 * 3600 + 1800);
        // Two and a half hours after midnight the clock shows 01:30 for the second time. The value
        // is reached by adding seconds, because date and time alone would not say which of the two
        // is meant.
        QCOMPARE(secondHalfPast.time(), QTime(1, 30));
        QCOMPARE(dayOf(secondHalfPast), local(2024, 10, 27));
        // The range starts a minute before midnight and ends a minute after one, yet the count is
        // the plain difference of the dates, 211.
        QCOMPARE(daysBetween(local(2024, 3, 30, 23, 59), local(2024, 10, 27, 0, 1)), 211);
    }

    // In São Paulo the clocks jumped from 00:00 to 01:00 on 4 November 2018: that day has no
    // midnight and starts at 01:00.
    void dayWithoutMidnight()
    {
        // Must come before the first call of local, since the times below are to be read in this
        // zone.
        ZoneGuard zone("America/Sao_Paulo");
        const QDateTime first = local(2018, 11, 4, 1);
        // Confirms that the zone and its summer time are in force. Otherwise the checks below
        // would not meet the gap at all.
        QCOMPARE(first.offsetFromUtc(), -2 * 3600);
        QCOMPARE(dayOf(local(2018, 11, 4, 12)), first);
        QCOMPARE(dayOf(first), first);
        QCOMPARE(dayOf(local(2018, 11, 3, 23, 59)), local(2018, 11, 3));
        // Midnight plus one day falls into the gap and moves on to the first moment that exists,
        // 01:00.
        QCOMPARE(addDays(local(2018, 11, 3), 1), first);
        // The start of a day leads to the start of the next one, so 01:00 here becomes 00:00 on
        // the 5th. Times later in the day, such as 09:00, keep their hour.
        QCOMPARE(addDays(first, 1), local(2018, 11, 5));
        QCOMPARE(addDays(first, -1), local(2018, 11, 3));
        QCOMPARE(addDays(local(2018, 11, 3, 9), 1), local(2018, 11, 4, 9));
        // 4 November is a Sunday, so its week began on Monday 29 October, before the change. The
        // 7th belongs to the week starting on the 5th.
        QCOMPARE(weekStart(local(2018, 11, 4, 12)), local(2018, 10, 29));
        QCOMPARE(weekStart(local(2018, 11, 7)), local(2018, 11, 5));
        // Only one hour passes between 23:00 and 01:00 here, but the date changes once, so the
        // count is 1.
        QCOMPARE(daysBetween(local(2018, 11, 3, 23), first), 1);
    }
};

// Runs the slots with a core application object and no graphical interface, so the test needs no
// display.
QTEST_GUILESS_MAIN(TestUnits)
#include "test_units.moc"
