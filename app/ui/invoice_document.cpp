/*
 * Makes an invoice's PDF and its file name; the sender's identity is read from the settings at
 * each call, not from the invoice.
 */
#include "ui/invoice_document.h"

#include "app_state.h"
#include "core/business.h"
#include "data/invoice_pdf.h"

QByteArray pdf(const AppState &state, const Invoice &invoice, const Client &client,
               const QList<InvoiceLine> &lines)
{
    return buildInvoicePdf(Business::of(state.repo()), client, invoice, lines);
}

QString pdfFileName(const Invoice &invoice, const Client &client)
{
    return QStringLiteral("Invoice ") + invoice.number + QLatin1Char(' ') + client.name + QStringLiteral(".pdf");
}
