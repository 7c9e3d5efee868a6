#include "core/harvest.h"

#include "core/csv.h"
#include "core/decimal.h"
#include "core/harvest_values.h"
#include "core/units.h"

#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <limits>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace harvest_values;

namespace {

const QStringList &requiredColumns()
{
    static const QStringList columns{QStringLiteral("date"), QStringLiteral("client"), QStringLiteral("project"),
                                     QStringLiteral("hours")};
    return columns;
}

enum class Encoding { Utf8, Latin1 };

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

std::string_view asciiTrimmed(std::string_view s)
{
    while (!s.empty() && isAsciiSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isAsciiSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// The file's cells as trimmed texts. Exports repeat their clients, projects, tasks, currencies,
// dates and hours on every row: each distinct cell becomes one shared string, so a large file
// costs one string per distinct text rather than one per cell.
class Texts
{
public:
    explicit Texts(Encoding encoding) : encoding_(encoding) {}

    const QString &get(std::string_view cell)
    {
        cell = asciiTrimmed(cell);
        if (cell.empty())
            return empty_;
        auto it = map_.find(QByteArrayView(cell.data(), qsizetype(cell.size())));
        if (it == map_.end()) {
            QString text = encoding_ == Encoding::Utf8 ? QString::fromUtf8(cell.data(), qsizetype(cell.size()))
                                                       : QString::fromLatin1(cell.data(), qsizetype(cell.size()));
            // Blanks beyond ASCII (a no-break space) are trimmed as well.
            if (uchar(cell.front()) >= 0x80 || uchar(cell.back()) >= 0x80)
                text = text.trimmed();
            const std::string_view kept = keep(cell);
            it = map_.insert(QByteArrayView(kept.data(), qsizetype(kept.size())), std::move(text));
        }
        return *it;
    }

    void setFile(std::string_view file) { file_ = file; }

    // `cell` as a key that outlives the record: a cell decoded from doubled quotes lives in the
    // reader's buffer, which the next record reuses.
    std::string_view keep(std::string_view cell)
    {
        if (cell.empty())
            return {};
        if (cell.data() >= file_.data() && cell.data() + cell.size() <= file_.data() + file_.size())
            return cell;
        owned_.emplace_back(cell);
        return owned_.back();
    }

private:
    Encoding encoding_;
    std::string_view file_;
    QString empty_;
    QHash<QByteArrayView, QString> map_;
    std::deque<std::string> owned_;
};

// One distinct date cell and the ways it can be read.
struct DateCell {
    QString text;
    DateShape shape;
};

struct Column {
    qsizetype date = -1, client = -1, project = -1, hours = -1, currency = -1, rate = -1, task = -1, notes = -1,
              started = -1, billable = -1, invoiced = -1;
};

std::string_view cellAt(const QList<std::string_view> &row, qsizetype column)
{
    if (column < 0 || column >= row.size())
        return {};
    return asciiTrimmed(row[column]);
}

bool allBlank(const QList<std::string_view> &row, Texts &texts)
{
    for (const std::string_view cell : row) {
        const std::string_view t = asciiTrimmed(cell);
        if (!t.empty() && (uchar(t.front()) < 0x80 || !texts.get(t).isEmpty()))
            return false;
    }
    return true;
}

// Line numbers (1-based) of the given offsets into the text, for the preview's "line 4, 9".
QList<int> lineNumbers(std::string_view text, QList<size_t> offsets)
{
    std::sort(offsets.begin(), offsets.end());
    QList<int> lines;
    int line = 1;
    size_t at = 0;
    for (const size_t offset : offsets) {
        for (; at < offset && at < text.size(); ++at) {
            if (text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n')))
                ++line;
        }
        lines.append(line);
    }
    return lines;
}

struct Skips {
    std::array<int, 5> counts{};
    std::array<QList<size_t>, 5> offsets;

    void add(SkipReason reason, size_t offset)
    {
        const auto k = size_t(reason);
        ++counts[k];
        if (offsets[k].size() < HarvestParse::MaxLines)
            offsets[k].append(offset);
    }
};

HarvestParse parseBytes(std::string_view body, Encoding encoding, const QString &defaultCurrency, DateOrder order)
{
    HarvestParse result;
    Texts texts(encoding);
    texts.setFile(body);

    BasicCsvReader<char> reader(body);
    QList<std::string_view> row;
    if (!reader.next(row)) {
        result.missing = requiredColumns();
        return result;
    }
    QStringList header;
    for (const std::string_view cell : row)
        header << texts.get(cell).toLower();
    for (const QString &name : requiredColumns()) {
        if (!header.contains(name))
            result.missing << name;
    }
    if (!result.missing.isEmpty()) {
        while (reader.next(row)) {
            if (!allBlank(row, texts))
                ++result.skipped;
        }
        return result;
    }
    Column col;
    col.date = header.indexOf(QStringLiteral("date"));
    col.client = header.indexOf(QStringLiteral("client"));
    col.project = header.indexOf(QStringLiteral("project"));
    col.hours = header.indexOf(QStringLiteral("hours"));
    col.currency = header.indexOf(QStringLiteral("currency"));
    col.rate = header.indexOf(QStringLiteral("billable rate"));
    col.task = header.indexOf(QStringLiteral("task"));
    col.notes = header.indexOf(QStringLiteral("notes"));
    col.started = header.indexOf(QStringLiteral("started at"));
    col.billable = header.indexOf(QStringLiteral("billable?"));
    col.invoiced = header.indexOf(QStringLiteral("invoiced?"));

    // Rough row count from the text's size, to grow the lists once or twice rather than often.
    const size_t expected = body.size() / 160 + 16;
    result.rows.reserve(qsizetype(expected));
    std::vector<std::pair<int, size_t>> rowDate;  // per accepted row: its date cell, its offset
    rowDate.reserve(expected);
    Skips skips;

    // Occurrences of each key so far. The views point into the rows' own `source` texts, which
    // stay where they are while the row list grows.
    // Qt's open-addressing table: far fewer cache misses than a node per key on 100,000 keys.
    QHash<QStringView, int> occurrences;
    occurrences.reserve(qsizetype(expected));
    QString key;

    std::vector<DateCell> dates;
    std::unordered_map<std::string_view, int> dateIndex;
    std::unordered_map<std::string_view, HoursValue> hoursCache;
    struct Rate {
        std::optional<Decimal> value;
        int digits = -1;  // the minor digits `minor` was scaled to
        std::optional<qint64> minor;
    };
    std::unordered_map<std::string_view, Rate> rateCache;
    std::unordered_map<std::string_view, std::optional<QTime>> timeCache;
    struct Currency {
        QString code;
        int digits = 2;
    };
    std::unordered_map<std::string_view, Currency> currencies;

    while (reader.next(row)) {
        if (allBlank(row, texts))
            continue;
        const size_t offset = reader.recordStart();

        const std::string_view dateCell = cellAt(row, col.date);
        auto d = dateIndex.find(dateCell);
        if (d == dateIndex.end()) {
            const QString &text = texts.get(dateCell);
            dates.push_back({text, dateShape(text)});
            d = dateIndex.emplace(texts.keep(dateCell), int(dates.size() - 1)).first;
        }
        const DateCell &date = dates[size_t(d->second)];
        if (date.shape.form == DateForm::Unreadable) {
            skips.add(SkipReason::Date, offset);
            continue;
        }

        const std::string_view hoursCell = cellAt(row, col.hours);
        auto h = hoursCache.find(hoursCell);
        if (h == hoursCache.end())
            h = hoursCache.emplace(texts.keep(hoursCell), readHours(texts.get(hoursCell))).first;
        if (!h->second.minutes) {
            skips.add(h->second.empty ? SkipReason::NoHours : SkipReason::Hours, offset);
            continue;
        }
        const QString &client = texts.get(cellAt(row, col.client));
        if (client.isEmpty()) {
            skips.add(SkipReason::Client, offset);
            continue;
        }
        const QString &project = texts.get(cellAt(row, col.project));
        if (project.isEmpty()) {
            skips.add(SkipReason::Project, offset);
            continue;
        }

        HarvestRow out;
        out.minutes = *h->second.minutes;
        out.client = client;
        out.project = project;
        out.task = texts.get(cellAt(row, col.task));
        out.notes = texts.get(cellAt(row, col.notes));

        const std::string_view currencyCell = cellAt(row, col.currency);
        auto cur = currencies.find(currencyCell);
        if (cur == currencies.end()) {
            QString code = currencyCode(texts.get(currencyCell));
            if (code.isEmpty())
                code = defaultCurrency;
            const int minor = minorDigits(code);
            cur = currencies.emplace(texts.keep(currencyCell), Currency{code, minor}).first;
        }
        out.currency = cur->second.code;
        const int digits = cur->second.digits;

        const std::string_view rateCell = cellAt(row, col.rate);
        auto r = rateCache.find(rateCell);
        if (r == rateCache.end())
            r = rateCache.emplace(texts.keep(rateCell), Rate{readNumber(texts.get(rateCell), LoneComma::Groups), -1, std::nullopt}).first;
        Rate &rate = r->second;
        if (rate.value && rate.digits != digits) {
            rate.digits = digits;
            rate.minor = rate.value->scaledRound(1, digits);
        }
        out.rateMinor = rate.minor;

        const std::string_view startedCell = cellAt(row, col.started);
        if (!startedCell.empty()) {
            auto t = timeCache.find(startedCell);
            if (t == timeCache.end())
                t = timeCache.emplace(texts.keep(startedCell), readTimeOfDay(texts.get(startedCell))).first;
            out.startedAt = t->second;
        }
        out.invoiced = readYesNo(texts.get(cellAt(row, col.invoiced))).value_or(false);
        if (col.billable >= 0)
            out.billable = readYesNo(texts.get(cellAt(row, col.billable)));

        const QString &hoursText = texts.get(hoursCell);
        key.clear();
        key.append(date.text).append(u'|').append(out.client).append(u'|').append(out.project).append(u'|')
            .append(out.task).append(u'|').append(out.notes).append(u'|').append(hoursText);
        auto occ = occurrences.find(QStringView(key));
        const int occurrence = occ == occurrences.end() ? 1 : *occ + 1;
        const QString n = QString::number(occurrence);
        out.source.reserve(8 + key.size() + 1 + n.size());
        out.source.append(QLatin1String("harvest:")).append(key).append(u'#').append(n);
        if (occ == occurrences.end())
            occurrences.insert(QStringView(out.source).mid(8, key.size()), 1);
        else
            *occ = occurrence;

        rowDate.emplace_back(d->second, offset);
        result.rows.append(std::move(out));
    }

    // One reading of the dates for the whole file.
    std::vector<const DateShape *> shapes;
    shapes.reserve(dates.size());
    for (const DateCell &cell : dates)
        shapes.push_back(&cell.shape);
    const DateReading reading = chooseDateReading(shapes, order);
    result.dateOrder = reading.order;
    result.dateOrderChoosable = reading.choosable;
    result.dateConflict = reading.conflict;
    if (reading.conflict != DateConflict::None) {
        for (const int k : {reading.examples.first, reading.examples.second})
            result.conflictDates << dates[size_t(k)].text;
        result.skipped = std::accumulate(skips.counts.begin(), skips.counts.end(), 0);
        result.rows.clear();
        return result;
    }
    std::vector<std::optional<QDateTime>> resolved(dates.size());
    for (size_t k = 0; k < dates.size(); ++k)
        resolved[k] = dateOf(dates[k].shape, reading.order);

    // Rows whose date does not exist in that reading (02/30/2015) are skipped. Rows of one key
    // share their date cell, so no occurrence number changes.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < result.rows.size(); ++i) {
        const auto &[dateK, offset] = rowDate[size_t(i)];
        const std::optional<QDateTime> &at = resolved[size_t(dateK)];
        if (!at) {
            skips.add(SkipReason::Date, offset);
            continue;
        }
        HarvestRow &r = result.rows[i];
        r.date = *at;
        if (kept != i)
            result.rows[kept] = std::move(r);
        ++kept;
    }
    result.rows.resize(kept);

    for (size_t k = 0; k < skips.counts.size(); ++k) {
        if (skips.counts[k] == 0)
            continue;
        result.skipped += skips.counts[k];
        QList<size_t> offsets = skips.offsets[k];
        std::sort(offsets.begin(), offsets.end());
        if (offsets.size() > HarvestParse::MaxLines)
            offsets.resize(HarvestParse::MaxLines);
        result.skips.append({SkipReason(k), skips.counts[k], lineNumbers(body, offsets)});
    }
    return result;
}

// Strips a byte-order mark: at the start by a view; elsewhere (only the first) by a copy.
std::string_view withoutBom(const QByteArray &bytes, QByteArray &copy)
{
    static constexpr char Bom[] = "\xEF\xBB\xBF";
    const qsizetype at = bytes.indexOf(Bom);
    if (at < 0)
        return {bytes.constData(), size_t(bytes.size())};
    if (at == 0)
        return {bytes.constData() + 3, size_t(bytes.size() - 3)};
    copy = bytes;
    copy.remove(at, 3);
    return {copy.constData(), size_t(copy.size())};
}

} // namespace

qint64 HarvestParse::minutes() const
{
    qint64 sum = 0;
    for (const HarvestRow &row : rows)
        sum += row.minutes;
    return sum;
}

QSet<QString> HarvestParse::clients() const
{
    QSet<QString> names;
    for (const HarvestRow &row : rows)
        names.insert(row.client);
    return names;
}

QSet<QString> HarvestParse::projects() const
{
    QSet<QString> pairs;
    for (const HarvestRow &row : rows)
        pairs.insert(row.client + QChar(u'\0') + row.project);
    return pairs;
}

bool isStrictUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time.
        while (i + 8 <= n) {
            quint64 chunk;
            memcpy(&chunk, p + i, 8);
            if (chunk & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const uchar c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        uint min = 0;
        uint cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1, min = 0x80, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2, min = 0x800, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

HarvestParse parseHarvestCsv(const QString &text, const QString &defaultCurrency, DateOrder order)
{
    return parseHarvestFile(text.toUtf8(), defaultCurrency, order);
}

HarvestParse parseHarvestFile(const QByteArray &bytes, const QString &defaultCurrency, DateOrder order)
{
    // UTF-16 (a spreadsheet's "Unicode text") announces itself with its byte-order mark.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QByteArray utf8 = QString(decoder(bytes)).toUtf8();
        QByteArray copy;
        return parseBytes(withoutBom(utf8, copy), Encoding::Utf8, defaultCurrency, order);
    }
    if (isStrictUtf8(bytes)) {
        QByteArray copy;
        return parseBytes(withoutBom(bytes, copy), Encoding::Utf8, defaultCurrency, order);
    }
    return parseBytes({bytes.constData(), size_t(bytes.size())}, Encoding::Latin1, defaultCurrency, order);
}
