#pragma once

// A small RFC 4180 reader for exported spreadsheets: quoted fields may hold separators, line
// breaks (LF, CRLF or CR) and doubled quotes. Cells stay text; nothing is converted.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The separator among comma, semicolon, tab and bar that the first non-blank record uses most
// (outside quotes); comma when none occurs or on a tie with comma.
QChar detectCsvSeparator(QStringView text);

// Reads records one at a time as views into the text, so a large file is not copied cell by
// cell. A first line "sep=X" names the separator and is not a record; otherwise the separator
// is detected. Records whose cells are all empty are skipped.
class CsvReader
{
public:
    explicit CsvReader(QStringView text);

    QChar separator() const { return sep_; }
    // The next record; false at the end of the text. The views stay valid until the next call
    // and while the text lives.
    bool next(QList<QStringView> &cells);

private:
    QStringView cell(qsizetype &i);

    QStringView text_;
    qsizetype pos_ = 0;
    QChar sep_;
    QList<QString> unquoted_;  // cells that had doubled quotes, decoded; reused per record
    qsizetype used_ = 0;
};

struct CsvTable {
    QChar separator;
    QList<QStringList> rows;
};

// The whole text as rows of owned cells (blank records dropped).
CsvTable readCsv(QStringView text);
