#include "core/harvest.h"

#include "core/csv.h"
#include "core/decimal.h"
#include "core/harvest_values.h"
#include "core/units.h"

#include <QHash>
#include <QtGlobal>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <deque>
#include <limits>
#include <numeric>
#include <string_view>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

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

Q_ALWAYS_INLINE std::string_view asciiTrimmed(std::string_view s)
{
    while (!s.empty() && isAsciiSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isAsciiSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Asks for huge pages for a large buffer that is about to be filled: a 100,000-row parse fills
// megabytes of rows, and a fault per 4 KiB page costs more than the filling.
void adviseHugePages(const void *data, size_t bytes)
{
#ifdef Q_OS_LINUX
    constexpr uintptr_t HugePage = 2 << 20;
    const auto begin = (reinterpret_cast<uintptr_t>(data) + HugePage - 1) & ~(HugePage - 1);
    const auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(HugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

// Hashing of short cells for the tables below: a multiply-xor over eight bytes at a time, far
// cheaper than a general-purpose hash on the handful of bytes a cell holds.
Q_ALWAYS_INLINE quint64 hashBytes(const char *p, size_t n)
{
    constexpr quint64 K = 0x9E3779B97F4A7C15ull;
    quint64 h = quint64(n) * K;
    while (n >= 8) {
        quint64 w;
        memcpy(&w, p, 8);
        h = (h ^ w) * K;
        h ^= h >> 32;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        quint64 w = 0;
        memcpy(&w, p, n);
        h = (h ^ w) * K;
        h ^= h >> 32;
    }
    return h ^ (h >> 29);
}

// Whether two cells hold the same bytes. Cells are short: two overlapping loads compare them
// without a call to memcmp, which costs more than the comparison on a few bytes.
Q_ALWAYS_INLINE bool sameBytes(std::string_view a, std::string_view b)
{
    const size_t n = a.size();
    if (n != b.size())
        return false;
    const char *p = a.data(), *q = b.data();
    if (n >= 8 && n <= 16) {
        quint64 x1, x2, y1, y2;
        memcpy(&x1, p, 8), memcpy(&x2, p + n - 8, 8);
        memcpy(&y1, q, 8), memcpy(&y2, q + n - 8, 8);
        return ((x1 ^ y1) | (x2 ^ y2)) == 0;
    }
    if (n >= 4 && n < 8) {
        quint32 x1, x2, y1, y2;
        memcpy(&x1, p, 4), memcpy(&x2, p + n - 4, 4);
        memcpy(&y1, q, 4), memcpy(&y2, q + n - 4, 4);
        return ((x1 ^ y1) | (x2 ^ y2)) == 0;
    }
    if (n < 4) {
        for (size_t i = 0; i < n; ++i) {
            if (p[i] != q[i])
                return false;
        }
        return true;
    }
    return memcmp(p, q, n) == 0;
}

// An open-addressing index from hashes to the positions of items kept elsewhere. Flat slots of
// eight bytes: on 100,000 keys far fewer cache misses than a node per key.
class FlatIndex
{
public:
    explicit FlatIndex(size_t expected)
    {
        size_t capacity = 64;
        while (capacity < expected * 2)
            capacity *= 2;
        slots_.assign(capacity, Slot{});
    }

    // The item whose hash is `hash` and for which `same(item)` holds; -1 when none, and then
    // insert() puts a new item where the search ended.
    template<typename Same>
    qint64 find(quint64 hash, Same &&same)
    {
        const auto tag = quint32(hash >> 32);
        const size_t mask = slots_.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
            const Slot &s = slots_[i];
            if (s.item == 0) {
                free_ = i;
                return -1;
            }
            if (s.tag == tag && same(s.item - 1))
                return s.item - 1;
        }
    }

    void insert(quint64 hash, quint32 item)
    {
        slots_[free_] = {quint32(hash >> 32), item + 1, quint32(hash)};
        if (++used_ * 2 > slots_.size())
            grow();
    }

private:
    struct Slot {
        quint32 tag = 0;   // the hash's high half
        quint32 item = 0;  // position + 1; 0 for a free slot
        quint32 low = 0;   // the hash's low half, to place the item again on growing
    };

    void grow()
    {
        std::vector<Slot> old(slots_.size() * 2, Slot{});
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot &s : old) {
            if (s.item == 0)
                continue;
            const quint64 hash = (quint64(s.tag) << 32) | s.low;
            size_t i = size_t(hash) & mask;
            while (slots_[i].item != 0)
                i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
    size_t free_ = 0;
};

// One distinct date cell and the ways it can be read.
struct DateCell {
    QString text;
    DateShape shape;
};

// What a cell says when read in one of the columns that are read as values. Exports repeat
// these cells on every row, so each distinct cell is read once.
struct Reading {
    int date = -1;  // index into the distinct dates; -1 until read as a date
    std::optional<HoursValue> hours;
    bool rateRead = false;
    bool rateUnreadable = false;
    std::optional<Decimal> rate;
    int rateDigits = -1;  // the minor digits `rateMinor` was scaled to
    std::optional<qint64> rateMinor;
    bool currencyRead = false;
    QString currency;
    int currencyDigits = 2;
    quint32 currencyId = 0;  // the code's id among the rows' texts
    bool timeRead = false;
    std::optional<QTime> time;
    bool yesNoRead = false;
    std::optional<bool> yesNo;
};

// A cell's text as the store may keep it: without NUL characters (which would cut a name short
// wherever it is handed on as C text) and without the apostrophe a spreadsheet-safe export puts
// before a text that starts like a formula (exactly that one).
QString storable(QString text)
{
    if (text.contains(QChar(u'\0')))
        text.remove(QChar(u'\0'));
    if (text.startsWith(u'\'') && formulaLike(text))
        text.remove(0, 1);
    return text;
}

// The file's distinct cells. Each distinct cell (trimmed, as bytes) is decoded once into one
// shared string, so a large file costs one string per distinct text rather than one per cell.
// Cells whose texts are equal share an id, which stands for the text in the rows' keys.
class Cells
{
public:
    static constexpr quint32 Empty = 0;  // the empty cell, always present

    // New distinct texts are added to `texts`, under the ids that get() hands out.
    Cells(std::string_view file, Encoding encoding, HarvestRows &texts)
        : file_(file), encoding_(encoding), texts_(texts), index_(256)
    {
        cells_.reserve(1024);
        cells_.push_back(Cell{});
    }

    // The cell for the bytes `raw`, trimmed of ASCII blanks.
    quint32 get(std::string_view raw)
    {
        const std::string_view cell = asciiTrimmed(raw);
        if (cell.empty())
            return Empty;
        const quint64 hash = hashBytes(cell.data(), cell.size());
        const qint64 found = index_.find(hash, [&](quint32 k) { return sameBytes(cells_[k].bytes, cell); });
        if (found >= 0)
            return quint32(found);
        return add(cell, hash);
    }

    // The cells a column held lately, by a quick key of their bytes: an export repeats a
    // column's few values down its rows, and one multiply and a comparison find them for far
    // less than a full hash and a search of all the file's cells.
    struct Recent {
        std::array<quint32, 64> cells{};  // Empty: none yet
    };

    // The same, first looking among the cells the column held lately.
    quint32 get(std::string_view raw, Recent &recent)
    {
        const std::string_view cell = asciiTrimmed(raw);
        const size_t n = cell.size();
        if (n == 0)
            return Empty;
        const char *p = cell.data();
        quint64 w;
        if (n >= 8) {
            quint64 tail;
            memcpy(&w, p, 8), memcpy(&tail, p + n - 8, 8);
            w ^= (tail << 7) | (tail >> 57);
        } else if (n >= 4) {
            quint32 head, tail;
            memcpy(&head, p, 4), memcpy(&tail, p + n - 4, 4);
            w = head | (quint64(tail) << 32);
        } else {
            w = quint64(uchar(p[0])) | (quint64(uchar(p[n / 2])) << 8) | (quint64(uchar(p[n - 1])) << 16);
        }
        quint32 &slot = recent.cells[size_t(((w ^ n) * 0x9E3779B97F4A7C15ull) >> 58)];
        if (slot != Empty && sameBytes(cells_[slot].bytes, cell))
            return slot;
        return slot = get(cell);
    }

    // Good until the next get(), which may add a cell.
    const QString &text(quint32 k) const { return cells_[k].text; }
    // A text that no cell holds as written (a currency code read from a cell), under an id of its own.
    quint32 addText(const QString &text)
    {
        texts_.addText(text);
        return quint32(nextId_++);
    }
    int id(quint32 k) const { return cells_[k].id; }
    bool hasBar(quint32 k) const { return cells_[k].bar; }
    std::string_view bytes(quint32 k) const { return cells_[k].bytes; }

    Reading &reading(quint32 k)
    {
        Cell &c = cells_[k];
        if (c.reading < 0) {
            c.reading = int(readings_.size());
            readings_.emplace_back();
        }
        return readings_[size_t(c.reading)];
    }

private:
    struct Cell {
        std::string_view bytes;
        QString text;
        int id = 0;
        int reading = -1;
        bool bar = false;
    };

    quint32 add(std::string_view cell, quint64 hash)
    {
        const QString decoded = encoding_ == Encoding::Utf8
                                    ? QString::fromUtf8(cell.data(), qsizetype(cell.size()))
                                    : QString::fromLatin1(cell.data(), qsizetype(cell.size()));
        Cell c;
        c.bytes = keep(cell);
        c.bar = cell.find('|') != std::string_view::npos;
        c.id = nextId_;
        // Blanks beyond ASCII (a no-break space) are trimmed as well; the trimmed text is the
        // same text as the cell written without them, and takes that cell's id.
        if (uchar(cell.front()) >= 0x80 || uchar(cell.back()) >= 0x80) {
            const QString trimmed = decoded.trimmed();
            if (trimmed.size() != decoded.size()) {
                const QByteArray plain = encoding_ == Encoding::Utf8 ? trimmed.toUtf8() : trimmed.toLatin1();
                const quint32 same = get({plain.constData(), size_t(plain.size())});
                c.text = cells_[same].text;
                c.id = cells_[same].id;
            } else {
                c.text = decoded;
            }
        } else {
            c.text = decoded;
        }
        if (c.id == nextId_) {
            c.text = storable(std::move(c.text));
            ++nextId_;
            texts_.addText(c.text);
        }
        const auto k = quint32(cells_.size());
        cells_.push_back(std::move(c));
        // The recursive get() above may have moved the search's end: search again.
        index_.find(hash, [](quint32) { return false; });
        index_.insert(hash, k);
        return k;
    }

    // `cell` as a key that outlives the record: a cell decoded from doubled quotes lives in the
    // reader's buffer, which the next record reuses.
    std::string_view keep(std::string_view cell)
    {
        if (cell.data() >= file_.data() && cell.data() + cell.size() <= file_.data() + file_.size())
            return cell;
        owned_.emplace_back(cell);
        return owned_.back();
    }

    std::string_view file_;
    Encoding encoding_;
    HarvestRows &texts_;
    FlatIndex index_;
    std::vector<Cell> cells_;  // texts handed out are good until the next get()
    std::deque<Reading> readings_;
    std::deque<std::string> owned_;
    int nextId_ = 1;  // 0 is the empty text's
};

struct Column {
    qsizetype date = -1, client = -1, project = -1, hours = -1, currency = -1, rate = -1, task = -1, notes = -1,
              started = -1, billable = -1, invoiced = -1;
};

// The cells each column held lately.
struct LastCells {
    Cells::Recent date, client, project, hours, currency, rate, task, notes, started, billable, invoiced;
};

using Record = std::vector<std::string_view>;

Q_ALWAYS_INLINE std::string_view cellAt(const Record &row, qsizetype column)
{
    if (column < 0 || size_t(column) >= row.size())
        return {};
    return row[size_t(column)];
}

bool allBlank(const Record &row, Cells &cells)
{
    for (const std::string_view cell : row) {
        const std::string_view t = asciiTrimmed(cell);
        if (!t.empty() && (uchar(t.front()) < 0x80 || !cells.text(cells.get(t)).isEmpty()))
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
    std::array<int, 6> counts{};
    std::array<QList<size_t>, 6> offsets;

    void add(SkipReason reason, size_t offset)
    {
        const auto k = size_t(reason);
        ++counts[k];
        if (offsets[k].size() < HarvestParse::MaxLines)
            offsets[k].append(offset);
    }
};

// Numbers the rows that repeat a key (date, client, project, task, notes, hours): the first is
// #1, the next #2, and so on. The key is written with bars between its texts; as long as no text
// holds a bar, it is the same key exactly when the texts' ids are, and ids are quicker to hash
// and compare than the written key. Rows of one key share their date, so each date has a small
// table of its own: an export lists its days one after the other, and the day at hand stays in
// the cache, where one table for 100,000 keys would cost a cache miss per row.
class Occurrences
{
public:
    static constexpr int IdBits = 21;  // ids up to two million distinct texts pack into the key
    static constexpr int NameBits = 20;  // client and project, beside the count
    static constexpr int MaxCount = (1 << 23) - 1;

    // The occurrence of the key of the date `date` (an index) and the ids of client, project,
    // task, notes and hours; 0 when an id is too large to pack, -1 after MaxCount occurrences.
    int next(int date, const std::array<int, 5> &ids)
    {
        for (size_t k = 0; k < ids.size(); ++k) {
            if (ids[k] >= (1 << (k < 2 ? NameBits : IdBits)))
                return 0;
        }
        // hi: client and project (never 0: a client is never empty) and the count above them.
        const quint64 hi = (quint64(ids[0]) << NameBits) | quint64(ids[1]);
        const quint64 lo = (((quint64(ids[2]) << IdBits) | quint64(ids[3])) << IdBits) | quint64(ids[4]);
        if (size_t(date) >= tables_.size())
            tables_.resize(size_t(date) + 1);
        Table &t = tables_[size_t(date)];
        if (t.capacity == 0)
            t.entries = take(t.capacity = 16);
        const size_t mask = t.capacity - 1;
        size_t i = hashOf(hi, lo) & mask;
        for (;; i = (i + 1) & mask) {
            Slot &s = t.entries[i];
            if ((s.hi & KeyMask) == hi && s.lo == lo) {
                if ((s.hi >> CountShift) == MaxCount)
                    return -1;
                s.hi += CountOne;
                return int(s.hi >> CountShift);
            }
            if (s.hi == 0)
                break;
        }
        t.entries[i] = {hi | CountOne, lo};
        if (++t.used * 2 > t.capacity)
            grow(t);
        return 1;
    }

    // The same for a key written out, for texts that hold bars or ids too large to pack.
    int next(const QString &written) { return ++written_[written]; }

private:
    static constexpr int CountShift = 2 * NameBits;
    static constexpr quint64 CountOne = quint64(1) << CountShift;
    static constexpr quint64 KeyMask = CountOne - 1;

    struct Slot {
        quint64 hi = 0, lo = 0;  // hi == 0: a free slot
    };
    struct Table {
        Slot *entries = nullptr;  // in one of the blocks below
        quint32 capacity = 0;
        quint32 used = 0;
    };

    // `n` free slots. The tables of some thousand days take their slots from a few large zeroed
    // blocks instead of an allocation each, which costs far fewer page faults and mallocs.
    Slot *take(size_t n)
    {
        if (left_ < n) {
            const size_t size = std::max(n, BlockSlots);
            void *block = calloc(size, sizeof(Slot));  // zeroed lazily by the system
            if (!block)
                throw std::bad_alloc();
            adviseHugePages(block, size * sizeof(Slot));
            blocks_.emplace_back(static_cast<Slot *>(block));
            next_ = static_cast<Slot *>(block);
            left_ = size;
        }
        Slot *s = next_;
        next_ += n;
        left_ -= n;
        return s;
    }

    static size_t hashOf(quint64 hi, quint64 lo)
    {
        quint64 h = (hi ^ (lo * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full;
        return size_t(h ^ (h >> 31));
    }

    void grow(Table &t)
    {
        Slot *const old = t.entries;
        const quint32 oldCapacity = t.capacity;
        t.entries = take(t.capacity *= 2);
        const size_t mask = t.capacity - 1;
        for (quint32 k = 0; k < oldCapacity; ++k) {
            const Slot &s = old[k];
            if (s.hi == 0)
                continue;
            size_t i = hashOf(s.hi & KeyMask, s.lo) & mask;
            while (t.entries[i].hi != 0)
                i = (i + 1) & mask;
            t.entries[i] = s;
        }
    }

    struct Free {
        void operator()(Slot *p) const { free(p); }
    };
    static constexpr size_t BlockSlots = size_t(1) << 18;  // 4 MiB

    std::vector<Table> tables_;
    std::vector<std::unique_ptr<Slot, Free>> blocks_;
    Slot *next_ = nullptr;
    size_t left_ = 0;
    QHash<QString, int> written_;
};

HarvestParse parseBytes(std::string_view body, Encoding encoding, const QString &defaultCurrency, DateOrder order)
{
    HarvestParse result;
    Cells cells(body, encoding, result.rows);

    BasicCsvReader<char> reader(body);
    std::vector<std::string_view> row;
    if (!reader.next(row)) {
        result.missing = requiredColumns();
        return result;
    }
    QStringList header;
    for (const std::string_view cell : row)
        header << cells.text(cells.get(cell)).toLower();
    for (const QString &name : requiredColumns()) {
        if (!header.contains(name))
            result.missing << name;
    }
    if (!result.missing.isEmpty()) {
        while (reader.next(row)) {
            if (!allBlank(row, cells))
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
    QList<HarvestRows::Packed> &rows = result.rows.packedRows();
    rows.reserve(qsizetype(expected));
    adviseHugePages(rows.constData(), expected * sizeof(HarvestRows::Packed));
    std::vector<size_t> rowOffset;  // per accepted row: where it starts in the text
    rowOffset.reserve(expected);
    Skips skips;
    Occurrences occurrences;

    std::vector<DateCell> dates;
    LastCells last;

    while (reader.next(row)) {
        if (allBlank(row, cells))
            continue;
        const size_t offset = reader.recordStart();

        const quint32 dateCell = cells.get(cellAt(row, col.date), last.date);
        Reading &dateReading = cells.reading(dateCell);
        if (dateReading.date < 0) {
            const QString &text = cells.text(dateCell);
            dates.push_back({text, dateShape(text)});
            dateReading.date = int(dates.size() - 1);
        }
        const int dateK = dateReading.date;
        if (dates[size_t(dateK)].shape.form == DateForm::Unreadable) {
            skips.add(SkipReason::Date, offset);
            continue;
        }

        const quint32 hoursCell = cells.get(cellAt(row, col.hours), last.hours);
        Reading &hours = cells.reading(hoursCell);
        if (!hours.hours)
            hours.hours = readHours(cells.text(hoursCell));
        if (!hours.hours->minutes) {
            skips.add(hours.hours->empty ? SkipReason::NoHours : SkipReason::Hours, offset);
            continue;
        }
        const quint32 client = cells.get(cellAt(row, col.client), last.client);
        if (cells.text(client).isEmpty()) {
            skips.add(SkipReason::Client, offset);
            continue;
        }
        const quint32 project = cells.get(cellAt(row, col.project), last.project);
        if (cells.text(project).isEmpty()) {
            skips.add(SkipReason::Project, offset);
            continue;
        }
        const quint32 task = cells.get(cellAt(row, col.task), last.task);
        const quint32 notes = cells.get(cellAt(row, col.notes), last.notes);

        const quint32 currencyCell = cells.get(cellAt(row, col.currency), last.currency);
        Reading &currency = cells.reading(currencyCell);
        if (!currency.currencyRead) {
            currency.currencyRead = true;
            currency.currency = currencyCode(cells.text(currencyCell));
            if (currency.currency.isEmpty())
                currency.currency = defaultCurrency;
            currency.currencyDigits = minorDigits(currency.currency);
            currency.currencyId = cells.addText(currency.currency);
        }
        const int digits = currency.currencyDigits;

        // A rate that is written but cannot be read, or lies beyond what a rate may be, skips the
        // row: taken as no rate, it would bill the project's time at 0.
        const quint32 rateCell = cells.get(cellAt(row, col.rate), last.rate);
        Reading &rate = cells.reading(rateCell);
        if (!rate.rateRead) {
            rate.rateRead = true;
            rate.rate = readNumber(cells.text(rateCell), LoneComma::Groups);
            rate.rateUnreadable = !rate.rate && !cells.text(rateCell).isEmpty();
        }
        if (rate.rate && rate.rateDigits != digits) {
            rate.rateDigits = digits;
            rate.rateMinor = rate.rate->scaledRound(1, digits);
        }
        if (rate.rateUnreadable
            || (rate.rate && (!rate.rateMinor || qAbs(*rate.rateMinor) > maxTypedMoney(currency.currency)))) {
            skips.add(SkipReason::Rate, offset);
            continue;
        }

        HarvestRows::Packed &out = rows.emplaceBack();
        out.currency = currency.currencyId;
        out.minutes = *hours.hours->minutes;
        out.client = quint32(cells.id(client));
        out.project = quint32(cells.id(project));
        out.task = quint32(cells.id(task));
        out.notes = quint32(cells.id(notes));
        out.dateText = quint32(cells.id(dateCell));
        out.hoursText = quint32(cells.id(hoursCell));
        out.date = dateK;

        if (rate.rateMinor) {
            out.rateMinor = *rate.rateMinor;
            out.flags |= HarvestRows::HasRate;
        }

        const std::string_view startedRaw = asciiTrimmed(cellAt(row, col.started));
        if (!startedRaw.empty()) {
            const quint32 startedCell = cells.get(startedRaw, last.started);
            Reading &started = cells.reading(startedCell);
            if (!started.timeRead) {
                started.timeRead = true;
                started.time = readTimeOfDay(cells.text(startedCell));
            }
            if (started.time)
                out.startedMs = started.time->msecsSinceStartOfDay();
        }
        const auto yesNo = [&](qsizetype column, Cells::Recent &lastCell) {
            const quint32 cell = cells.get(cellAt(row, column), lastCell);
            Reading &r = cells.reading(cell);
            if (!r.yesNoRead) {
                r.yesNoRead = true;
                r.yesNo = readYesNo(cells.text(cell));
            }
            return r.yesNo;
        };
        if (yesNo(col.invoiced, last.invoiced).value_or(false))
            out.flags |= HarvestRows::Invoiced;
        if (col.billable >= 0) {
            if (const std::optional<bool> billable = yesNo(col.billable, last.billable)) {
                out.flags |= HarvestRows::BillableKnown;
                if (*billable)
                    out.flags |= HarvestRows::Billable;
            }
        }

        const std::array<quint32, 6> key{dateCell, client, project, task, notes, hoursCell};
        int occurrence = 0;
        if (std::none_of(key.begin(), key.end(), [&](quint32 k) { return cells.hasBar(k); })) {
            std::array<int, 5> ids;
            for (size_t k = 0; k < ids.size(); ++k)
                ids[k] = cells.id(key[k + 1]);
            occurrence = occurrences.next(dateK, ids);
        }
        if (occurrence <= 0) {
            QString written;
            for (const quint32 k : key)
                written.append(cells.text(k)).append(u'|');
            occurrence = occurrences.next(written) + (occurrence < 0 ? Occurrences::MaxCount : 0);
        }
        out.occurrence = occurrence;

        rowOffset.push_back(offset);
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
    QList<HarvestDate> resolved(qsizetype(dates.size()));
    std::vector<bool> exists(dates.size());
    for (size_t k = 0; k < dates.size(); ++k) {
        if (const std::optional<HarvestDate> at = dateOf(dates[k].shape, reading.order)) {
            resolved[qsizetype(k)] = *at;
            exists[k] = true;
        }
    }
    result.rows.setDates(std::move(resolved));

    // Rows whose date does not exist in that reading (02/30/2015) are skipped. Rows of one key
    // share their date cell, so no occurrence number changes.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!exists[size_t(rows[i].date)]) {
            skips.add(SkipReason::Date, rowOffset[size_t(i)]);
            continue;
        }
        if (kept != i)
            rows[kept] = rows[i];
        ++kept;
    }
    rows.resize(kept);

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
    const std::string_view all(bytes.constData(), size_t(bytes.size()));
    // memchr on the mark's first byte, which plain text never holds, finds it much faster than a
    // search for all three bytes.
    qsizetype at = -1;
    for (const char *p = all.data(), *end = all.data() + all.size();
         (p = static_cast<const char *>(memchr(p, Bom[0], size_t(end - p)))) != nullptr; ++p) {
        if (std::string_view(p, size_t(end - p)).substr(0, 3) == std::string_view(Bom, 3)) {
            at = p - all.data();
            break;
        }
    }
    if (at < 0)
        return all;
    if (at == 0)
        return {bytes.constData() + 3, size_t(bytes.size() - 3)};
    copy = bytes;
    copy.remove(at, 3);
    return {copy.constData(), size_t(copy.size())};
}

} // namespace

HarvestRows::HarvestRows() : m_texts{QString()} {}

HarvestRows::HarvestRows(const QList<HarvestRow> &rows) : HarvestRows()
{
    m_rows.reserve(rows.size());
    for (const HarvestRow &row : rows)
        append(row);
}

HarvestRows::HarvestRows(std::initializer_list<HarvestRow> rows) : HarvestRows()
{
    for (const HarvestRow &row : rows)
        append(row);
}

quint32 HarvestRows::addText(const QString &text)
{
    const auto id = quint32(m_texts.size());
    m_texts.append(text);
    if (!m_ids.isEmpty() && !m_ids.contains(text))
        m_ids.insert(text, id);
    return id;
}

quint32 HarvestRows::intern(const QString &text)
{
    if (m_ids.isEmpty()) {
        for (qsizetype k = m_texts.size() - 1; k >= 0; --k)  // the first of equal texts wins
            m_ids.insert(m_texts[k], quint32(k));
    }
    const auto found = m_ids.constFind(text);
    return found != m_ids.constEnd() ? *found : addText(text);
}

void HarvestRows::append(const HarvestRow &row)
{
    Packed p;
    p.client = intern(row.client);
    p.project = intern(row.project);
    p.task = intern(row.task);
    p.notes = intern(row.notes);
    p.currency = intern(row.currency);
    p.source = intern(row.source);
    p.minutes = row.minutes;
    p.startedMs = row.startedAt ? row.startedAt->msecsSinceStartOfDay() : -1;
    if (row.rateMinor) {
        p.rateMinor = *row.rateMinor;
        p.flags |= HasRate;
    }
    if (row.invoiced)
        p.flags |= Invoiced;
    if (row.billable)
        p.flags |= BillableKnown | (*row.billable ? Billable : 0);
    // Rows of one day follow each other: only a date unlike the last one is added.
    if (m_dates.isEmpty() || m_dates.constLast().at != row.date || m_dates.constLast().at.timeSpec() != row.date.timeSpec())
        m_dates.append(HarvestDate{QDate(), row.date});
    p.date = qint32(m_dates.size() - 1);
    m_rows.append(p);
}

QString HarvestRows::source(qsizetype i) const
{
    QString s;
    sourcePieces(i, [&](quint32 id) { s += m_texts[id]; }, [&](QLatin1String piece) { s += piece; });
    return s;
}

HarvestRow HarvestRows::at(qsizetype i) const
{
    const Packed &p = m_rows[i];
    HarvestRow r;
    r.date = m_dates[p.date].dateTime();
    r.client = m_texts[p.client];
    r.project = m_texts[p.project];
    r.task = m_texts[p.task];
    r.notes = m_texts[p.notes];
    r.currency = m_texts[p.currency];
    r.minutes = p.minutes;
    if (p.flags & HasRate)
        r.rateMinor = p.rateMinor;
    r.source = source(i);
    if (p.startedMs >= 0)
        r.startedAt = QTime::fromMSecsSinceStartOfDay(p.startedMs);
    r.invoiced = p.flags & Invoiced;
    if (p.flags & BillableKnown)
        r.billable = bool(p.flags & Billable);
    return r;
}

bool operator==(const HarvestRows &a, const HarvestRows &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

qint64 HarvestParse::minutes() const
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < rows.size(); ++i)
        sum += rows.packed(i).minutes;
    return sum;
}

QSet<QString> HarvestParse::clients() const
{
    QSet<QString> names;
    for (qsizetype i = 0; i < rows.size(); ++i)
        names.insert(rows.text(rows.packed(i).client));
    return names;
}

QSet<QString> HarvestParse::projects() const
{
    QSet<QString> pairs;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const HarvestRows::Packed &p = rows.packed(i);
        pairs.insert(rows.text(p.client) + QChar(u'\0') + rows.text(p.project));
    }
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
