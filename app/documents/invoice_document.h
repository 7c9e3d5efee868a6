#pragma once

// The PDF of a stored invoice as the screens preview, print and share it, and its e-invoice.

#include "core/einvoice_format.h"
#include "core/records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "documents/invoice_pdf.h"

class Repo;

// How an invoice's PDF goes out: what it prints besides the invoice's own texts, and whether
// the e-invoice data goes with it or, when wanted, why not.
struct PdfPlan {
    bool facturXWanted = false;             // the setting "attach_factur_x" (on by default in the EU)
    QStringList lacks;                      // what the e-invoice still needs, as eInvoiceLacks words it
    QList<UnprintableText> unprintable;     // characters no font can draw: no PDF/A claim then
    InvoiceModel invoice;                   // what the PDF draws and its attachment says
    QString taxNote;                        // printed under the totals ("Reverse charge"): invoice.vat.reason

    bool facturX() const { return facturXWanted && lacks.isEmpty() && unprintable.isEmpty(); }
    // Why the wanted e-invoice data stays out of the PDF, in the readiness card's words ("No
    // e-invoice data (Factur-X) in this PDF: it still needs the client's country."); "" when it
    // goes with it or is not wanted.
    QString plainReason() const;
};

// The e-invoice format the client's invoices go out as: its stored choice, else the program's
// default (Factur-X where the setting "attach_factur_x" attaches the data, else none).
EInvoiceFormat clientFormat(const Repo &repo, const Client &client);

// The model of the invoice as its PDF and its e-invoice say it, with the business identity of
// `repo`'s current settings and the client's e-invoice format.
InvoiceModel invoiceModel(const Repo &repo, const Invoice &invoice, const Client &client,
                          const QList<InvoiceLine> &lines);

// The plan of the invoice's PDF with the business identity of `repo`'s current settings. The
// Factur-X data is wanted where the client's format is Factur-X.
PdfPlan pdfPlan(const Repo &repo, const Invoice &invoice, const Client &client, const QList<InvoiceLine> &lines);

// The invoice's document, with the business identity of `repo`'s current settings. When the plan
// says so, the PDF is a Factur-X file carrying the e-invoice; otherwise it is the plain PDF, which
// never claims to be one. Throws InvoicePdfError (documents/invoice_pdf.h) when the document cannot be
// made.
QByteArray invoicePdf(const Repo &repo, const Invoice &invoice, const Client &client,
                      const QList<InvoiceLine> &lines);
// The same with the plan already made (as pdfPlan gives it).
QByteArray invoicePdf(const PdfPlan &plan);

// The name the document is printed and shared under, "Invoice 2026-007 Acme Ltd.pdf": the
// number and the client's current name as they are, nothing replaced.
QString pdfFileName(const Invoice &invoice, const Client &client);

// The format "Save e-invoice" writes for the client: its XML format, or for a client of Factur-X
// or none the EN 16931 CII XML that a Factur-X PDF carries (returned as FacturX).
EInvoiceFormat xmlFormat(const Repo &repo, const Client &client);

// What the invoice still lacks to be an e-invoice of the client's XML format (xmlFormat): "your
// address", "the client's country", "your contact phone", …, with the business identity of the
// current settings; empty when it is ready.
QStringList eInvoiceLacks(const Repo &repo, const Invoice &invoice, const Client &client,
                          const QList<InvoiceLine> &lines);

// The e-invoice of xmlFormat (CII or UBL XML, UTF-8). Throws EInvoiceIncomplete
// (core/einvoice.h) naming what it lacks.
QByteArray eInvoiceXml(const Repo &repo, const Invoice &invoice, const Client &client,
                       const QList<InvoiceLine> &lines);

// The XML's name, saying which format it is: "Invoice 2026-007 Acme Ltd.xml" for the EN 16931 CII
// that Factur-X carries, "Invoice 2026-007 Acme Ltd (XRechnung CII).xml", "… (XRechnung UBL).xml",
// "… (Peppol).xml".
QString xmlFileName(const Invoice &invoice, const Client &client, EInvoiceFormat format = EInvoiceFormat::FacturX);
