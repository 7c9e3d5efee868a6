#pragma once

// The PDF of a stored invoice as the screens preview, print and share it, and its e-invoice.

#include "core/records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class Repo;

// The invoice's document, with the business identity of `repo`'s current settings. When the setting
// "attach_factur_x" is on (by default for a business in the EU) and the invoice lacks nothing an
// e-invoice needs, the PDF is a Factur-X file carrying the e-invoice; otherwise it is the plain
// PDF, which never claims to be one. Throws InvoicePdfError (data/invoice_pdf.h) when the
// document cannot be made.
QByteArray invoicePdf(const Repo &repo, const Invoice &invoice, const Client &client,
                      const QList<InvoiceLine> &lines);

// The name the document is printed and shared under, "Invoice 2026-007 Acme Ltd.pdf": the
// number and the client's current name as they are, nothing replaced.
QString pdfFileName(const Invoice &invoice, const Client &client);

// What the invoice still lacks to be an e-invoice ("your address", "the client's country", …),
// with the business identity of the current settings; empty when it is ready.
QStringList eInvoiceLacks(const Repo &repo, const Invoice &invoice, const Client &client,
                          const QList<InvoiceLine> &lines);

// The e-invoice (CII XML, UTF-8). Throws EInvoiceIncomplete (core/einvoice.h) naming what it
// lacks.
QByteArray eInvoiceXml(const Repo &repo, const Invoice &invoice, const Client &client,
                       const QList<InvoiceLine> &lines);

// "Invoice 2026-007 Acme Ltd.xml", beside the PDF's name.
QString xmlFileName(const Invoice &invoice, const Client &client);
