#pragma once

// A small RFC 4180 reader for exported spreadsheets: quoted fields may hold separators, line
// breaks (LF, CRLF or CR) and doubled quotes. Cells stay text; nothing is converted.
//
// The reader works on UTF-16 text (QStringView) and, for large imports, directly on the bytes of a
// UTF-8 or Latin-1 file: every character that shapes the table is ASCII, so the bytes need no
// decoding before they are cut into cells, and the file is never held twice.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <deque>
#include <string>
#include <string_view>

// Whether a spreadsheet takes a cell that starts with `c` for a formula (=, +, -, @, tab, CR).
// A text cell written for a spreadsheet starts with an apostrophe then, which the spreadsheet
// shows as text, and a reader of such a file removes again.
inline bool formulaStart(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// Whether a text, after any apostrophes it starts with, starts like a formula. A spreadsheet-safe
// writer puts one more apostrophe before such a text, and a reader takes exactly one off again
// (only from such a text), so every text comes back as it was.
inline bool formulaLike(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'\'')
        ++i;
    return i < text.size() && formulaStart(text[i]);
}

namespace csv_detail {

inline constexpr std::array<char16_t, 4> Candidates{u',', u';', u'\t', u'|'};

inline bool isCandidate(char16_t c)
{
    for (const char16_t s : Candidates) {
        if (c == s)
            return true;
    }
    return false;
}

inline bool isSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == 0xA0 || QChar(c).isSpace();
}

// The separator among comma, semicolon, tab and bar that the first non-blank record uses most
// (outside quotes); comma when none occurs or on a tie with comma.
template<typename Ch>
char16_t detectSeparator(std::basic_string_view<Ch> text)
{
    std::array<int, Candidates.size()> counts{};
    bool quoted = false;
    bool content = false;  // blank lines before the first record are passed over
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = char16_t(std::make_unsigned_t<Ch>(text[i]));
        if (c == u'"') {
            quoted = !quoted;  // a doubled quote toggles twice
            content = true;
        } else if (!quoted && (c == u'\n' || c == u'\r')) {
            if (content)
                break;
        } else if (!quoted) {
            content = content || !isSpace(c);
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
    return Candidates[best];
}

} // namespace csv_detail

// Reads records one at a time as views into the text, so a large file is not copied cell by
// cell. A first line "sep=X" names the separator and is not a record; otherwise the separator
// is detected. Records whose cells are all empty are skipped. `Ch` is char16_t for text, char
// for the bytes of a UTF-8 or Latin-1 file.
template<typename Ch>
class BasicCsvReader
{
public:
    using View = std::basic_string_view<Ch>;

    explicit BasicCsvReader(View text) : text_(text)
    {
        if (text.size() >= 5 && text[0] == Ch('s') && text[1] == Ch('e') && text[2] == Ch('p') && text[3] == Ch('=')
            && csv_detail::isCandidate(char16_t(text[4]))
            && (text.size() == 5 || text[5] == Ch('\n') || text[5] == Ch('\r'))) {
            sep_ = text[4];
            pos_ = 5;
            if (pos_ < text.size() && text[pos_] == Ch('\r'))
                ++pos_;
            if (pos_ < text.size() && text[pos_] == Ch('\n'))
                ++pos_;
        } else {
            sep_ = Ch(csv_detail::detectSeparator(text));
        }
    }

    char16_t separator() const { return char16_t(sep_); }
    // Where the record last returned by next() starts in the text.
    size_t recordStart() const { return start_; }

    // The next record; false at the end of the text. The views stay valid until the next call
    // and while the text lives. `List` is a QList or std::vector of View.
    template<typename List>
    bool next(List &cells)
    {
        const size_t n = text_.size();
        while (pos_ < n) {
            cells.clear();
            used_ = 0;
            start_ = pos_;
            bool empty = true;
            while (true) {
                const View c = cell(pos_);
                empty = empty && c.empty();
                cells.push_back(c);
                if (pos_ < n && text_[pos_] == sep_) {
                    ++pos_;
                    continue;
                }
                // The record ends at LF, CRLF or a lone CR, or at the end of the text.
                if (pos_ < n && text_[pos_] == Ch('\r')) {
                    ++pos_;
                    if (pos_ < n && text_[pos_] == Ch('\n'))
                        ++pos_;
                } else if (pos_ < n && text_[pos_] == Ch('\n')) {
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

private:
    size_t plainEnd(size_t from) const
    {
        const size_t n = text_.size();
        const Ch *p = text_.data();
        while (from < n) {
            const Ch c = p[from];
            if (c == sep_ || c == Ch('\n') || c == Ch('\r'))
                break;
            ++from;
        }
        return from;
    }

    View cell(size_t &i)
    {
        const size_t n = text_.size();
        if (i >= n || text_[i] != Ch('"')) {
            const size_t start = i;
            i = plainEnd(i);
            return text_.substr(start, i - start);
        }

        const size_t start = ++i;
        size_t quote = text_.find(Ch('"'), i);
        if (quote == View::npos) {  // unterminated: the rest of the text is the cell
            i = n;
            return text_.substr(start);
        }
        const size_t after = quote + 1;
        const bool clean = after >= n || text_[after] == sep_ || text_[after] == Ch('\n') || text_[after] == Ch('\r');
        if (clean) {
            i = after;
            return text_.substr(start, quote - start);
        }

        // Doubled quotes, or text after the closing quote (kept as written): decode into a buffer.
        if (used_ == unquoted_.size())
            unquoted_.emplace_back();
        std::basic_string<Ch> &out = unquoted_[used_++];
        out.clear();
        out += text_.substr(start, quote - start);
        i = after;
        while (i < n && text_[i] == Ch('"')) {  // a doubled quote inside the quotes
            out += Ch('"');
            ++i;
            quote = text_.find(Ch('"'), i);
            if (quote == View::npos) {
                out += text_.substr(i);
                i = n;
                return out;
            }
            out += text_.substr(i, quote - i);
            i = quote + 1;
        }
        const size_t tail = i;
        i = plainEnd(i);
        out += text_.substr(tail, i - tail);
        return out;
    }

    View text_;
    size_t pos_ = 0;
    size_t start_ = 0;
    Ch sep_{};
    // Cells that had doubled quotes, decoded; reused per record. A deque, so that growing it
    // never moves a string that an earlier cell of the record still points into.
    std::deque<std::basic_string<Ch>> unquoted_;
    size_t used_ = 0;
};

// The reader on text, with Qt's string views.
class CsvReader
{
public:
    explicit CsvReader(QStringView text) : reader_(view(text)) {}

    QChar separator() const { return QChar(reader_.separator()); }
    bool next(QList<QStringView> &cells);

private:
    static std::u16string_view view(QStringView text) { return {text.utf16(), size_t(text.size())}; }

    BasicCsvReader<char16_t> reader_;
    QList<std::u16string_view> raw_;
};

QChar detectCsvSeparator(QStringView text);

struct CsvTable {
    QChar separator;
    QList<QStringList> rows;
};

// The whole text as rows of owned cells (blank records dropped).
CsvTable readCsv(QStringView text);
