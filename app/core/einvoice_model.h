#pragma once

// One model of an invoice as every e-invoice says it: the parties with their structured addresses
// and identifiers, the lines, the VAT breakdown with its category and reason, the payment means.
// Built once from the stored records; the CII writer (Factur-X, XRechnung) and the UBL writer
// (Peppol BIS Billing 3.0, XRechnung) only put it into their syntax, and the PDF takes its tax note
// and reference from it, so the same invoice says the same thing in each.

#include "core/einvoice.h"
#include "core/einvoice_format.h"
#include "core/einvoice_parties.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace einvoice {

struct DocumentLine {
    QString id;        // "1", "2", …
    QString name;
    qint64 minutes;    // the billed quantity in minutes, signed so that price × quantity = net
    qint64 price;      // per hour, never negative
    qint64 net;        // the line's amount (amountFor), in the document's sign
};

struct Document {
    EInvoiceFormat format = EInvoiceFormat::FacturX;
    // A negative total goes out as a credit note (CII type 381, UBL CreditNote) with every
    // amount turned positive, as the norm expects; the PDF still shows the invoice.
    bool creditNote = false;
    QString customizationId;   // BT-24
    QString profileId;         // BT-23; "" for the plain EN 16931 profile
    QString number;
    QDate issued, due;
    QString currency;
    int digits = 2;
    QString buyerReference;    // BT-10
    QStringList notes;         // BT-22, in order
    Party seller, buyer;
    QString sellerId;          // BT-29, where the seller has neither a legal nor a usable VAT identifier
    bool withVat = true;       // whether VAT identifiers may stand on it (not for category O)
    QList<DocumentLine> lines;
    VatCategory category = VatCategory::Standard;
    QString categoryCode;      // S, AE, O
    QString rate;              // BT-119 ("19", "0"); "" where the breakdown carries none
    QString lineRate;          // BT-152; "" for category O
    QString exemptionReason;   // BT-120
    QString exemptionCode;     // BT-121
    qint64 lineTotal = 0, taxBasis = 0, tax = 0, total = 0;  // in the document's sign
    Account account;
    QString paymentCode;       // BT-81: "58" SEPA, "30" credit transfer, "1" not defined; "" none
    QString paymentNote;       // BT-20 payment terms: the pay link and the other ways to pay

    // `minor` units as a decimal number with the currency's digits: "1234.50".
    QString money(qint64 minor) const;
};

// The model of the invoice for `format` (FacturX and None give the plain EN 16931 profile).
Document document(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                  const QList<InvoiceLine> &lines, EInvoiceFormat format);

// What keeps the invoice from being a valid e-invoice of `format`, as short phrases a screen can
// list: eInvoiceLacks' phrases first, then what the format asks besides ("your post code", "your
// contact phone", "the client's electronic address", "the client's reference", …). Empty for None.
QStringList lacksFor(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                     const QList<InvoiceLine> &lines, EInvoiceFormat format);

// The XML of the model: CII for FacturX and XRechnungCii, UBL for XRechnungUbl and Peppol.
QByteArray ciiXml(const Document &doc);
QByteArray ublXml(const Document &doc);
// The file of `format` for the invoice (CII or UBL). Throws EInvoiceIncomplete naming what
// lacksFor finds.
QByteArray eInvoiceFile(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                        const QList<InvoiceLine> &lines, EInvoiceFormat format);

// Hours of `minutes` to four decimals, rounded half away from zero: 90 -> "1.5", 25 -> "0.4167".
QString hours(qint64 minutes);
// Characters XML 1.0 cannot carry are left out.
QString xmlSafe(const QString &text);

}
