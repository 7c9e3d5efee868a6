/*
 * Wraps the template reader for Qt strings: CsvReader hands out views record by record, and
 * readCsv() collects them into a table that owns its text.
 */
#include "core/csv.h"

QChar detectCsvSeparator(QStringView text)
{
    return QChar(csv_detail::detectSeparator(std::u16string_view(text.utf16(), size_t(text.size()))));
}

bool CsvReader::next(QList<QStringView> &cells)
{
    cells.clear();
    if (!reader_.next(raw_))
        return false;
    cells.reserve(raw_.size());
    for (const std::u16string_view c : raw_)
        cells.append(QStringView(c.data(), qsizetype(c.size())));
    return true;
}

CsvTable readCsv(QStringView text)
{
    CsvReader reader(text);
    CsvTable table{reader.separator(), {}};
    QList<QStringView> cells;
    while (reader.next(cells)) {
        QStringList row;
        row.reserve(cells.size());
        // Each view is copied, because the next call of next() may overwrite the buffer behind it.
        for (const QStringView c : cells)
            row.append(c.toString());
        table.rows.append(std::move(row));
    }
    return table;
}
