/*
 * Numbers invoices from a pattern by reading it in two ways: as regular expression pieces that
 * recognise existing numbers, and as plain text that new numbers are built from. The largest
 * matching counter plus one gives the next number, so nothing is stored between calls. Each public
 * function first makes sure that the pattern has exactly one counter, because the split into
 * prefix and suffix relies on it.
 */
#include "core/invoice_numbering.h"

#include <QRegularExpression>

namespace numbering {
namespace {

struct Parsed {
    int counters = 0;
    // Number of N in the counter token; with several counters the last one's, which is why such
    // patterns are refused before use.
    int width = 0;
    QString prefix, suffix;  // around the counter, with the date tokens filled in (or as patterns)
};

const QRegularExpression &tokenRe()
{
    // Compiled once and shared. Braces around anything else, such as {YYY} or {yy}, do not match
    // and stay literal text.
    static const QRegularExpression re(QStringLiteral("\\{(YYYY|YY|MM|N+)\\}"));
    return re;
}

// The pattern as a regular expression: date tokens as `date` gives them (or any digits when
// `date` is invalid), literal text escaped, the counter captured.
Parsed parse(const QString &pattern, const QDate &date, bool asRegex)
{
    Parsed p;
    qsizetype at = 0;
    // Text collects in the prefix until the counter is met, then in the suffix.
    QString *side = &p.prefix;
    for (auto it = tokenRe().globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Escaping makes a "." or "(" in the pattern match only itself.
        const QString literal = pattern.mid(at, m.capturedStart() - at);
        *side += asRegex ? QRegularExpression::escape(literal) : literal;
        const QString token = m.captured(1);
        if (token.startsWith(u'N')) {
            ++p.counters;
            p.width = int(token.size());
            side = &p.suffix;
        } else {
            const int digits = token == QLatin1String("YYYY") ? 4 : 2;
            // For March 2024, YY gives "24" and MM gives "03"; the padding keeps both at two
            // digits.
            const QString value = !date.isValid() ? QString()
                : token == QLatin1String("YYYY")  ? QString::number(date.year())
                : token == QLatin1String("YY")    ? QString::number(date.year() % 100).rightJustified(2, u'0')
                                                  : QString::number(date.month()).rightJustified(2, u'0');
            *side += !date.isValid() ? QStringLiteral("\\d{%1}").arg(digits) : value;
        }
        at = m.capturedEnd();
    }
    const QString rest = pattern.mid(at);
    *side += asRegex ? QRegularExpression::escape(rest) : rest;
    return p;
}

// The largest counter among `issued` with the date part of `date`; 0 when none.
qint64 largest(const Parsed &re, const QStringList &issued)
{
    // For {YYYY}-{NNN} in 2024 this accepts 2024-007 and the wider 2024-1000, but not 2023-007 or
    // 2024-07. The anchors keep a number with extra text around it from counting. arg applies to
    // the counter piece alone, so a "%1" in the pattern's own text is left as it is.
    const QRegularExpression match(QStringLiteral("^") + re.prefix + QStringLiteral("(\\d{%1,})").arg(re.width)
                                   + re.suffix + QStringLiteral("$"));
    qint64 top = 0;
    for (const QString &n : issued) {
        const QRegularExpressionMatch m = match.match(n.trimmed());
        if (m.hasMatch())
            top = qMax(top, m.captured(1).toLongLong());
    }
    return top;
}

QString numbered(const Parsed &text, qint64 counter)
{
    // Padding never shortens: with width 3, 7 becomes "007" and 1000 stays "1000".
    return text.prefix + QString::number(counter).rightJustified(text.width, u'0') + text.suffix;
}

} // namespace

QString patternProblem(const QString &pattern)
{
    // An invalid date is enough here, as only the number of counters matters.
    if (parse(pattern, QDate(), true).counters != 1)
        return QStringLiteral("The pattern needs one counter, such as {NNN}.");
    return {};
}

QString nextNumber(const QString &pattern, const QStringList &issued, const QDate &issueDate)
{
    if (!patternProblem(pattern).isEmpty())
        return {};
    // With no matching number issued, largest gives 0 and the counter starts at 1.
    return numbered(parse(pattern, issueDate, false), largest(parse(pattern, issueDate, true), issued) + 1);
}

QStringList skippedNumbers(const QString &pattern, const QStringList &issued, const QDate &issueDate,
                           const QString &typed)
{
    if (!patternProblem(pattern).isEmpty())
        return {};
    const Parsed re = parse(pattern, issueDate, true);
    const QRegularExpression match(QStringLiteral("^") + re.prefix + QStringLiteral("(\\d{%1,})").arg(re.width)
                                   + re.suffix + QStringLiteral("$"));
    const QRegularExpressionMatch m = match.match(typed.trimmed());
    // A typed number with another date part or a shorter counter skips nothing.
    if (!m.hasMatch())
        return {};
    // If 2024-004 is the largest issued and 2024-008 is typed, next is 5 and wanted 8, so 005, 006
    // and 007 are listed. Typing the next number or a lower one leaves the list empty.
    const qint64 next = largest(re, issued) + 1;
    const qint64 wanted = m.captured(1).toLongLong();
    QStringList out;
    const Parsed text = parse(pattern, issueDate, false);
    // Bounded, so that a typing slip of many digits cannot build a list without end.
    for (qint64 c = next; c < wanted && out.size() < 1000; ++c)
        out << numbered(text, c);
    return out;
}

bool matches(const QString &pattern, const QString &number)
{
    if (!patternProblem(pattern).isEmpty())
        return false;
    // The invalid date turns date tokens into digit runs of fixed length, so numbers from any year
    // match.
    const Parsed re = parse(pattern, QDate(), true);
    return QRegularExpression(QStringLiteral("^") + re.prefix + QStringLiteral("\\d{%1,}").arg(re.width) + re.suffix
                              + QStringLiteral("$"))
        .match(number.trimmed())
        .hasMatch();
}

} // namespace numbering
