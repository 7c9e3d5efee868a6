#pragma once

// Reading a Harvest "Detailed time" CSV export into clean rows. Only reads: the import screen
// previews the result and the store writes it.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <charconv>
#include <initializer_list>
#include <iterator>
#include <optional>

// One accepted time record of the export.
struct HarvestRow {
    QDateTime date;                   // local midnight for a date without time; UTC with a zone
    QString client;                   // trimmed, not empty
    QString project;                  // trimmed, not empty
    QString task;                     // trimmed, may be empty
    QString notes;                    // trimmed, may be empty
    QString currency;                 // ISO code from the row, else the default currency
    int minutes = 0;                  // hours x 60, rounded half away from zero
    std::optional<qint64> rateMinor;  // per hour, minor units of `currency`; absent when not a number
    QString source;                   // "harvest:" + key + "#" + occurrence, unique within the file
    std::optional<QTime> startedAt;   // the "Started At" time of day; absent when the row has none
    bool invoiced = false;            // Harvest has already invoiced this time
    std::optional<bool> billable;     // Harvest's "Billable?"; absent when the file does not say

    friend bool operator==(const HarvestRow &, const HarvestRow &) = default;
};

// A row's date as its file gives it: a calendar day, which starts at local midnight, or an
// instant (an ISO date with a time). A day stays a day until asked for as an instant: turning a
// local time into one asks the system's time zone, the costliest step of a parse.
struct HarvestDate {
    QDate day;     // valid: the start of this day in local time
    QDateTime at;  // otherwise: this instant

    QDateTime dateTime() const { return day.isValid() ? day.startOfDay() : at; }
    // The local calendar day it falls on.
    QDate localDay() const
    {
        return day.isValid() ? day : at.timeSpec() == Qt::LocalTime ? at.date() : at.toLocalTime().date();
    }
};

// The accepted rows of a parse, kept compact: a large export repeats its names, notes, dates and
// currencies on every row, so each row holds ids into one table of distinct texts and its numbers,
// and the import key is written out only when asked for. Reads as a list of HarvestRow.
class HarvestRows
{
public:
    // One row as kept. `occurrence` 0: the key is the text `source` as given; otherwise it is
    // "harvest:" + date|client|project|task|notes|hours texts + "#" + occurrence.
    struct Packed {
        quint32 client = 0, project = 0, task = 0, notes = 0, currency = 0;
        quint32 dateText = 0, hoursText = 0, source = 0;
        qint32 date = 0;          // index into the distinct dates
        qint32 minutes = 0;
        qint32 startedMs = -1;    // since midnight; -1 when the row has none
        qint32 occurrence = 0;
        qint64 rateMinor = 0;
        quint8 flags = 0;         // the bits below
    };
    enum Flag : quint8 { HasRate = 1, Invoiced = 2, BillableKnown = 4, Billable = 8 };

    HarvestRows();
    // Lists of full rows convert, for callers that build rows by hand.
    HarvestRows(const QList<HarvestRow> &rows);
    HarvestRows(std::initializer_list<HarvestRow> rows);

    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    HarvestRow at(qsizetype i) const;
    HarvestRow operator[](qsizetype i) const { return at(i); }
    HarvestRow constFirst() const { return at(0); }
    void append(const HarvestRow &row);
    void clear() { *this = HarvestRows(); }

    // The compact side, for the parser and the store.
    const Packed &packed(qsizetype i) const { return m_rows[i]; }
    const QString &text(quint32 id) const { return m_texts[id]; }
    qsizetype textCount() const { return m_texts.size(); }
    QDateTime date(qsizetype i) const { return m_dates[m_rows[i].date].dateTime(); }
    QDate localDay(qsizetype i) const { return m_dates[m_rows[i].date].localDay(); }
    QString source(qsizetype i) const;
    // The pieces of row `i`'s import key in order, to `text(id)` for a text of the rows and to
    // `literal(QLatin1String)` for the rest: "harvest:", the texts of date, client, project,
    // task, notes and hours with "|" between them, "#" and the occurrence. A row given whole
    // (append) carries its key as one text. The one place the key's form is written: a
    // re-import finds its rows by it.
    template <typename Text, typename Literal>
    void sourcePieces(qsizetype i, Text text, Literal literal) const
    {
        const Packed &p = m_rows[i];
        if (p.occurrence == 0) {
            text(p.source);
            return;
        }
        literal(QLatin1String("harvest:"));
        const quint32 parts[] = {p.dateText, p.client, p.project, p.task, p.notes, p.hoursText};
        for (size_t k = 0; k < std::size(parts); ++k) {
            if (k > 0)
                literal(QLatin1String("|"));
            text(parts[k]);
        }
        char number[12] = {'#'};
        const char *end = std::to_chars(number + 1, number + sizeof number, p.occurrence).ptr;
        literal(QLatin1String(number, qsizetype(end - number)));
    }
    // Adds a text without looking for an equal one; its id is the number of texts before it.
    quint32 addText(const QString &text);
    QList<Packed> &packedRows() { return m_rows; }
    void setDates(QList<HarvestDate> dates) { m_dates = std::move(dates); }

    class const_iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = HarvestRow;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = HarvestRow;
        const_iterator(const HarvestRows *rows, qsizetype i) : m_of(rows), m_i(i) {}
        HarvestRow operator*() const { return m_of->at(m_i); }
        const_iterator &operator++() { ++m_i; return *this; }
        bool operator==(const const_iterator &o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator &o) const { return m_i != o.m_i; }

    private:
        const HarvestRows *m_of;
        qsizetype m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const HarvestRows &a, const HarvestRows &b);

private:
    quint32 intern(const QString &text);

    QList<Packed> m_rows;
    QStringList m_texts;        // id 0 is the empty text
    QList<HarvestDate> m_dates;
    QHash<QString, quint32> m_ids;  // for append(); filled on first use
};

// How dates written with two small numbers and a year (12/01/2015, 01.12.2015) are read.
enum class DateOrder { Auto, MonthFirst, DayFirst };

// Why a data row was not accepted, in the order the rows are checked.
enum class SkipReason { Date, NoHours, Hours, Client, Project, Rate };

struct SkipCount {
    SkipReason reason = SkipReason::Date;
    int count = 0;
    QList<int> lines;  // the first few of the rows' line numbers in the file (the header is line 1)

    friend bool operator==(const SkipCount &, const SkipCount &) = default;
};

// Dates that cannot be given one reading for the whole file: the file is refused.
enum class DateConflict { None, MixedForms, Contradictory };

// The result of one parse.
struct HarvestParse {
    static constexpr int MaxLines = 5;  // line numbers kept per skip reason

    HarvestRows rows;  // accepted rows in file order
    int skipped = 0;         // data rows that were rejected
    QStringList missing;     // absent required columns, in the order date, client, project, hours
    QList<SkipCount> skips;  // `skipped` by reason, in the order of SkipReason, only reasons that occur

    // Day/month dates: the reading used (Auto when the file has none), and whether every such
    // date reads either way, so that the user may switch the reading.
    DateOrder dateOrder = DateOrder::Auto;
    bool dateOrderChoosable = false;
    // When the dates conflict, no row is accepted; `conflictDates` holds two date cells that show
    // the conflict.
    DateConflict dateConflict = DateConflict::None;
    QStringList conflictDates;

    // Sum of the rows' minutes.
    qint64 minutes() const;
    // Distinct client names (exact comparison).
    QSet<QString> clients() const;
    // Distinct (client, project) pairs, each as client + '\0' + project.
    QSet<QString> projects() const;
};

// Parses the whole decoded text of an export. `defaultCurrency` serves rows without a
// recognisable currency code. Bad content is never an error: it shows in `missing`, `skipped`
// and `dateConflict`. `order` asks for a reading of day/month dates; the dates' own evidence wins.
HarvestParse parseHarvestCsv(const QString &text, const QString &defaultCurrency,
                             DateOrder order = DateOrder::Auto);

// The same from the file's bytes, without holding a second, decoded copy of a large file: UTF-8
// read strictly, else Latin-1 (each byte one character); UTF-16 with a byte-order mark as well.
HarvestParse parseHarvestFile(const QByteArray &bytes, const QString &defaultCurrency,
                              DateOrder order = DateOrder::Auto);

// Whether `bytes` are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isStrictUtf8(QByteArrayView bytes);
