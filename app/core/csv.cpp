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

} // namespace

QChar detectCsvSeparator(QStringView text)
{
    std::array<int, Candidates.size()> counts{};
    bool quoted = false;
    bool content = false;  // blank lines before the first record are passed over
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

CsvReader::CsvReader(QStringView text) : text_(text)
{
    if (text.startsWith(u"sep=") && text.size() > 4 && isCandidate(text[4])
        && (text.size() == 5 || text[5] == u'\n' || text[5] == u'\r')) {
        sep_ = text[4];
        pos_ = 5;
        if (pos_ < text.size() && text[pos_] == u'\r')
            ++pos_;
        if (pos_ < text.size() && text[pos_] == u'\n')
            ++pos_;
    } else {
        sep_ = detectCsvSeparator(text);
    }
}

QStringView CsvReader::cell(qsizetype &i)
{
    const qsizetype n = text_.size();
    const auto plainEnd = [&](qsizetype from) {
        while (from < n) {
            const QChar c = text_[from];
            if (c == sep_ || c == u'\n' || c == u'\r')
                break;
            ++from;
        }
        return from;
    };
    if (i >= n || text_[i] != u'"') {
        const qsizetype start = i;
        i = plainEnd(i);
        return text_.mid(start, i - start);
    }

    const qsizetype start = ++i;
    qsizetype quote = text_.indexOf(u'"', i);
    if (quote < 0) {  // unterminated: the rest of the text is the cell
        i = n;
        return text_.mid(start);
    }
    const qsizetype after = quote + 1;
    const bool clean = after >= n || text_[after] == sep_ || text_[after] == u'\n' || text_[after] == u'\r';
    if (clean) {
        i = after;
        return text_.mid(start, quote - start);
    }

    // Doubled quotes, or text after the closing quote (kept as written): decode into a buffer.
    if (used_ == unquoted_.size())
        unquoted_.append(QString());
    QString &out = unquoted_[used_++];
    out.clear();
    out += text_.mid(start, quote - start);
    i = after;
    while (i < n && text_[i] == u'"') {  // a doubled quote inside the quotes
        out += u'"';
        ++i;
        quote = text_.indexOf(u'"', i);
        if (quote < 0) {
            out += text_.mid(i);
            i = n;
            return out;
        }
        out += text_.mid(i, quote - i);
        i = quote + 1;
    }
    const qsizetype tail = i;
    i = plainEnd(i);
    out += text_.mid(tail, i - tail);
    return out;
}

bool CsvReader::next(QList<QStringView> &cells)
{
    const qsizetype n = text_.size();
    while (pos_ < n) {
        cells.clear();
        used_ = 0;
        bool empty = true;
        while (true) {
            const QStringView c = cell(pos_);
            empty = empty && c.isEmpty();
            cells.append(c);
            if (pos_ < n && text_[pos_] == sep_) {
                ++pos_;
                continue;
            }
            // The record ends at LF, CRLF or a lone CR, or at the end of the text.
            if (pos_ < n && text_[pos_] == u'\r') {
                ++pos_;
                if (pos_ < n && text_[pos_] == u'\n')
                    ++pos_;
            } else if (pos_ < n && text_[pos_] == u'\n') {
                ++pos_;
            }
            break;
        }
        if (!empty)
            return true;
    }
    cells.clear();
    return false;
}

CsvTable readCsv(QStringView text)
{
    CsvReader reader(text);
    CsvTable table{reader.separator(), {}};
    QList<QStringView> cells;
    while (reader.next(cells)) {
        QStringList row;
        row.reserve(cells.size());
        for (const QStringView c : cells)
            row.append(c.toString());
        table.rows.append(std::move(row));
    }
    return table;
}
