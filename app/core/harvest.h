#pragma once

// Reading a Harvest "Detailed time" CSV export into clean rows. Only reads: the import screen
// previews the result and the store writes it.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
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

// How dates written with two small numbers and a year (12/01/2015, 01.12.2015) are read.
enum class DateOrder { Auto, MonthFirst, DayFirst };

// Why a data row was not accepted, in the order the rows are checked.
enum class SkipReason { Date, NoHours, Hours, Client, Project };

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

    QList<HarvestRow> rows;  // accepted rows in file order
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
