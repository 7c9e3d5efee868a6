#include "core/units.h"

#include "core/decimal.h"

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QtNumeric>
#include <cmath>
#include <cstring>
#include <unicode/ucurr.h>

// ---- Days and weeks ------------------------------------------------------------------------
// Day arithmetic moves calendar dates and never adds multiples of 24 hours, so a daylight-saving
// change cannot shift a day boundary.

QDateTime dayOf(const QDateTime &at)
{
    // startOfDay gives the first instant after the gap where midnight does not exist.
    return at.toLocalTime().date().startOfDay();
}

QDateTime weekStart(const QDateTime &at)
{
    const QDate date = at.toLocalTime().date();
    return date.addDays(1 - date.dayOfWeek()).startOfDay();
}

QDateTime addDays(const QDateTime &at, int n)
{
    const QDateTime local = at.toLocalTime();
    const QDate date = local.date();
    // The start of a day moves to the start of the other day, even when one of them begins
    // after a gap instead of at 00:00.
    if (local == date.startOfDay())
        return date.addDays(n).startOfDay();
    return local.addDays(n);
}

int daysBetween(const QDateTime &from, const QDateTime &to)
{
    return int(from.toLocalTime().date().daysTo(to.toLocalTime().date()));
}

// ---- Durations ------------------------------------------------------------------------------

QString fmtHm(int minutes, bool blankZero)
{
    if (minutes == 0 && blankZero)
        return QString();
    const qint64 abs = std::abs(qint64(minutes));
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QStringLiteral("-") : QString())
        .arg(abs / 60)
        .arg(abs % 60, 2, 10, QLatin1Char('0'));
}

QString fmtHuman(int minutes)
{
    if (minutes < 60)
        return QString::number(minutes) + u'm';
    const int h = minutes / 60;
    const int r = minutes % 60;
    if (r == 0)
        return QString::number(h) + u'h';
    return QStringLiteral("%1h %2m").arg(h).arg(r);
}

QString fmtClock(qint64 seconds)
{
    const qint64 abs = seconds < 0 ? -seconds : seconds;
    return QStringLiteral("%1%2:%3:%4")
        .arg(seconds < 0 ? QStringLiteral("-") : QString())
        .arg(abs / 3600, 2, 10, QLatin1Char('0'))
        .arg(abs / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(abs % 60, 2, 10, QLatin1Char('0'));
}

namespace {

// A decimal written with "." or "," as its point, times `factor`, rounded.
std::optional<qint64> decimalTimes(QString text, qint64 factor)
{
    text.replace(u',', u'.');
    const std::optional<Decimal> d = Decimal::parse(text);
    if (!d)
        return std::nullopt;
    return d->scaledRound(factor, 0);
}

} // namespace

std::optional<int> parseDuration(const QString &text)
{
    static const QRegularExpression clock(QStringLiteral("^([0-9]{1,3}):([0-9]|[0-5][0-9])$"));
    static const QRegularExpression unit(
        QStringLiteral("^(?:([0-9]{1,3}(?:[.,][0-9]+)?)h)?(?:([0-9]{1,4})m)?$"));
    static const QRegularExpression plain(QStringLiteral("^[0-9]{1,3}(?:[.,][0-9]+)?$"));

    QString t = text.trimmed().toLower();
    t.remove(u' ');
    if (t.isEmpty())
        return 0;
    if (const auto m = clock.match(t); m.hasMatch())
        return m.captured(1).toInt() * 60 + m.captured(2).toInt();
    if (const auto m = unit.match(t); m.hasMatch()) {
        // The empty text matched earlier, so at least one part is here.
        const QString hours = m.captured(1);
        const qint64 fromHours = hours.isEmpty() ? 0 : decimalTimes(hours, 60).value_or(0);
        return int(fromHours + m.captured(2).toInt());
    }
    if (plain.match(t).hasMatch())
        return int(decimalTimes(t, 60).value_or(0));
    return std::nullopt;
}

// ---- Money ----------------------------------------------------------------------------------

int minorDigits(const QString &currency)
{
    static const QHash<QString, int> digits = [] {
        QHash<QString, int> table;
        for (const char *code :
             {"ADP", "AFN", "ALL", "BIF", "BYR", "CLP", "COP", "DJF", "ESP", "GNF", "HUF", "IDR",
              "IQD", "IRR", "ISK", "ITL", "JPY", "KMF", "KPW", "KRW", "LAK", "LBP", "LUF", "MGA",
              "MGF", "MMK", "MRO", "PKR", "PYG", "RSD", "RWF", "SLL", "SOS", "STD", "SYP", "TMM",
              "TRL", "UGX", "UYI", "VND", "VUV", "XAF", "XOF", "XPF", "YER", "ZMK", "ZWD"})
            table.insert(QLatin1String(code), 0);
        for (const char *code : {"BHD", "JOD", "KWD", "LYD", "OMR", "TND"})
            table.insert(QLatin1String(code), 3);
        for (const char *code : {"CLF", "UYW"})
            table.insert(QLatin1String(code), 4);
        return table;
    }();
    return digits.value(currency.toUpper(), 2);
}

qint64 toMinor(const QString &currency, double major)
{
    // Rounded on the shortest decimal of `major`, so 12.345 gives 1235 and not 1234.
    const std::optional<Decimal> d = Decimal::fromDouble(major);
    if (!d)
        return 0;
    if (const std::optional<qint64> minor = d->scaledRound(1, minorDigits(currency)))
        return *minor;
    return major < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
}

namespace {

bool isGroupBlank(QChar c)
{
    // Spaces of every width and apostrophes group thousands in French, Swiss and Nordic writing.
    return c.isSpace() || c == u'\'' || c == u'\u2019';
}

} // namespace

std::optional<qint64> parseMoney(const QString &text, const QString &currency)
{
    // The number is the span from the first to the last digit or mark; a symbol, a code or a
    // sign may stand around it, but not inside it.
    const auto isMark = [](QChar c) { return c == u'.' || c == u','; };
    const auto isNumberChar = [&](QChar c) { return (c >= u'0' && c <= u'9') || isMark(c); };
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isNumberChar(text[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return std::nullopt;
    QString s;
    s.reserve(last - first + 1);
    for (qsizetype i = first; i <= last; ++i) {
        const QChar c = text[i];
        if (isNumberChar(c))
            s.append(c);
        else if (!isGroupBlank(c))
            return std::nullopt;
    }

    const int digits = minorDigits(currency);
    const qsizetype commas = s.count(u','), dots = s.count(u'.');
    const qsizetype lastComma = s.lastIndexOf(u','), lastDot = s.lastIndexOf(u'.');
    QChar decimal, group;
    if (commas > 0 && dots > 0) {
        // 1.250,00 and 1,250.00: the last mark is the decimal mark.
        decimal = lastComma > lastDot ? u',' : u'.';
        group = lastComma > lastDot ? u'.' : u',';
    } else if (commas + dots > 1) {
        group = commas ? u',' : u'.';
    } else if (commas + dots == 1) {
        const QChar mark = commas ? u',' : u'.';
        const qsizetype after = s.size() - 1 - s.indexOf(mark);
        // 85,50 and 85.50 are decimals, and so is 1.5; a comma before exactly three digits
        // groups thousands (1,250), unless the currency's own decimals are three.
        const bool thousands = mark == u',' && after == 3 && digits != 3;
        (thousands ? group : decimal) = mark;
    }
    // A currency without minor units has no decimal mark: ¥1.500 is fifteen hundred.
    if (digits == 0 && !decimal.isNull()) {
        if (!group.isNull())
            return std::nullopt;
        group = decimal;
        decimal = QChar();
    }
    const std::optional<Decimal> d = Decimal::parseGrouped(s, decimal, group);
    if (!d)
        return std::nullopt;
    // Read exactly from the typed digits; an amount beyond 64 bits is no amount.
    return d->scaledRound(1, digits);
}

namespace {

// Whole and fractional part of |minor| in the currency's digits.
struct Split {
    bool negative;
    quint64 whole;
    QString fraction;  // exactly `digits` characters
};

Split split(qint64 minor, int digits)
{
    quint64 abs = minor < 0 ? quint64(0) - quint64(minor) : quint64(minor);
    quint64 scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    return {minor < 0, abs / scale,
            digits ? QStringLiteral("%1").arg(abs % scale, digits, 10, QLatin1Char('0')) : QString()};
}

QString icuNarrowSymbol(const QString &code)
{
    static QMutex mutex;
    static QHash<QString, QString> cache;
    QMutexLocker lock(&mutex);
    if (const auto it = cache.constFind(code); it != cache.constEnd())
        return *it;
    QString symbol = code;
    if (code.size() == 3) {
        UChar iso[4] = {UChar(code[0].unicode()), UChar(code[1].unicode()), UChar(code[2].unicode()), 0};
        UErrorCode status = U_ZERO_ERROR;
        UBool isChoice = false;
        int32_t length = 0;
        const UChar *name = ucurr_getName(iso, "en_US", UCURR_NARROW_SYMBOL_NAME, &isChoice, &length, &status);
        // Without a symbol ICU hands back the code itself, which is our fallback too.
        if (U_SUCCESS(status) && name && length > 0)
            symbol = QString(reinterpret_cast<const QChar *>(name), length);
    }
    cache.insert(code, symbol);
    return symbol;
}

} // namespace

QString currencySymbol(const QString &currency)
{
    static const QHash<QString, QString> fixed{
        {QStringLiteral("GBP"), QStringLiteral("£")}, {QStringLiteral("USD"), QStringLiteral("$")},
        {QStringLiteral("EUR"), QStringLiteral("€")}, {QStringLiteral("INR"), QStringLiteral("₹")},
        {QStringLiteral("AUD"), QStringLiteral("$")}, {QStringLiteral("CAD"), QStringLiteral("$")},
        {QStringLiteral("NZD"), QStringLiteral("$")}, {QStringLiteral("SGD"), QStringLiteral("$")},
        {QStringLiteral("ZAR"), QStringLiteral("R")}, {QStringLiteral("AED"), QStringLiteral("dh")},
        {QStringLiteral("CHF"), QStringLiteral("CHF")}, {QStringLiteral("SEK"), QStringLiteral("kr")},
        {QStringLiteral("JPY"), QStringLiteral("¥")},
    };
    const QString code = currency.toUpper();
    if (const auto it = fixed.constFind(code); it != fixed.constEnd())
        return *it;
    const QString symbol = icuNarrowSymbol(code);
    return symbol == code ? currency : symbol;
}

QString rateUnderstood(const QString &text, const QString &currency)
{
    if (text.trimmed().isEmpty())
        return QString();
    const std::optional<qint64> minor = parseMoney(text, currency);
    return minor ? fmtMoney(*minor, currency) + QStringLiteral(" per hour") : QStringLiteral("Not an amount");
}

qint64 maxTypedMoney(const QString &currency)
{
    qint64 scale = 1;
    for (int i = minorDigits(currency); i > 0; --i)
        scale *= 10;
    return 1'000'000 * scale - 1;
}

QString moneyInput(qint64 minor, const QString &currency)
{
    const int digits = minorDigits(currency);
    const Split s = split(minor, digits);
    QString text = (s.negative ? QStringLiteral("-") : QString()) + QString::number(s.whole);
    if (digits)
        text += u'.' + s.fraction;
    return text;
}

QString fmtMoney(qint64 minor, const QString &currency)
{
    const int digits = minorDigits(currency);
    const Split s = split(minor, digits);
    const QString plain = QString::number(s.whole);
    QString grouped;
    grouped.reserve(plain.size() + plain.size() / 3);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i > 0 && (plain.size() - i) % 3 == 0)
            grouped += u',';
        grouped += plain[i];
    }
    QString text = (s.negative ? QStringLiteral("-") : QString()) + currencySymbol(currency) + grouped;
    if (digits)
        text += u'.' + s.fraction;
    return text;
}

qint64 amountFor(int minutes, qint64 rateMinor)
{
    // minutes x rate / 60 rounded half away from zero, exactly while the product fits.
    qint64 product = 0;
    if (qMulOverflow(qint64(minutes), rateMinor, &product))
        return std::llround(double(minutes) * double(rateMinor) / 60.0);
    const qint64 q = product / 60;
    const qint64 r = product % 60;  // same sign as product
    if (r >= 30)
        return q + 1;
    if (r <= -30)
        return q - 1;
    return q;
}

// ---- Dates ----------------------------------------------------------------------------------

QString fmtDate(const QDate &date, const char *pattern)
{
    return fmtDate(date.startOfDay(), pattern);
}

QString fmtDate(const QDateTime &at, const char *pattern)
{
    // The patterns are written as the screens name them; QLocale spells them its own way.
    static const QHash<QByteArray, QString> qtFormat{
        {DatePattern::DayLong, QStringLiteral("dddd, d MMM")},
        {DatePattern::HourMinute, QStringLiteral("HH:mm")},
        {DatePattern::MediumDate, QStringLiteral("MMM d, yyyy")},
        {DatePattern::WeekdayDay, QStringLiteral("ddd d")},
        {DatePattern::WeekdayShort, QStringLiteral("ddd")},
        {DatePattern::Weekday, QStringLiteral("dddd")},
        {DatePattern::DayMonth, QStringLiteral("d MMM")},
        {DatePattern::DayMonthYear, QStringLiteral("d MMM yyyy")},
    };
    static const QLocale enUS(QLocale::English, QLocale::UnitedStates);
    const QString format = qtFormat.value(QByteArray(pattern));
    Q_ASSERT_X(!format.isEmpty(), "fmtDate", "not one of the DatePattern constants");
    return enUS.toString(at.toLocalTime(), format);
}
