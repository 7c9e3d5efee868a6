#pragma once

// The model of an invoice that the PDF, the CII writer (Factur-X, XRechnung) and the UBL writer
// (Peppol BIS Billing 3.0, XRechnung) all take, and what an e-invoice of each format needs.

#include "core/einvoice.h"
#include "core/einvoice_format.h"
#include "core/einvoice_parties.h"
#include "core/invoice_period.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// One model of an invoice, as every writer says it: the title, the parties with their printed
// lines and their structured addresses and identifiers, the lines, the VAT breakdown with its
// category and reason, the payment means, the references, the notes and the sums. Built once
// from the stored records (invoiceModel); the PDF draws it and the CII and UBL writers only put
// it into their syntax, so what one says the others say.
// How the e-invoice states a line of time so that quantity × price ÷ base quantity is its amount
// to within half a minor unit (Peppol's PEPPOL-EN16931-R120 allows 0.02): hours with at most two
// decimals when the minutes are a multiple of 3, else minutes priced per 60 minutes; in a currency
// without decimals whose exact amount is not whole, one lump unit priced at the amount.
struct LineQuantity {
    QString quantity;     // BT-129: "2.25", "7", "1" (negative where the line is)
    QString unit;         // BT-130: HUR, MIN, C62
    qint64 price = 0;     // BT-146, minor units, never negative
    int baseQuantity = 0; // BT-149 (with the unit of BT-130); 0: none written
    bool lump = false;    // the line note must say the time and the rate
    friend bool operator==(const LineQuantity &, const LineQuantity &) = default;
};
// `minutes` (signed) at `rateMinor` per hour (not negative), in a currency of `digits` decimals.
LineQuantity quantityFor(qint64 minutes, qint64 rateMinor, int digits);

struct InvoiceModel {
    // What the document is (BT-3). A negative total goes out as a credit note with every amount
    // turned positive, as the norm expects; the PDF says so too. Later kinds (an advance invoice,
    // a credit note naming the invoice it corrects, BG-3) join here.
    enum class Kind { Invoice, CreditNote };

    struct Line {
        QString id;           // "1", "2", …
        QString description;  // trimmed
        // As the document shows them: the records' own on an invoice; on a credit note turned so
        // that what is credited reads positive, the rate never negative.
        qint64 minutes = 0;
        qint64 rate = 0;      // per hour
        qint64 amount = 0;    // amountFor(minutes, rate)
        // The e-invoice's view: a price is never negative, so a negative rate turns into a
        // negative quantity of the same amount.
        qint64 quantityMinutes() const { return rate < 0 ? -minutes : minutes; }
        qint64 price() const { return rate < 0 ? -rate : rate; }
        LineQuantity quantity;  // what the e-invoice writes
        QString note;           // BT-127: "0:07 at ¥5,000/h" for a lump line; else ""
        DayPeriod period;       // BG-26: the days its entries start on; invalid for a line typed by hand
    };

    // The VAT breakdown (BG-23): every line of ours is taxed alike, so there is one group.
    struct Vat {
        VatCategory category = VatCategory::Standard;
        QString code;         // BT-118: S, AE, O
        qint64 rateBp = 0;    // the invoice's rate; the PDF's "Tax 20%" row when above 0
        QString rate;         // BT-119 ("19", "0"); "" where the breakdown carries none
        QString lineRate;     // BT-152; "" for category O
        // BT-120, and the note the PDF prints under the totals ("Reverse charge"): "" when tax is
        // charged, or where the business has not chosen to state a VAT case (outside the EU and
        // the UK without an e-invoice); the code below then says it alone, as the norm allows.
        QString reason;
        QString reasonCode;   // BT-121
    };

    Kind kind = Kind::Invoice;
    QString title;             // "Invoice", "Credit note"
    QString totalLabel;        // "Total due", "Total credited"
    EInvoiceFormat format = EInvoiceFormat::None;  // the client's; None and FacturX give the plain profile
    QString customizationId;   // BT-24
    QString profileId;         // BT-23; "" for the plain EN 16931 profile
    QString number;            // trimmed
    QDate issued, due;         // the days in the invoice's (local) time
    DayPeriod period;          // BG-14: the service period, widened to hold every line's
    QString periodText;        // as printed: "March 2026", "14 Dec 2026", "2 Mar 2026 – 6 Mar 2026"
    QString currency;
    int digits = 2;
    QString buyerReference;    // BT-10: the invoice's own, as the PDF prints it ("Your reference")
    QString notes;             // the user's notes (BT-22), trimmed
    einvoice::Party seller, buyer;
    QString sellerId;          // BT-29, where the seller has neither a legal nor a usable VAT identifier
    bool withVat = true;       // whether VAT identifiers may stand on it (not for category O)
    QList<Line> lines;
    Vat vat;
    qint64 subtotal = 0, tax = 0, total = 0;  // the stored sums, in the document's sign
    // How to pay: the printed bank details (footer), the structured account (BG-16/17), the pay
    // link (the card-payment box; none on a credit note) and what else the terms say.
    QList<QPair<QString, QString>> bankLines;
    einvoice::Account account;
    QString paymentCode;       // BT-81: "58" SEPA, "30" credit transfer, "1" not defined; "" none
    QString payLink;
    QStringList paymentTerms;  // BT-20 lines: the pay link and the other ways to pay
    // The day it was paid: the PDF then says "Paid on …" instead of asking for payment; the
    // e-invoice stays as issued. Invalid while unpaid.
    QDate paidOn;

    bool creditNote() const { return kind == Kind::CreditNote; }
    // `minor` units as a decimal number with the currency's digits: "1234.50".
    QString money(qint64 minor) const;
    // The notes the XML carries (BT-22), and its payment terms (BT-20): the plain profile keeps the
    // terms as notes, as it always has, the others as payment terms.
    QStringList xmlNotes() const;
    QString paymentNote() const;
};

// The model of the invoice for a client of `format` (its e-invoice; None for a plain PDF, whose
// XML, when one is saved, is the plain EN 16931 profile).
InvoiceModel invoiceModel(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                          const QList<InvoiceLine> &lines, EInvoiceFormat format);

namespace einvoice {

// What keeps the invoice from being a valid e-invoice of `format`, as short phrases a screen can
// list: eInvoiceLacks' phrases first, then what the format asks besides ("your post code", "your
// contact phone", "the client's electronic address", "the client's reference", …). Empty for None.
QStringList lacksFor(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                     const QList<InvoiceLine> &lines, EInvoiceFormat format);

// The XML of the model: CII for FacturX and XRechnungCii, UBL for XRechnungUbl and Peppol.
QByteArray ciiXml(const InvoiceModel &invoice);
QByteArray ublXml(const InvoiceModel &invoice);
// The e-invoice of the invoice for a client of `format` (CII or UBL; the plain EN 16931 CII for
// None and FacturX), written from invoiceModel. Throws EInvoiceIncomplete naming what lacksFor
// finds for that file.
QByteArray eInvoiceFile(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                        const QList<InvoiceLine> &lines, EInvoiceFormat format);

// Hours of `minutes` to four decimals, rounded half away from zero: 90 -> "1.5", 25 -> "0.4167".
QString hours(qint64 minutes);
// Hours of a multiple of 3 minutes, exactly: 3 -> "0.05", 90 -> "1.5", 135 -> "2.25".
QString hoursExact(qint64 minutes);
// Characters XML 1.0 cannot carry are left out.
QString xmlSafe(const QString &text);

}
