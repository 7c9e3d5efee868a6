/*
 * Turns the text of single cells into typed values: dates, numbers, hours, times of day, yes/no
 * answers and currency codes. Dates take three steps, because 03/04/2015 can't be read alone:
 * dateShape sorts a cell into a form and its numbers, chooseDateReading weighs the shapes together
 * to settle one day/month order or a conflict, and dateOf applies that order to each shape. The
 * other readers each work on one cell. Text that doesn't fit comes back as an empty optional, an
 * unreadable form or an empty string, so the caller decides what a bad cell means.
 */
#include "core/harvest_values.h"

#include <QRegularExpression>
#include <limits>

namespace harvest_values {

namespace {

// ASCII only, because digitsAt gets a digit's value by subtracting '0'; digits of other scripts
// would give wrong numbers.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// ISO 8601: a date with or without dashes, optionally "T" or a blank and a time with optional
// colons, seconds and fraction, and an optional zone. A date alone is local midnight; a zone
// makes it a UTC instant. Impossible dates and times (month 13, 25:00) fail.
std::optional<HarvestDate> parseIsoDate(QStringView text)
{
    // The common case, 2024-03-15, without the regular expression.
    if (text.size() == 10 && text[4] == u'-' && text[7] == u'-') {
        bool digits = true;
        for (const qsizetype k : {0, 1, 2, 3, 5, 6, 8, 9})
            digits = digits && isAsciiDigit(text[k]);
        // Eight digits around the dashes settle the cell here: an impossible day such as
        // 2024-13-01 fails at once and isn't tried against the expression.
        if (digits) {
            const QDate date(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
            if (!date.isValid())
                return std::nullopt;
            return HarvestDate{date, {}};
        }
    }
    // The year takes four to six digits but gives some back when month and day need them: 20240315
    // first tries 202403 as the year, then settles on 2024, 03, 15.
    static const QRegularExpression iso(QStringLiteral(
        "^([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2})"
        "(?:[T ]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?"
        "( ?[zZ]| ?([-+])([0-9]{2})(?::?([0-9]{2}))?)?)?$"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    if (!m.hasCaptured(4))
        return HarvestDate{date, {}};
    // The fraction is cut or padded to three digits, so .5 becomes 500 ms and .123456 becomes 123
    // ms.
    const int ms = m.hasCaptured(7) ? m.captured(7).left(3).leftJustified(3, u'0').toInt() : 0;
    // Minutes and seconds that the text leaves out are empty captures, which toInt() reads as 0:
    // T09 means 09:00:00.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!time.isValid())
        return std::nullopt;
    // A time without a zone is taken as local time.
    if (!m.hasCaptured(8))
        return HarvestDate{{}, QDateTime(date, time)};
    // Stays 0 for "Z", which has no sign group.
    int offset = 0;
    if (m.hasCaptured(9)) {
        const int hours = m.captured(10).toInt();
        const int minutes = m.captured(11).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offset = (hours * 3600 + minutes * 60) * (m.captured(9) == u"-" ? -1 : 1);
    }
    // The offset is subtracted to reach UTC: 10:00+02:00 gives 7200 seconds and becomes 08:00 UTC.
    return HarvestDate{{}, QDateTime(date, time, Qt::UTC).addSecs(-offset)};
}

// Reads up to `maxDigits` ASCII digits at `i`; -1 when there are fewer than `minDigits`.
int digitsAt(QStringView s, qsizetype &i, int minDigits, int maxDigits)
{
    // `i` moves past the digits read even when the result is -1. Digits beyond `maxDigits` are
    // left in place, so callers must check what follows: in 123/4/2015 a two-digit read stops
    // before the 3, and the separator test then fails.
    int value = 0;
    int count = 0;
    while (i < s.size() && count < maxDigits && isAsciiDigit(s[i])) {
        value = value * 10 + (s[i].unicode() - u'0');
        ++i;
        ++count;
    }
    return count >= minDigits ? value : -1;
}

bool dayInRange(int n)
{
    return n >= 1 && n <= 31;
}

} // namespace

DateShape dateShape(const QString &cell)
{
    DateShape shape;
    if (std::optional<HarvestDate> iso = parseIsoDate(cell)) {
        shape.form = DateForm::Iso;
        shape.iso = std::move(iso);
        return shape;
    }
    const QStringView s(cell);
    // 2024/03/15 (or 2024.03.15)
    qsizetype i = 0;
    // The lengths run from 2024/1/5 to 2024/03/15. The test on the fourth character is only a
    // quick filter: 12/01/2015 passes it too, then fails the four-digit read and goes on to the
    // day/month form below.
    if (s.size() >= 8 && s.size() <= 10 && isAsciiDigit(s[0]) && isAsciiDigit(s[3])) {
        const int year = digitsAt(s, i, 4, 4);
        if (year >= 0 && i < s.size() && (s[i] == u'/' || s[i] == u'.')) {
            const QChar sep = s[i++];
            const int month = digitsAt(s, i, 1, 2);
            if (month >= 0 && i < s.size() && s[i] == sep) {
                ++i;
                const int day = digitsAt(s, i, 1, 2);
                if (day >= 0 && i == s.size()) {
                    // Here `first` is the month and `second` the day, whatever order is chosen
                    // later. Their ranges aren't checked until dateOf builds the date.
                    shape.form = DateForm::YearFirst;
                    shape.year = year, shape.first = month, shape.second = day;
                    return shape;
                }
            }
        }
    }
    // 12/01/2015, 1/2/2015, 01.12.2015
    i = 0;
    const int first = digitsAt(s, i, 1, 2);
    if (first < 0 || i >= s.size() || (s[i] != u'/' && s[i] != u'.'))
        return shape;
    const QChar sep = s[i++];
    const int second = digitsAt(s, i, 1, 2);
    if (second < 0 || i >= s.size() || s[i] != sep)
        return shape;
    ++i;
    const int year = digitsAt(s, i, 4, 4);
    // Both numbers need only fit a day, since it isn't known yet which one is the month.
    if (year < 0 || i != s.size() || !dayInRange(first) || !dayInRange(second))
        return shape;
    shape.form = sep == u'/' ? DateForm::Slash : DateForm::Dot;
    shape.first = first, shape.second = second, shape.year = year;
    return shape;
}

// Goes through the shapes once, noting the first readable one and the first proof of each order. A
// number above 12 can't be a month, so 13/01/2015 proves day first and 01/13/2015 month first. The
// examples are indexes into `shapes`, the earlier one first.
DateReading chooseDateReading(const std::vector<const DateShape *> &shapes, DateOrder wanted)
{
    DateReading reading;
    int formAt = -1;
    int dayFirstAt = -1;
    int monthFirstAt = -1;
    for (int k = 0; k < int(shapes.size()); ++k) {
        const DateShape &s = *shapes[size_t(k)];
        // Unreadable cells have no say, so one bad date doesn't put the whole file in conflict.
        if (s.form == DateForm::Unreadable)
            continue;
        // The first readable shape sets the form for the rest; slashes and dots count as different
        // forms.
        if (formAt < 0) {
            formAt = k;
        } else if (s.form != shapes[size_t(formAt)]->form) {
            reading.conflict = DateConflict::MixedForms;
            reading.examples = {formAt, k};
            return reading;
        }
        if (s.form == DateForm::Slash || s.form == DateForm::Dot) {
            if (s.first > 12 && dayFirstAt < 0)
                dayFirstAt = k;
            if (s.second > 12 && monthFirstAt < 0)
                monthFirstAt = k;
        }
    }
    if (formAt < 0)
        return reading;
    const DateForm form = shapes[size_t(formAt)]->form;
    if (form != DateForm::Slash && form != DateForm::Dot)
        return reading;
    // Proof of both orders means no single reading fits all the dates.
    if (dayFirstAt >= 0 && monthFirstAt >= 0) {
        reading.conflict = DateConflict::Contradictory;
        reading.examples = {std::min(dayFirstAt, monthFirstAt), std::max(dayFirstAt, monthFirstAt)};
        return reading;
    }
    if (dayFirstAt >= 0) {
        reading.order = DateOrder::DayFirst;
    } else if (monthFirstAt >= 0) {
        reading.order = DateOrder::MonthFirst;
    } else {
        // No number exceeds 12, so either order gives valid dates. Only here does `wanted` count;
        // without it, dots mean day first and slashes month first.
        reading.choosable = true;
        reading.order = wanted != DateOrder::Auto ? wanted
                        : form == DateForm::Dot   ? DateOrder::DayFirst
                                                  : DateOrder::MonthFirst;
    }
    return reading;
}

std::optional<HarvestDate> dateOf(const DateShape &shape, DateOrder order)
{
    QDate date;
    switch (shape.form) {
    case DateForm::Unreadable:
        return std::nullopt;
    case DateForm::Iso:
        return shape.iso;
    case DateForm::YearFirst:
        date = QDate(shape.year, shape.first, shape.second);
        break;
    case DateForm::Slash:
    case DateForm::Dot:
        // Any order but DayFirst, Auto included, reads the month first.
        date = order == DateOrder::DayFirst ? QDate(shape.year, shape.second, shape.first)
                                            : QDate(shape.year, shape.first, shape.second);
        break;
    }
    // Catches days that the calendar lacks, such as 31/02/2015.
    if (!date.isValid())
        return std::nullopt;
    return HarvestDate{date, {}};
}

HoursValue readHours(const QString &cell)
{
    HoursValue value;
    // Set before the early return, so that a blank cell can be told from an unreadable one.
    value.empty = cell.isEmpty();
    // A lone comma is a decimal mark in hours: 1,5 is 1.5 hours, or 90 minutes.
    const std::optional<Decimal> hours = readNumber(cell, LoneComma::Decimal);
    if (!hours || hours->isNegative())
        return value;
    // Beyond an int of minutes is no real time record either.
    const std::optional<qint64> minutes = hours->scaledRound(60, 0);
    if (minutes && *minutes <= std::numeric_limits<int>::max())
        value.minutes = int(*minutes);
    return value;
}

std::optional<Decimal> readNumber(const QString &cell, LoneComma loneComma)
{
    const QStringView s(cell);
    qsizetype commas = 0, dots = 0, lastComma = -1, lastDot = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u',') {
            ++commas;
            lastComma = i;
        } else if (s[i] == u'.') {
            ++dots;
            lastDot = i;
        }
    }
    QChar decimal;  // null: no decimal mark
    QChar group;
    // With both marks present the later one is the decimal mark and may occur only once: 1.234,50
    // reads as 1234.50, while 1,2.3,4 is refused.
    if (commas > 0 && dots > 0) {
        decimal = lastComma > lastDot ? u',' : u'.';
        group = lastComma > lastDot ? u'.' : u',';
        if ((decimal == u',' ? commas : dots) != 1)
            return std::nullopt;
    } else if (commas > 1 || dots > 1) {
        group = commas > 1 ? u',' : u'.';
    } else if (commas == 1) {
        // Under LoneComma::Groups, 1,234 is 1234 because a digit precedes the comma and exactly
        // three characters follow; 1,23 and ,234 still take it as decimal. A lone dot is a decimal
        // mark in either mode.
        const bool thousands = loneComma == LoneComma::Groups && s.size() - lastComma - 1 == 3 && lastComma > 0
                               && isAsciiDigit(s[lastComma - 1]);
        (thousands ? group : decimal) = u',';
    } else if (dots == 1) {
        decimal = u'.';
    }

    return Decimal::parseGrouped(s, decimal, group);
}

std::optional<QTime> readTimeOfDay(const QString &cell)
{
    const QStringView s(cell);
    qsizetype i = 0;
    const int hour = digitsAt(s, i, 1, 2);
    if (hour < 0 || i >= s.size() || s[i] != u':')
        return std::nullopt;
    ++i;
    const int minute = digitsAt(s, i, 2, 2);
    if (minute < 0)
        return std::nullopt;
    int second = 0;
    if (i < s.size() && s[i] == u':') {
        ++i;
        second = digitsAt(s, i, 2, 2);
        if (second < 0)
            return std::nullopt;
    }
    while (i < s.size() && s[i] == u' ')
        ++i;
    int h = hour;
    if (i < s.size()) {
        // Dots are dropped so that "p.m." matches too. Leftover text of any other kind, such as
        // the 5 in 9:305, refuses the cell.
        const QString suffix = s.mid(i).toString().toLower().remove(u'.');
        if (suffix != u"am" && suffix != u"pm")
            return std::nullopt;
        if (hour < 1 || hour > 12)
            return std::nullopt;
        // The remainder turns hour 12 into 0 before the half day is added: 12:30 am is 00:30,
        // 12:30 pm is 12:30 and 1:00 pm is 13:00.
        h = hour % 12 + (suffix == u"pm" ? 12 : 0);
    }
    const QTime time(h, minute, second);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<bool> readYesNo(const QString &cell)
{
    // Without lowering a copy: this runs for two cells of every row.
    for (const char *yes : {"yes", "y", "true", "1"}) {
        if (cell.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const char *no : {"no", "n", "false", "0"}) {
        if (cell.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return false;
    }
    // A blank or unknown word is neither yes nor no, which keeps "not said" apart from "no".
    return std::nullopt;
}

QString currencyCode(const QString &cell)
{
    // Takes three capitals at the end of the cell, as in "Euro - EUR". The word boundary keeps the
    // tail of a longer word such as ABCD from passing as a code.
    static const QRegularExpression code(QStringLiteral("\\b([A-Z]{3})\\s*$"));
    const QRegularExpressionMatch m = code.match(cell);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace harvest_values
