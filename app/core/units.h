#pragma once

// Time and money units: days and weeks on the local calendar, durations in whole minutes,
// money in integer minor units of a currency.

#include <QDateTime>
#include <QString>
#include <optional>

// Local midnight of the calendar day of `at` (its first instant when midnight does not exist).
QDateTime dayOf(const QDateTime &at);
// Local midnight of the Monday of the week of `at`.
QDateTime weekStart(const QDateTime &at);
// `n` calendar days after `at`, same local time of day; the start of a day moves to the start of
// the other day.
QDateTime addDays(const QDateTime &at, int n);
// Calendar days from the local date of `from` to that of `to` (negative when `to` is earlier).
int daysBetween(const QDateTime &from, const QDateTime &to);

// "1:05"; "-0:30"; empty for 0 with `blankZero`.
QString fmtHm(int minutes, bool blankZero = false);
// "45m", "2h", "2h 5m".
QString fmtHuman(int minutes);
// "01:02:03".
QString fmtClock(qint64 seconds);
// "1:30", "1h 30m", "1.5h", "45m", "1,5" (hours); blanks only give 0; nothing when not a duration.
std::optional<int> parseDuration(const QString &text);

// Decimal places of an ISO 4217 code (any case): 0, 2, 3 or 4; 2 for codes not listed.
int minorDigits(const QString &currency);
// `major` x 10^digits, rounded half away from zero.
qint64 toMinor(const QString &currency, double major);
// An amount as a user types it, in minor units: a symbol, code or sign around the number is
// dropped; the decimal mark is "." or "," (85.50, 85,50, 1.250,00, 1,250.00), except that a lone
// comma before exactly three digits groups thousands (1,250) unless the currency has three
// decimals, and a currency without decimals has no decimal mark. Spaces and apostrophes may group
// thousands. Nothing when no number is left, the marks make no number, or it does not fit 64 bits.
std::optional<qint64> parseMoney(const QString &text, const QString &currency);
// The line under a rate field, so a user sees how the typed text was read: "€85.50 per hour";
// "" while the field is blank; "Not an amount" when it reads as nothing.
QString rateUnderstood(const QString &text, const QString &currency);
// The largest amount a user may type as a rate: 999,999.99 in a currency with two decimals
// (999,999 without, 999,999.999 with three). A bound keeps every figure of an invoice printable
// whole and its sums far from 64-bit overflow.
qint64 maxTypedMoney(const QString &currency);
// "1250.50": the plain text of a rate field, read back exactly by parseMoney.
QString moneyInput(qint64 minor, const QString &currency);
// "£1,250.50", "-$5.00", "¥1,500": en-US style whatever the system language.
QString fmtMoney(qint64 minor, const QString &currency);
// The display symbol of a currency: one of the program's fixed symbols, else ICU's narrow
// symbol, else the code.
QString currencySymbol(const QString &currency);
// minutes x rate / 60, rounded half away from zero.
qint64 amountFor(int minutes, qint64 rateMinor);

// The fixed en_US date and time patterns of every screen and the PDF.
namespace DatePattern {
inline constexpr const char *DayLong = "EEEE, d MMM";
inline constexpr const char *HourMinute = "Hm";
inline constexpr const char *MediumDate = "yMMMd";
inline constexpr const char *WeekdayDay = "E d";
inline constexpr const char *WeekdayShort = "E";
inline constexpr const char *Weekday = "EEEE";
inline constexpr const char *DayMonth = "d MMM";
inline constexpr const char *DayMonthYear = "d MMM yyyy";
}
// Formats `at` (as local time) with one of the patterns above, in en_US whatever the system
// language.
QString fmtDate(const QDateTime &at, const char *pattern);
QString fmtDate(const QDate &date, const char *pattern);
