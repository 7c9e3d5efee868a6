/*
 * Turns the outcome of a finished parse into sentences for the user. One function reports what
 * stops the whole file, the other describes the rows left out, and neither calls the other. Both
 * only read the parse result, so they can be called in either order.
 */
#include "core/harvest_summary.h"

namespace {

QString plural(int n, const char *one, const char *many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

QString skipText(SkipReason reason, int n)
{
    // Noun and verb both follow the count: "1 row has no hours", but "2 rows have no hours".
    const bool one = n == 1;
    const QString rows = plural(n, "row", "rows");
    switch (reason) {
    case SkipReason::Date:
        return rows + (one ? QStringLiteral(" has a date we can\u2019t read") : QStringLiteral(" have a date we can\u2019t read"));
    case SkipReason::NoHours:
        return rows + (one ? QStringLiteral(" has no hours") : QStringLiteral(" have no hours"));
    case SkipReason::Hours:
        return rows + (one ? QStringLiteral(" has hours we can\u2019t read") : QStringLiteral(" have hours we can\u2019t read"));
    case SkipReason::Client:
        return rows + (one ? QStringLiteral(" has no client") : QStringLiteral(" have no client"));
    case SkipReason::Project:
        return rows + (one ? QStringLiteral(" has no project") : QStringLiteral(" have no project"));
    case SkipReason::Rate:
        return rows + (one ? QStringLiteral(" has a rate we can\u2019t read") : QStringLiteral(" have a rate we can\u2019t read"));
    }
    return rows;
}

} // namespace

QString harvestProblem(const HarvestParse &p)
{
    // Missing columns are reported ahead of a date conflict; the first problem found is the only
    // one returned.
    if (!p.missing.isEmpty()) {
        return QStringLiteral("This doesn\u2019t look like a Harvest \"Detailed time\" export. Missing columns: ")
               + p.missing.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    switch (p.dateConflict) {
    case DateConflict::None:
        break;
    case DateConflict::MixedForms:
        // Both cells are filled in by one arg call, so a "%1" inside a date cell is not taken for
        // a placeholder. value() gives an empty text if the list is shorter than two.
        return QStringLiteral("This file writes its dates in more than one way (%1 and %2), so we can\u2019t tell "
                              "which day each date is. Nothing can be imported from it.")
            .arg(p.conflictDates.value(0), p.conflictDates.value(1));
    case DateConflict::Contradictory:
        return QStringLiteral("This file\u2019s dates contradict each other: %1 has the day first, %2 the month "
                              "first. Nothing can be imported from it.")
            .arg(p.conflictDates.value(0), p.conflictDates.value(1));
    }
    return {};
}

QStringList harvestSkipLines(const HarvestParse &p)
{
    QStringList out;
    for (const SkipCount &skip : p.skips) {
        QStringList lines;
        for (const int line : skip.lines)
            lines << QString::number(line);
        // The parse keeps only the first few line numbers, at most MaxLines. With 7 rows and 5
        // numbers kept, the list ends in an ellipsis to show that it is incomplete.
        if (skip.count > skip.lines.size())
            lines << QStringLiteral("\u2026");
        out << skipText(skip.reason, skip.count) + QStringLiteral(" and will be skipped (line ")
                   + lines.join(QStringLiteral(", ")) + QStringLiteral(").");
    }
    return out;
}

