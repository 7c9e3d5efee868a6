#pragma once

// Every finished time entry as a CSV file with the column names of a Harvest "Detailed time"
// export, so that a spreadsheet reads it and the Harvest import reads it back: UTF-8 with a byte
// order mark (spreadsheets need it to see UTF-8), a header row, RFC 4180 quoting, CRLF records.

#include "core/records.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace timeexport {

// The header row's cells, in order.
const QStringList &columns();

// "hourwell-time-2024-03-12.csv": the proposed file name for an export made on `day`.
QString fileName(const QDate &day);

// The whole file: BOM, header row and one record per row. `progress`, when given, is called
// with the number of rows written so far every few thousand rows.
QByteArray csv(const QList<ExportRow> &rows, const std::function<void(qsizetype)> &progress = {});

// Writes csv(rows) to `path`, replacing the file only once it is complete. Throws
// std::runtime_error with the reason when the file cannot be written.
void write(const QList<ExportRow> &rows, const QString &path,
           const std::function<void(qsizetype)> &progress = {});

}  // namespace timeexport
