#pragma once

// qpdf over PDFs held in memory: the invoice as QPDFWriter drew it, changed in place.

#include <QByteArray>

class QPDF;

// Reads `bytes` into `pdf`, with qpdf's warnings kept out of the log. qpdf reads the bytes where
// they are: they must outlive `pdf`.
void readPdfFrom(QPDF &pdf, const QByteArray &bytes, const char *name);

// `pdf` written out: the streams it was read with stay byte for byte as they were (the drawn
// pages above all), only new and replaced ones are compressed, and the file's ID follows from its
// content, so the same invoice always gives the same file. `minimumVersion` raises the header's
// version when given ("1.7").
QByteArray writtenPdf(QPDF &pdf, const char *minimumVersion = nullptr);
