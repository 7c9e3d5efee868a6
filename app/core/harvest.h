#pragma once

// Reading a Harvest "Detailed time" CSV export into clean rows. Only reads: the import screen
// previews the result and the store writes it.

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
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

    friend bool operator==(const HarvestRow &, const HarvestRow &) = default;
};

// The result of one parse.
struct HarvestParse {
    QList<HarvestRow> rows;  // accepted rows in file order
    int skipped = 0;         // data rows that were rejected
    QStringList missing;     // absent required columns, in the order date, client, project, hours

    // Sum of the rows' minutes.
    qint64 minutes() const;
    // Distinct client names (exact comparison).
    QSet<QString> clients() const;
    // Distinct (client, project) pairs, each as client + '\0' + project.
    QSet<QString> projects() const;
};

// Parses the whole decoded text of an export. `defaultCurrency` serves rows without a
// recognisable currency code. Bad content is never an error: it shows in `missing` and `skipped`.
HarvestParse parseHarvestCsv(const QString &text, const QString &defaultCurrency);
