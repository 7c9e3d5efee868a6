/*
 * Turns the typed texts of invoice lines into list rows that carry the parsed line, its amount and
 * a validity flag for each text. Rows are computed in Row::of alone, so a full update, an append
 * and a single edit give equal rows for equal input. update() works on the whole list, append()
 * and remove() announce one row, and setText() replaces one row and reports just that one.
 */
#include "ui/invoices/invoice_lines.h"

#include "core/units.h"

InvoiceLinesModel::Row InvoiceLinesModel::Row::of(const EditorLine &line, const QString &currency)
{
    Row r;
    r.line = line;
    r.parsed = line.parse(currency);
    // The amount needs the whole line to parse. The flags below are read text by text, so one bad
    // text does not mark the other two.
    r.amountText = r.parsed ? fmtMoney(amountFor(r.parsed->minutes, r.parsed->rateMinor), currency) : QStringLiteral("—");
    r.descriptionValid = !line.description.trimmed().isEmpty();
    r.timeValid = parseDuration(line.time).has_value();
    const std::optional<qint64> rate = parseMoney(line.rate, currency);
    // A rate may read as money and still be above the limit for its currency; both tests must
    // pass.
    r.rateValid = rate && *rate <= maxTypedMoney(currency);
    r.rateUnderstood = ::rateUnderstood(line.rate, currency);
    return r;
}

int InvoiceLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InvoiceLinesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case DescriptionRole: return r.line.description;
    case TimeRole: return r.line.time;
    case RateRole: return r.line.rate;
    case AmountTextRole: return r.amountText;
    case DescriptionValidRole: return r.descriptionValid;
    case TimeValidRole: return r.timeValid;
    case RateValidRole: return r.rateValid;
    case RateUnderstoodRole: return r.rateUnderstood;
    default: return {};
    }
}

QHash<int, QByteArray> InvoiceLinesModel::roleNames() const
{
    return {{DescriptionRole, "description"}, {TimeRole, "time"}, {RateRole, "rate"}, {AmountTextRole, "amountText"},
            {DescriptionValidRole, "descriptionValid"}, {TimeValidRole, "timeValid"}, {RateValidRole, "rateValid"},
            {RateUnderstoodRole, "rateUnderstood"}};
}

void InvoiceLinesModel::update(const QList<EditorLine> &lines, const QString &currency)
{
    QList<Row> fresh;
    fresh.reserve(lines.size());
    for (const EditorLine &l : lines)
        fresh.append(Row::of(l, currency));
    syncByPlace(m_rows, fresh);
}

void InvoiceLinesModel::append(const EditorLine &line, const QString &currency)
{
    const int at = int(m_rows.size());
    // Qt wants the insertion announced before the list changes. First and last are the same for a
    // single row: with three rows present, the new one is row 3.
    beginInsertRows({}, at, at);
    m_rows.append(Row::of(line, currency));
    endInsertRows();
    emit countChanged();
}

void InvoiceLinesModel::remove(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

bool InvoiceLinesModel::setText(int row, Field field, const QString &text, const QString &currency)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    // Edits a copy, so the stored row stays whole until Row::of has made its replacement.
    EditorLine line = m_rows.at(row).line;
    QString &typed = field == Description ? line.description : field == Time ? line.time : line.rate;
    // Writing the same text again gives false and no signal.
    if (typed == text)
        return false;
    typed = text;
    m_rows[row] = Row::of(line, currency);
    emit dataChanged(index(row), index(row));
    return true;
}
