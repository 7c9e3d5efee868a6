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
// `n` calendar days after `at`, same local time of day.
QDateTime addDays(const QDateTime &at, int n);

QString fmtHm(int minutes, bool blankZero = false);
QString fmtHuman(int minutes);
QString fmtClock(qint64 seconds);
std::optional<int> parseDuration(const QString &text);

int minorDigits(const QString &currency);
qint64 toMinor(const QString &currency, double major);
std::optional<qint64> parseMoney(const QString &text, const QString &currency);
QString moneyInput(qint64 minor, const QString &currency);
QString fmtMoney(qint64 minor, const QString &currency);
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
// Formats `at` with one of the patterns above, in en_US whatever the system language.
QString fmtDate(const QDateTime &at, const char *pattern);
