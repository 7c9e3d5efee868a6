#pragma once

// The invoice as a PDF document: what the client receives, prints and pays from.

#include "core/business.h"
#include "core/records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <stdexcept>

// The document could not be made: a font asset that cannot be loaded or a failing writer.
class InvoicePdfError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A tax rate in basis points as a percentage: "20" for 2000, "7.50" for 750, "0.01" for 1.
QString percentText(qint64 basisPoints);

// The complete PDF file of `invoice` (A4, one or more pages). The sums printed are the
// invoice's stored ones. Needs a QGuiApplication; throws InvoicePdfError.
QByteArray buildInvoicePdf(const Business &business, const Client &client, const Invoice &invoice,
                           const QList<InvoiceLine> &lines);

// The same with the fonts read from `fontDir` instead of the compiled-in assets.
QByteArray buildInvoicePdf(const QString &fontDir, const Business &business, const Client &client,
                           const Invoice &invoice, const QList<InvoiceLine> &lines);
