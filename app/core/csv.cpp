#include "core/csv.h"

#include <array>

namespace {

constexpr std::array<char16_t, 4> Candidates{u',', u';', u'\t', u'|'};

bool isCandidate(QChar c)
{
    for (const char16_t s : Candidates) {
        if (c == s)
            return true;
    }
    return false;
}

bool allEmpty(const QStringList &cells)
{
    for (const QString &cell : cells) {
        if (!cell.isEmpty())
            return false;
    }
    return true;
}

// Reads one record starting at `i`, leaving `i` after its line break.
QStringList readRecord(QStringView text, qsizetype &i, QChar sep)
{
    QStringList cells;
    const qsizetype n = text.size();
    while (true) {
        QString cell;
        if (i < n && text[i] == u'"') {
            ++i;
            while (i < n) {
                const qsizetype quote = text.indexOf(u'"', i);
                if (quote < 0) {  // unterminated: the rest of the text is the cell
                    cell += text.mid(i);
                    i = n;
                    break;
                }
                cell += text.mid(i, quote - i);
                i = quote + 1;
                if (i < n && text[i] == u'"') {
                    cell += u'"';
                    ++i;
                    continue;
                }
                break;
            }
            // Anything between the closing quote and the separator is kept as written.
        }
        const qsizetype start = i;
        while (i < n && text[i] != sep && text[i] != u'\n' && text[i] != u'\r')
            ++i;
        if (i > start)
            cell += text.mid(start, i - start);
        cells.append(cell);
        if (i < n && text[i] == sep) {
            ++i;
            continue;
        }
        // The record ends at LF, CRLF or a lone CR, or at the end of the text.
        if (i < n && text[i] == u'\r') {
            ++i;
            if (i < n && text[i] == u'\n')
                ++i;
        } else if (i < n && text[i] == u'\n') {
            ++i;
        }
        break;
    }
    return cells;
}

} // namespace

QChar detectCsvSeparator(QStringView text)
{
    std::array<int, Candidates.size()> counts{};
    bool quoted = false;
    bool content = false;  // blank lines before the first record are skipped
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            quoted = !quoted;  // a doubled quote toggles twice
            content = true;
        } else if (!quoted && (c == u'\n' || c == u'\r')) {
            if (content)
                break;
        } else if (!quoted) {
            content = content || !c.isSpace();
            for (size_t k = 0; k < Candidates.size(); ++k) {
                if (c == Candidates[k])
                    ++counts[k];
            }
        }
    }
    size_t best = 0;
    for (size_t k = 1; k < Candidates.size(); ++k) {
        if (counts[k] > counts[best])
            best = k;
    }
    return QChar(Candidates[best]);
}

CsvTable readCsv(QStringView text)
{
    CsvTable table;
    qsizetype i = 0;
    if (text.startsWith(u"sep=") && text.size() > 4 && isCandidate(text[4])
        && (text.size() == 5 || text[5] == u'\n' || text[5] == u'\r')) {
        table.separator = text[4];
        i = 5;
        if (i < text.size() && text[i] == u'\r')
            ++i;
        if (i < text.size() && text[i] == u'\n')
            ++i;
    } else {
        table.separator = detectCsvSeparator(text);
    }
    while (i < text.size()) {
        QStringList cells = readRecord(text, i, table.separator);
        if (!allEmpty(cells))
            table.rows.append(std::move(cells));
    }
    return table;
}
