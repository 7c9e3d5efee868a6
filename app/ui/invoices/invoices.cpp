/*
 * Sorts invoices into paid, unpaid and overdue, sums them per currency and lists those the filter
 * lets through. InvoicesModel::load() goes over the summaries once: sums and chip counts take in
 * every invoice whatever the filter, while the shown ones go to InvoiceRowsModel together with the
 * instant used for the tests. The row model formats a row when it is first asked for and keeps it
 * until set() brings other invoices or another day.
 */
#include "ui/invoices/invoices.h"

#include "core/client_rules.h"
#include "core/clock.h"
#include "core/invoice_status.h"
#include "core/units.h"

namespace {

// Sums per currency in the order the currencies first occur; "—" when there is nothing.
class Figure
{
public:
    void add(const InvoiceSummary &i)
    {
        // Bound by reference, so the addition reaches the stored sum. Totals of 10000 EUR, 5000
        // GBP and 2000 EUR leave 12000 EUR followed by 5000 GBP.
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
    return parent.isValid() ? 0 : int(m_invoices.size());
}

InvoiceRowsModel::Row InvoiceRowsModel::row(int i) const
{
    if (i < 0 || i >= m_invoices.size())
        return {};
    // Cached by row number, so an entry holds only for the current m_invoices and m_now; set()
    // must clear the cache when it replaces them.
    if (const auto it = m_made.constFind(i); it != m_made.constEnd())
        return *it;
    const InvoiceSummary &s = m_invoices.at(i);
    // invoiceStatus() takes an Invoice, so one is filled from the summary. Fields not set here
    // keep their defaults, and paid is among them for an unpaid invoice.
    Invoice inv;
    inv.id = s.id;
    inv.number = s.number;
    inv.clientName = s.clientName;
    inv.currency = s.currency;
    inv.total = s.total;
    inv.issued = QDateTime::fromMSecsSinceEpoch(s.issuedMs);
    inv.due = QDateTime::fromMSecsSinceEpoch(s.dueMs);
    if (s.paidMs)
        inv.paid = QDateTime::fromMSecsSinceEpoch(*s.paidMs);
    const InvoiceStatus status = invoiceStatus(inv, m_now);
    const Row row{s.id, s.number + QStringLiteral(" · ") + s.clientName, status.word, status.tone, status.detail,
                  fmtMoney(s.total, s.currency), !s.paidMs, QStringLiteral("Mark ") + s.number + QStringLiteral(" paid")};
    m_made.insert(i, row);
    return row;
}

QList<InvoiceRowsModel::Row> InvoiceRowsModel::rows() const
{
    QList<Row> out;
    for (int i = 0; i < m_invoices.size(); ++i)
        out.append(row(i));
    return out;
}

QVariant InvoiceRowsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row r = row(index.row());
    switch (role) {
    case InvoiceIdRole: return r.invoiceId;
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

void InvoiceRowsModel::set(const QList<InvoiceSummary> &invoices, const QDateTime &now)
{
    // The texts depend on `now` only through its date.
    if (invoices == m_invoices && now.date() == m_now.date())
        return;
    // Compared before the list is replaced: new content always resets the view, but countChanged()
    // is sent only when the number of rows differs.
    const bool sameCount = invoices.size() == m_invoices.size();
    beginResetModel();
    m_invoices = invoices;
    m_now = now;
    // Cleared inside the reset, so a view that asks again afterwards gets texts made from the new
    // list.
    m_made.clear();
    endResetModel();
    if (!sameCount)
        emit countChanged();
}

// ---- InvoicesModel ----

InvoicesModel::InvoicesModel(QObject *parent) : ViewModel(parent), m_rows(new InvoiceRowsModel(this)) {}

// The delegated constructor has created m_rows by the time setState() runs, so a load() finds it
// in place.
InvoicesModel::InvoicesModel(AppState *state, QObject *parent) : InvoicesModel(parent)
{
    setState(state);
}

void InvoicesModel::setFilter(int filter)
{
    // QML hands over a plain int, so values outside the enum are dropped. The range test relies on
    // All being the first enumerator and Paid the last.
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
    const QList<InvoiceSummary> invoices = repo.invoiceSummaries();
    m_canCreate = !pickableClients(repo.clients()).isEmpty();  // the editor offers only these
    m_hasInvoices = !invoices.isEmpty();

    // Overdue: unpaid and due before today's start (Invoice::overdueAt), compared as stored.
    const qint64 todayMs = now.date().startOfDay().toMSecsSinceEpoch();
    Figure outstanding, overdue, paid;
    int unpaidCount = 0, overdueCount = 0;
    QList<InvoiceSummary> shownInvoices;
    for (const InvoiceSummary &i : invoices) {
        const bool isPaid = i.paidMs.has_value();
        // With dueMs at the start of 10 May, both sides are equal during 10 May and the invoice is
        // not overdue; from 11 May it is.
        const bool isOverdue = !isPaid && todayMs > i.dueMs;
        if (isPaid) {
            paid.add(i);
        } else {
            outstanding.add(i);
            ++unpaidCount;
        }
        // An overdue invoice has already been added to outstanding, so the overdue sum is a part
        // of that figure and not an extra amount.
        if (isOverdue) {
            overdue.add(i);
            ++overdueCount;
        }
        const bool shown = m_filter == All || (m_filter == Unpaid && !isPaid)
            || (m_filter == Overdue && isOverdue) || (m_filter == Paid && isPaid);
        // Under All the complete list is passed on below, so nothing is collected here.
        if (shown && m_filter != All)
            shownInvoices.append(i);
    }
    m_outstanding = outstanding.text();
    m_overdue = overdue.text();
    m_paid = paid.text();
    m_chips = {QStringLiteral("All"), QStringLiteral("Unpaid %1").arg(unpaidCount),
               QStringLiteral("Overdue %1").arg(overdueCount), QStringLiteral("Paid")};
    // Reloading the same invoices on the same day leaves the rows untouched, since set() returns
    // early; only the figures and chips are announced again.
    m_rows->set(m_filter == All ? invoices : shownInvoices, now);
    emit changed();
}
