#pragma once

// The PDF of a stored invoice as the screens preview, print and share it.

#include "core/records.h"

#include <QByteArray>
#include <QList>
#include <QString>

class AppState;

// The invoice's document, with the business identity of the current settings.
// Throws InvoicePdfError (data/invoice_pdf.h) when the document cannot be made.
QByteArray pdf(const AppState &state, const Invoice &invoice, const Client &client,
               const QList<InvoiceLine> &lines);

// The name the document is printed and shared under, "Invoice 2026-007 Acme Ltd.pdf": the
// number and the client's current name as they are, nothing replaced.
QString pdfFileName(const Invoice &invoice, const Client &client);
