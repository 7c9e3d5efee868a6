#pragma once

// Every text an invoice prints, and every free text of its XML, from one table keyed by id.
// A language is a column of the table; English is the only one so far.

#include <QString>
#include <QStringList>

enum class TextId {
    TitleInvoice,       // "Invoice"
    TitleCreditNote,    // "Credit note" (never a word for self-billing, such as "Gutschrift")
    TotalDue,
    TotalCredited,
    NumberPrefix,       // "No. %1"
    BillTo,
    Issued,
    Due,
    ServicePeriod,
    PeriodRange,        // "%1 – %2"
    YourReference,      // "Your reference: %1"
    ColumnDescription,
    ColumnTime,
    ColumnRate,
    ColumnAmount,
    PerHour,            // "%1/h"
    Subtotal,
    TaxRow,             // "Tax %1%"
    Notes,
    PayAmount,          // "Pay %1"
    PayByCard,
    PayByBankTransfer,
    PageOf,             // "Page %1 of %2"
    TermsPayLink,       // "Pay online by card: %1"
    TermsBank,          // "Bank details: %1"
    TermsOther,         // "Other ways to pay: %1"
    LumpLineNote,       // "%1 at %2/h": a line of time in a currency without decimals
    PaidOn,             // "Paid on %1"
    Draft,              // "DRAFT"
    Corrects,           // "Corrects invoice %1 of %2"
    Cancels,            // "Cancels invoice %1 of %2"
    RefundTerms,        // "We will refund the amount credited."
    VatInNational,      // "VAT in %1: %2 (at %3)"
};

// The stable key of a text ("title.invoice"), under which an issued invoice keeps it.
QString textKey(TextId id);
// The text of `id` in `language` (BCP 47; unknown languages read English) with %1, %2, … filled.
QString invoiceText(TextId id, const QStringList &arguments = {}, const QString &language = QStringLiteral("en"));
