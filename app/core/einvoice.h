#pragma once

// Machine-readable invoices: the UN/CEFACT Cross Industry Invoice (CII) XML of a stored invoice,
// under the European norm's core guideline, and what such a file still lacks. Public buyers in the
// EU, and more and more private ones, only accept invoices their software can read; this file is
// what it reads, and the official business rules decide whether it is valid.

#include "core/business.h"
#include "core/country.h"
#include "core/records.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// The VAT category of a whole invoice: every line of ours is taxed alike.
enum class VatCategory {
    Standard,       // "S": the invoice's rate applies
    ReverseCharge,  // "AE": no tax; the buyer, registered for VAT in another EU state, accounts for it
    NotSubject,     // "O": no tax and no reverse charge
};

VatCategory vatCategory(const SellerIdentity &seller, const Client &client, const Invoice &invoice);

// Why an invoice of `category` charges no tax, in the words the e-invoice gives as its exemption
// reason and the PDF prints under the totals ("Reverse charge"); "" for the standard category.
QString exemptionReason(VatCategory category);

// Whether invoice PDFs carry the e-invoice data: the stored choice when there is one, else on for
// a business in the EU.
bool attachFacturX(const SellerIdentity &seller, std::optional<bool> stored);

// The note the PDF prints under the totals: the exemption reason the e-invoice data carries,
// wherever the invoice is one under VAT rules (the business in the EU or the UK, or sending its
// e-invoice data with the PDF, `facturX`); "" when tax is charged or VAT is no concern of the
// business (a freelancer in the US charging no sales tax).
QString printedTaxNote(const SellerIdentity &seller, bool facturX, const Client &client, const Invoice &invoice);

// What keeps the invoice from being a valid e-invoice, as short phrases a screen can list ("your
// address", "your VAT number", "the client's country", …); empty when nothing does. A plain PDF
// never needs any of them.
QStringList eInvoiceLacks(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                          const QList<InvoiceLine> &lines);
inline bool eInvoiceReady(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                          const QList<InvoiceLine> &lines)
{
    return eInvoiceLacks(seller, client, invoice, lines).isEmpty();
}

// The invoice cannot be written as an e-invoice; what() names what it lacks.
class EInvoiceIncomplete : public std::runtime_error
{
public:
    explicit EInvoiceIncomplete(const QStringList &lacks);
    const QStringList &lacks() const { return m_lacks; }

private:
    QStringList m_lacks;
};

// The CII XML (UTF-8) of the invoice with its stored sums, exactly as its PDF prints them.
// Throws EInvoiceIncomplete when `eInvoiceLacks` is not empty.
QByteArray ciiXml(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                  const QList<InvoiceLine> &lines);
