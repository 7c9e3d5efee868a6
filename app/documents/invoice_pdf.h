#pragma once

// The invoice as a PDF document: what the client receives, prints and pays from.

#include "core/einvoice_model.h"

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

// The complete PDF file of the invoice (A4, one or more pages), drawn from its model: the sums
// printed are its stored ones, its VAT reason stands under them ("Reverse charge"). Characters no
// font of the document can draw are printed as U+FFFD (unprintableTexts names them). Needs a
// QGuiApplication; throws InvoicePdfError.
QByteArray buildInvoicePdf(const InvoiceModel &invoice);
// The same with the fonts read from `fontDir` instead of the compiled-in assets.
QByteArray buildInvoicePdf(const QString &fontDir, const InvoiceModel &invoice);

// A printed text of the invoice that holds characters no font of the PDF can draw.
struct UnprintableText {
    enum class Part { Business, Tax, Bank, Client, Invoice };  // where the user changes it
    Part part;
    QString where;       // "line 2", "the client's name", "the notes", …
    QString characters;  // each once, separated by a space: "🛸", "🛸 👾"
    // "🛸 in line 2 can't be printed"
    QString message() const;
    bool operator==(const UnprintableText &) const = default;
};

// Every text of the invoice's PDF that holds characters no font can draw, in the order the page
// prints them; empty when the PDF draws every character. Needs a QGuiApplication.
QList<UnprintableText> unprintableTexts(const InvoiceModel &invoice);
QList<UnprintableText> unprintableTexts(const QString &fontDir, const InvoiceModel &invoice);
