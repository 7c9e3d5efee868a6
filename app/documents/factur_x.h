#pragma once

// Factur-X: the invoice PDF as a PDF/A-3 file that carries the invoice's CII XML inside, so one
// file serves the person who reads it and the software that books it.

#include <QByteArray>
#include <QString>
#include <stdexcept>

class FacturXError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The name of the attachment that Factur-X readers look for.
inline constexpr const char *kFacturXFileName = "factur-x.xml";

// `pdf` with `xml` attached as factur-x.xml (an associated file, relationship "Alternative"),
// the sRGB output intent, and XMP metadata that declares PDF/A-3B and the Factur-X EN 16931
// profile. The pages and their content streams are copied unchanged; link annotations are
// marked printable, as PDF/A asks. Throws FacturXError when `pdf` cannot be read.
QByteArray withFacturX(const QByteArray &pdf, const QByteArray &xml);
