#pragma once

// Exact reading and rounding of decimal numbers that users type or files hold. Binary floating
// point cannot promise that 12.345 x 100 rounds to 1235 (the double is 1234.4999…), so amounts,
// percentages and hours are scaled and rounded on their decimal digits instead.

#include <QByteArray>
#include <QStringView>
#include <optional>

class Decimal
{
public:
    // [+-] digits [. digits] [e|E [+-] digits], with at least one digit before or after the
    // point; nothing else, no blanks, no "inf" or "nan". ASCII digits only.
    static std::optional<Decimal> parse(QStringView text);
    // Digits with `decimal` as the decimal mark (null: none) and `group` (null: none) between
    // every three digits before it: "1.250,00" with ',' and '.'; nothing when a group mark
    // stands anywhere else.
    static std::optional<Decimal> parseGrouped(QStringView text, QChar decimal, QChar group);
    // The shortest decimal that reads back as `x`; nothing for infinities and NaN.
    static std::optional<Decimal> fromDouble(double x);

    bool isNegative() const { return negative_ && !digits_.isEmpty(); }
    double toDouble() const;
    // value x factor x 10^shift, rounded to an integer with halves away from zero; nothing when
    // the result does not fit in 64 bits. `factor` must be positive.
    std::optional<qint64> scaledRound(qint64 factor, int shift) const;

private:
    bool negative_ = false;
    QByteArray digits_;  // magnitude without leading zeros; empty for zero
    int exponent_ = 0;   // value = digits x 10^exponent
};
