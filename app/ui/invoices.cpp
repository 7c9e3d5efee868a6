/*
 * Prepares the invoice list with its filter, its three money figures and the chip captions.
 * InvoicesModel::load reads the invoices once and, in a single pass, adds each to the figures and
 * counts and makes rows for those the filter lets through. The rows then go to InvoiceRowsModel,
 * which serves them to the view by role. A filter change runs the whole load again.
 */
#include "ui/invoices.h"

#include "core/client_rules.h"
#include "core/clock.h"
#include "core/invoice_status.h"
#include "core/units.h"

namespace {

// Sums per currency in the order the currencies first occur; "—" when there is nothing.
class Figure
{
public:
    // Amounts in different currencies are never added together. Totals of 100 GBP, 50 EUR and 20
    // GBP give two sums, 120 GBP and then 50 EUR.
    void add(const Invoice &i)
    {
        for (auto &[currency, sum] : m_sums)
            if (currency == i.currency) {
                sum += i.total;
                return;
            }
        m_sums.append({i.currency, i.total});
    }
    QString text() const
    {
        if (m_sums.isEmpty())
            return QStringLiteral("—");
        QStringList lines;
        for (const auto &[currency, sum] : m_sums)
            lines << fmtMoney(sum, currency);
        return lines.join(QLatin1Char('\n'));
    }

private:
    QList<QPair<QString, qint64>> m_sums;
};

} // namespace

// ---- InvoiceRowsModel ----

int InvoiceRowsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InvoiceRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    // The id is passed as a double, the number type of QML's JavaScript, which is exact for whole
    // numbers up to 2^53.
    case InvoiceIdRole: return double(r.invoiceId);
    case TitleRole: return r.title;
    case StatusWordRole: return r.statusWord;
    case StatusToneRole: return r.statusTone;
    case StatusDetailRole: return r.statusDetail;
    case TotalTextRole: return r.totalText;
    case UnpaidRole: return r.unpaid;
    case MarkPaidTipRole: return r.markPaidTip;
    default: return {};
    }
}

QHash<int, QByteArray> InvoiceRowsModel::roleNames() const
{
    return {{InvoiceIdRole, "invoiceId"},       {TitleRole, "title"},         {StatusWordRole, "statusWord"},
            {StatusToneRole, "statusTone"},     {StatusDetailRole, "statusDetail"},
            {TotalTextRole, "totalText"},       {UnpaidRole, "unpaid"},       {MarkPaidTipRole, "markPaidTip"}};
}

// Replaces the rows as a whole. An equal list returns early, so a reload that changed nothing does
// not reset the view.
void InvoiceRowsModel::set(const QList<Row> &rows)
{
    if (rows == m_rows)
        return;
    // Compared before the assignment, since afterwards both lists have the same size.
    const bool sameCount = rows.size() == m_rows.size();
    beginResetModel();
    m_rows = rows;
    endResetModel();
    if (!sameCount)
        emit countChanged();
}

// ---- InvoicesModel ----

InvoicesModel::InvoicesModel(QObject *parent) : ViewModel(parent), m_rows(new InvoiceRowsModel(this)) {}

InvoicesModel::InvoicesModel(AppState *state, QObject *parent) : InvoicesModel(parent)
{
    setState(state);
}

void InvoicesModel::setFilter(int filter)
{
    // The range test relies on All being the lowest filter value and Paid the highest.
    if (filter < All || filter > Paid || filter == m_filter)
        return;
    m_filter = filter;
    refresh();
}

void InvoicesModel::load()
{
    if (!state())
        return;
    // One instant for every test and text of this picture.
    const QDateTime now = Clock::now();
    const Repo &repo = state()->repo();
    const QList<Invoice> invoices = repo.invoices();
    m_canCreate = !pickableClients(repo.clients()).isEmpty();  // the editor offers only these
    m_hasInvoices = !invoices.isEmpty();

    Figure outstanding, overdue, paid;
    int unpaidCount = 0, overdueCount = 0;
    QList<InvoiceRowsModel::Row> rows;
    for (const Invoice &i : invoices) {
        const bool isPaid = i.paid.has_value();
        const bool isOverdue = i.overdueAt(now);
        // Figures and counts are taken before the filter is applied, so they cover all invoices
        // whichever filter is on. An overdue invoice that is unpaid counts in both outstanding and
        // overdue: with 3 unpaid, 1 of them overdue, the chips read "Unpaid 3" and "Overdue 1".
        if (isPaid) {
            paid.add(i);
        } else {
            outstanding.add(i);
            ++unpaidCount;
        }
        if (isOverdue) {
            overdue.add(i);
            ++overdueCount;
        }
        const bool shown = m_filter == All || (m_filter == Unpaid && !isPaid)
            || (m_filter == Overdue && isOverdue) || (m_filter == Paid && isPaid);
        if (!shown)
            continue;
        const InvoiceStatus status = invoiceStatus(i, now);
        rows.append({i.id, i.number + QStringLiteral(" · ") + i.clientName, status.word, status.tone, status.detail,
                     fmtMoney(i.total, i.currency), !isPaid,
                     QStringLiteral("Mark ") + i.number + QStringLiteral(" paid")});
    }
    m_outstanding = outstanding.text();
    m_overdue = overdue.text();
    m_paid = paid.text();
    m_chips = {QStringLiteral("All"), QStringLiteral("Unpaid %1").arg(unpaidCount),
               QStringLiteral("Overdue %1").arg(overdueCount), QStringLiteral("Paid")};
    // The figures and chips are already in place here, so a handler of countChanged finds them up
    // to date.
    m_rows->set(rows);
    emit changed();
}
