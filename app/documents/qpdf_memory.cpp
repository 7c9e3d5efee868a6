/*
 * Parses a PDF from a byte array into the caller's QPDF and serialises one back, without temporary
 * files.
 */
#include "documents/qpdf_memory.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

void readPdfFrom(QPDF &pdf, const QByteArray &bytes, const char *name)
{
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile(name, bytes.constData(), size_t(bytes.size()));
}

QByteArray writtenPdf(QPDF &pdf, const char *minimumVersion)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    // Existing filters stay undecoded, so compression below reaches only unfiltered streams, such
    // as a replaced ToUnicode map.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(true);
    if (minimumVersion)
        writer.setMinimumPDFVersion(minimumVersion);
    writer.setDeterministicID(true);
    writer.write();
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    // Copies the bytes, since qpdf's buffer is released on return.
    return QByteArray(reinterpret_cast<const char *>(out->getBuffer()), qsizetype(out->getSize()));
}
