/*
 * Looks up the texts an invoice prints and fills in their arguments. The table has one row per
 * TextId, and row() finds it by using the id as an index. textKey and invoiceText both go through
 * row(), the first for the stable key, the second for the English text whose place-holders it then
 * replaces. The table is constant, so the functions share no changing state.
 */
#include "core/invoice_texts.h"

#include <iterator>

namespace {

struct Row {
    TextId id;
    const char *key;
    const char *en;
};

// In the order of TextId.
constexpr Row kTexts[] = {
    {TextId::TitleInvoice, "title.invoice", "Invoice"},
    {TextId::TitleCreditNote, "title.credit_note", "Credit note"},
    {TextId::TotalDue, "total.due", "Total due"},
    {TextId::TotalCredited, "total.credited", "Total credited"},
    {TextId::NumberPrefix, "number", "No. %1"},
    {TextId::BillTo, "label.bill_to", "BILL TO"},
    {TextId::Issued, "label.issued", "ISSUED"},
    {TextId::Due, "label.due", "DUE"},
    {TextId::ServicePeriod, "label.service_period", "SERVICE PERIOD"},
    {TextId::PeriodRange, "period.range", "%1 \u2013 %2"},
    {TextId::YourReference, "your_reference", "Your reference: %1"},
    {TextId::ColumnDescription, "column.description", "DESCRIPTION"},
    {TextId::ColumnTime, "column.time", "TIME"},
    {TextId::ColumnRate, "column.rate", "RATE"},
    {TextId::ColumnAmount, "column.amount", "AMOUNT"},
    {TextId::PerHour, "per_hour", "%1/h"},
    {TextId::Subtotal, "subtotal", "Subtotal"},
    {TextId::TaxRow, "tax_row", "Tax %1%"},
    {TextId::Notes, "label.notes", "NOTES"},
    {TextId::PayAmount, "pay.amount", "Pay %1"},
    {TextId::PayByCard, "pay.by_card", "Pay online by card"},
    {TextId::PayByBankTransfer, "pay.by_bank_transfer", "PAY BY BANK TRANSFER"},
    {TextId::PageOf, "page_of", "Page %1 of %2"},
    {TextId::TermsPayLink, "terms.pay_link", "Pay online by card: %1"},
    {TextId::TermsBank, "terms.bank", "Bank details: %1"},
    {TextId::TermsOther, "terms.other", "Other ways to pay: %1"},
    {TextId::LumpLineNote, "line.lump_note", "%1 at %2/h"},
    {TextId::PaidOn, "paid_on", "Paid on %1"},
    {TextId::Draft, "draft", "DRAFT"},
    {TextId::Corrects, "corrects", "Corrects invoice %1 of %2"},
    {TextId::Cancels, "cancels", "Cancels invoice %1 of %2"},
    {TextId::RefundTerms, "terms.refund", "We will refund the amount credited."},
    {TextId::VatInNational, "vat_in_national", "VAT in %1: %2 (at %3)"},
};

const Row &row(TextId id)
{
    // Only the number of rows is checked at compile time; their order is kept by hand, since the
    // index alone picks the row. A text added after VatInNational has to be named here instead.
    static_assert(std::size(kTexts) == size_t(TextId::VatInNational) + 1, "one row per text");
    return kTexts[size_t(id)];
}

} // namespace

QString textKey(TextId id)
{
    return QString::fromLatin1(row(id).key);
}

QString invoiceText(TextId id, const QStringList &arguments, const QString &language)
{
    Q_UNUSED(language);  // English is the only column so far
    // The table holds characters beyond Latin-1, such as the en dash of PeriodRange, hence UTF-8
    // here.
    QString out = QString::fromUtf8(row(id).en);
    // Filled in one pass, so that an argument holding "%2" is never read as a place-holder.
    if (!arguments.isEmpty()) {
        QString filled;
        for (qsizetype i = 0; i < out.size(); ++i) {
            if (out[i] == u'%' && i + 1 < out.size() && out[i + 1].isDigit()) {
                const int n = out[i + 1].digitValue();
                // Place-holders have one digit and count from 1. One without an argument stays as
                // written, as does a lone percent sign: "Tax %1%" with "19" gives "Tax 19%".
                if (n >= 1 && n <= arguments.size()) {
                    filled += arguments[n - 1];
                    ++i;
                    continue;
                }
            }
            filled += out[i];
        }
        out = filled;
    }
    return out;
}
