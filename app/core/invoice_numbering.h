#pragma once

// Invoice numbers by a pattern: {YYYY}, {YY}, {MM} and one counter {N…} zero-padded to the count
// of N. The counter restarts whenever the date part of the issue date changes and continues from
// the largest counter already issued with that date part (never from a count, so deletions, gaps
// and imported numbers cannot make it repeat).

#include <QDate>
#include <QString>
#include <QStringList>

namespace numbering {

inline constexpr const char *kDefaultPattern = "{YYYY}-{NNN}";

// Why `pattern` cannot number invoices ("The pattern needs one counter, such as {NNN}."), or "".
QString patternProblem(const QString &pattern);
// The next number of `pattern` on `issueDate` after `issued` (the numbers in use; those that do
// not match the pattern are ignored). A counter that outgrows its width gets wider. "" when the
// pattern has a problem.
QString nextNumber(const QString &pattern, const QStringList &issued, const QDate &issueDate);
// The numbers of the pattern that `typed` would skip on `issueDate`: those from the next number
// up to the one before `typed`, when `typed` is a later number of the same date part; else none.
QStringList skippedNumbers(const QString &pattern, const QStringList &issued, const QDate &issueDate,
                           const QString &typed);
// Whether `number` matches `pattern` (any date, any counter of at least its width).
bool matches(const QString &pattern, const QString &number);

} // namespace numbering
