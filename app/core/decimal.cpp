/*
 * Reads decimal text into a sign, a digit string and a power of ten, and turns that into a scaled
 * integer or a double. parseGrouped() and fromDouble() rewrite their input as plain text for
 * parse(), so one routine decides what a number looks like. scaledRound() works on the digits
 * themselves, without passing through a double. Text outside the grammar and results that are too
 * large give an empty optional.
 */
#include "core/decimal.h"

#include <QLocale>
#include <QString>
#include <QtNumeric>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Exponents beyond this are far outside any 64-bit result and only need to keep their sign.
constexpr int ExponentCap = 100000;

// Multiplies a decimal digit string by a small positive integer.
QByteArray multiplied(const QByteArray &digits, qint64 factor)
{
    if (factor == 1)
        return digits;
    QByteArray out;
    out.reserve(digits.size() + 20);
    unsigned long long carry = 0;
    // Works from the last digit and builds the result backwards: "125" x 8 writes 0, 0, 0 with
    // carries 4, 2, 1, then the final carry 1, and reversing gives "1000".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const unsigned long long v = (unsigned long long)(digits[i] - '0') * (unsigned long long)factor + carry;
        out.append(char('0' + v % 10));
        carry = v / 10;
    }
    while (carry) {
        out.append(char('0' + carry % 10));
        carry /= 10;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text)
{
    Decimal d;
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        d.negative_ = text[i] == u'-';
        ++i;
    }
    QByteArray digits;
    int fractionDigits = 0;
    bool any = false;
    while (i < n && isDigit(text[i])) {
        digits.append(char(text[i].unicode()));
        ++i;
        any = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            digits.append(char(text[i].unicode()));
            ++fractionDigits;
            ++i;
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    long long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negExp = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negExp = text[i] == u'-';
            ++i;
        }
        if (i >= n || !isDigit(text[i]))
            return std::nullopt;
        while (i < n && isDigit(text[i])) {
            // The cap at each step keeps a long run of exponent digits from overflowing.
            exponent = std::min<long long>(exponent * 10 + (text[i].unicode() - u'0'), ExponentCap);
            ++i;
        }
        if (negExp)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    // "0.05" arrives as "005" with two fraction digits and becomes digits "5", exponent -2.
    // scaledRound() judges size by counting digits, so leading zeros must go.
    qsizetype lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    d.digits_ = digits.mid(lead);
    d.exponent_ = int(exponent) - fractionDigits;
    return d;
}

std::optional<Decimal> Decimal::parseGrouped(QStringView s, QChar decimal, QChar group)
{
    QString plain;
    plain.reserve(s.size());
    const qsizetype end = decimal.isNull() ? s.size() : s.indexOf(decimal);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!group.isNull() && c == group) {
            if (i > end || i == 0 || !isDigit(s[i - 1]))
                return std::nullopt;
            qsizetype run = 0;
            while (i + 1 + run < s.size() && isDigit(s[i + 1 + run]))
                ++run;
            const qsizetype next = i + 1 + run;
            // In "1.250,00" the run of three ends at the decimal mark and passes; "1.25,00" has a
            // run of two and is refused.
            if (run != 3 || (next < s.size() && next != end && s[next] != group))
                return std::nullopt;
            continue;
        }
        plain.append(c == decimal ? QChar(u'.') : c);
    }
    return parse(plain);
}

std::optional<Decimal> Decimal::fromDouble(double x)
{
    if (!qIsFinite(x))
        return std::nullopt;
    const QByteArray text = QByteArray::number(x, 'g', QLocale::FloatingPointShortest);
    return parse(QString::fromLatin1(text));
}

double Decimal::toDouble() const
{
    if (digits_.isEmpty())
        return negative_ ? -0.0 : 0.0;
    const QByteArray text = (negative_ ? "-" : "") + digits_ + 'e' + QByteArray::number(exponent_);
    return text.toDouble();  // C locale; overflows to infinity
}

std::optional<qint64> Decimal::scaledRound(qint64 factor, int shift) const
{
    if (digits_.isEmpty())
        return 0;
    const QByteArray m = multiplied(digits_, factor);
    const long long exp = (long long)exponent_ + shift;
    QByteArray whole;
    bool roundUp = false;
    if (exp >= 0) {
        // The largest qint64 has 19 digits. Testing before the zeros are added also keeps a huge
        // exponent from building a huge string.
        if (m.size() + exp > 19)
            return std::nullopt;
        whole = m + QByteArray(exp, '0');
    } else {
        // 12.345 with factor 1 and shift 2 has digits 12345 and exp -1: intLen is 4, whole is
        // 1234, and the next digit, 5, rounds it up to 1235.
        const long long intLen = m.size() + exp;  // digits left of the point
        if (intLen > 0) {
            whole = m.left(intLen);
            roundUp = m[intLen] >= '5';
        } else {
            // At intLen 0 the first digit decides: 0.005 with shift 2 gives 1. Below 0 the value
            // is under 0.1 and gives 0.
            roundUp = intLen == 0 && m[0] >= '5';
        }
        if (whole.size() > 19)
            return std::nullopt;
    }
    bool ok = true;
    unsigned long long magnitude = whole.isEmpty() ? 0 : whole.toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    if (roundUp)
        ++magnitude;
    // Nineteen digits fit an unsigned 64-bit number even after rounding up, so the exact limit can
    // be tested last. Both signs share it, which keeps the negation from overflowing.
    const unsigned long long limit = (unsigned long long)std::numeric_limits<qint64>::max();
    if (magnitude > limit)
        return std::nullopt;
    return negative_ ? -qint64(magnitude) : qint64(magnitude);
}
