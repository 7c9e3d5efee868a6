#pragma once

// A small RFC 4180 reader for exported spreadsheets: quoted fields may hold separators, line
// breaks (LF, CRLF or CR) and doubled quotes. Cells stay text; nothing is converted.

#include <QChar>
#include <QList>
#include <QStringList>
#include <QStringView>

struct CsvTable {
    QChar separator;
    QList<QStringList> rows;  // rows whose cells are all empty are dropped
};

// The separator among comma, semicolon, tab and bar that the first record uses most (outside
// quotes); comma when none occurs or on a tie with comma.
QChar detectCsvSeparator(QStringView text);

// Reads the whole text. A first line "sep=X" names the separator and is not a row; otherwise
// the separator is detected.
CsvTable readCsv(QStringView text);
