/*
 * Turns a finished invoice PDF into a PDF/A-3 file with the invoice XML embedded, working on a
 * qpdf document held in memory. withFacturX parses the bytes, reads the document information once,
 * and hands that same Info to both changing steps: attach, which embeds and dates the XML, and
 * declarePdfA, which adds the XMP metadata, the colour output intent and the annotation flags. The
 * result is written to new bytes, so the caller's input stays as it was.
 */
#include "documents/factur_x.h"
#include "documents/qpdf_memory.h"

#include <QColorSpace>
#include <QFile>
#include <QRegularExpression>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QUtil.hh>

namespace {

// The size is passed along because the data may hold zero bytes, as an ICC profile does; built
// from the pointer alone, the string would end at the first one.
std::string bytes(const QByteArray &data)
{
    return std::string(data.constData(), size_t(data.size()));
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The sRGB profile the pages' DeviceRGB colours are declared in: the one Qt ships for its own
// PDF/A output, else one Qt builds from its sRGB colour space.
QByteArray srgbProfile()
{
    QFile shipped(QStringLiteral(":/qpdf/sRGB2014.icc"));
    if (shipped.open(QIODevice::ReadOnly)) {
        const QByteArray data = shipped.readAll();
        // An empty resource counts as a missing one and falls through to the profile Qt builds.
        if (!data.isEmpty())
            return data;
    }
    return QColorSpace(QColorSpace::SRgb).iccProfile();
}

// HTML escaping serves for XML here: it replaces the angle brackets, the ampersand and the double
// quote with entities that XML predefines too. Without it a title such as "A & B" would make the
// packet malformed.
QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A PDF date ("D:20261215104632+01'00'", "D:20261215104632Z") as XMP writes it
// ("2026-12-15T10:46:32+01:00"); "" when it does not read.
QString xmpDate(const QString &pdfDate)
{
    // Groups 1 to 6 are year to second and must be there, so a bare "D:20261215" does not match.
    // The zone is optional: group 7 is Z, or groups 8 to 10 are sign, hours and minutes. There is
    // no end anchor, so text after the matched part is ignored.
    static const QRegularExpression form(QStringLiteral(
        "^D:(\\d{4})(\\d{2})(\\d{2})(\\d{2})(\\d{2})(\\d{2})(?:(Z)|([+-])(\\d{2})'?(\\d{2})'?)?"));
    const QRegularExpressionMatch m = form.match(pdfDate);
    if (!m.hasMatch())
        return QString();
    QString out = QStringLiteral("%1-%2-%3T%4:%5:%6")
                      .arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5), m.captured(6));
    // For +01'00' groups 8, 9 and 10 are "+", "01" and "00", joined as "+01:00". A date without a
    // zone gets none.
    if (!m.captured(7).isEmpty())
        out += u'Z';
    else if (!m.captured(8).isEmpty())
        out += m.captured(8) + m.captured(9) + u':' + m.captured(10);
    return out;
}

struct Info {
    QString title, author, subject, keywords, creator, producer, created, modified;
};

// Copies the text entries of the trailer's information dictionary. Dates stay in PDF form, because
// attach needs them so and xmp converts them itself. A missing dictionary gives an Info of empty
// strings.
Info readInfo(QPDF &pdf)
{
    Info info;
    QPDFObjectHandle dict = pdf.getTrailer().getKey("/Info");
    if (!dict.isDictionary())
        return info;
    auto text = [&dict](const char *key) {
        // qpdf returns a null object for an absent key, so a missing entry and one of another type
        // both end as an empty string, which xmp leaves out.
        QPDFObjectHandle v = dict.getKey(key);
        return v.isString() ? QString::fromStdString(v.getUTF8Value()) : QString();
    };
    info.title = text("/Title");
    info.author = text("/Author");
    info.subject = text("/Subject");
    info.keywords = text("/Keywords");
    info.creator = text("/Creator");
    info.producer = text("/Producer");
    info.created = text("/CreationDate");
    info.modified = text("/ModDate");
    return info;
}

// The XMP packet: the document information mirrored (PDF/A wants both to agree), the PDF/A
// identification, and the Factur-X properties with the extension schema that declares them.
QByteArray xmp(const Info &info)
{
    QString dc, xmpBasic, pdfProps;
    if (!info.title.isEmpty())
        dc += QStringLiteral("   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n")
                  .arg(xmlEscaped(info.title));
    if (!info.author.isEmpty())
        dc += QStringLiteral("   <dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n").arg(xmlEscaped(info.author));
    if (!info.subject.isEmpty())
        dc += QStringLiteral("   <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:description>\n")
                  .arg(xmlEscaped(info.subject));
    if (!info.creator.isEmpty())
        xmpBasic += QStringLiteral("   <xmp:CreatorTool>%1</xmp:CreatorTool>\n").arg(xmlEscaped(info.creator));
    if (const QString d = xmpDate(info.created); !d.isEmpty())
        xmpBasic += QStringLiteral("   <xmp:CreateDate>%1</xmp:CreateDate>\n").arg(d);
    if (const QString d = xmpDate(info.modified); !d.isEmpty())
        xmpBasic += QStringLiteral("   <xmp:ModifyDate>%1</xmp:ModifyDate>\n").arg(d);
    if (!info.producer.isEmpty())
        pdfProps += QStringLiteral("   <pdf:Producer>%1</pdf:Producer>\n").arg(xmlEscaped(info.producer));
    if (!info.keywords.isEmpty())
        pdfProps += QStringLiteral("   <pdf:Keywords>%1</pdf:Keywords>\n").arg(xmlEscaped(info.keywords));

    // PDF/A accepts properties outside its predefined schemas only when the file describes them
    // itself, so the four fx names set in the packet each need an entry made here, spelled the
    // same.
    auto property = [](const char *name, const char *description) {
        return QStringLiteral("       <rdf:li rdf:parseType=\"Resource\">\n"
                              "        <pdfaProperty:name>%1</pdfaProperty:name>\n"
                              "        <pdfaProperty:valueType>Text</pdfaProperty:valueType>\n"
                              "        <pdfaProperty:category>external</pdfaProperty:category>\n"
                              "        <pdfaProperty:description>%2</pdfaProperty:description>\n"
                              "       </rdf:li>\n")
            .arg(QLatin1String(name), QLatin1String(description));
    };

    // The fragments are joined with + and not put in through arg(), so a "%1" inside a title or
    // keyword is not taken for a placeholder. The file name written out here must stay equal to
    // kFacturXFileName, under which attach embeds the XML.
    const QString packet =
        QStringLiteral("<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                       "   <pdfaid:part>3</pdfaid:part>\n"
                       "   <pdfaid:conformance>B</pdfaid:conformance>\n"
                       "  </rdf:Description>\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                       "   <dc:format>application/pdf</dc:format>\n")
        + dc
        + QStringLiteral("  </rdf:Description>\n"
                         "  <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n")
        + xmpBasic
        + QStringLiteral("  </rdf:Description>\n"
                         "  <rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n")
        + pdfProps
        + QStringLiteral("  </rdf:Description>\n"
                         "  <rdf:Description rdf:about=\"\" xmlns:fx=\"urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#\">\n"
                         "   <fx:DocumentType>INVOICE</fx:DocumentType>\n"
                         "   <fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>\n"
                         "   <fx:Version>1.0</fx:Version>\n"
                         "   <fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>\n"
                         "  </rdf:Description>\n"
                         "  <rdf:Description rdf:about=\"\"\n"
                         "    xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\"\n"
                         "    xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\"\n"
                         "    xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
                         "   <pdfaExtension:schemas>\n"
                         "    <rdf:Bag>\n"
                         "     <rdf:li rdf:parseType=\"Resource\">\n"
                         "      <pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>\n"
                         "      <pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#</pdfaSchema:namespaceURI>\n"
                         "      <pdfaSchema:prefix>fx</pdfaSchema:prefix>\n"
                         "      <pdfaSchema:property>\n"
                         "       <rdf:Seq>\n")
        + property("DocumentFileName", "The name of the embedded XML document")
        + property("DocumentType", "The type of the hybrid document in capital letters, e.g. INVOICE or ORDER")
        + property("Version", "The actual version of the standard applying to the embedded XML document")
        + property("ConformanceLevel", "The conformance level of the embedded XML document")
        + QStringLiteral("       </rdf:Seq>\n"
                         "      </pdfaSchema:property>\n"
                         "     </rdf:li>\n"
                         "    </rdf:Bag>\n"
                         "   </pdfaExtension:schemas>\n"
                         "  </rdf:Description>\n"
                         " </rdf:RDF>\n"
                         "</x:xmpmeta>\n"
                         "<?xpacket end=\"w\"?>");
    return packet.toUtf8();
}

// Wraps the XML in a file specification and hangs that in two places of the catalog: the embedded
// files tree, where viewers look for attachments, and /AF, which ties it to the document as a
// whole. PDF/A-3 asks for that second link.
void attach(QPDF &pdf, const QByteArray &xml, const Info &info)
{
    auto stream = QPDFEFStreamObjectHelper::createEFStream(pdf, bytes(xml));
    stream.setSubtype("text/xml");
    // Passed on unconverted, since the stream's date has to be in PDF form. The modification date
    // comes first and the creation date stands in when it is empty; with no creation date none is
    // set.
    if (!info.created.isEmpty())
        stream.setModDate(utf8(info.modified.isEmpty() ? info.created : info.modified));
    auto attachment = QPDFFileSpecObjectHelper::createFileSpec(pdf, kFacturXFileName, stream);
    attachment.setDescription("Factur-X invoice data (EN 16931)");
    QPDFObjectHandle attachmentObject = attachment.getObjectHandle();
    // Handles share the object they refer to, so this key also shows through attachment in the
    // call below and through the /AF entry.
    attachmentObject.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/Alternative"));
    // Keyed by name: an entry already stored as factur-x.xml is replaced, not doubled.
    QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(kFacturXFileName, attachment);

    QPDFObjectHandle root = pdf.getRoot();
    QPDFObjectHandle associated = QPDFObjectHandle::newArray();
    associated.appendItem(attachmentObject);
    root.replaceKey("/AF", associated);
}

void declarePdfA(QPDF &pdf, const Info &info)
{
    QPDFObjectHandle root = pdf.getRoot();

    QPDFObjectHandle metadata = pdf.newStream(bytes(xmp(info)));
    metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
    root.replaceKey("/Metadata", metadata);

    const QByteArray icc = srgbProfile();
    // The metadata is already in place at this point, but the throw ends withFacturX, and the
    // half-changed document goes with it.
    if (icc.isEmpty())
        throw FacturXError("No sRGB colour profile for the PDF/A output intent");
    QPDFObjectHandle profile = pdf.newStream(bytes(icc));
    // The number of colour components, which must match the profile: three for RGB.
    profile.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(3));
    QPDFObjectHandle intent = QPDFObjectHandle::newDictionary();
    intent.replaceKey("/Type", QPDFObjectHandle::newName("/OutputIntent"));
    // The name ends in 1 for PDF/A-3 as well: the later parts kept this subtype.
    intent.replaceKey("/S", QPDFObjectHandle::newName("/GTS_PDFA1"));
    intent.replaceKey("/OutputConditionIdentifier", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/Info", QPDFObjectHandle::newString("sRGB IEC61966-2.1"));
    intent.replaceKey("/DestOutputProfile", profile);
    QPDFObjectHandle intents = QPDFObjectHandle::newArray();
    intents.appendItem(pdf.makeIndirectObject(intent));
    root.replaceKey("/OutputIntents", intents);

    // Annotations must print and never hide (flag bits: 1 invisible, 2 hidden, 4 print, 32 no view).
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
        if (!annots.isArray())
            continue;
        // The loop variable is a copied handle, yet it refers to the same dictionary, so the
        // change reaches the document.
        for (QPDFObjectHandle annot : annots.aitems()) {
            if (!annot.isDictionary())
                continue;
            // A missing /F counts as 0. Hidden alone, 2, becomes 2 | 4 = 6 and, with bits 1, 2 and
            // 32 cleared, 4. Other flags are kept: 128 becomes 132.
            const long long flags = annot.getKey("/F").isInteger() ? annot.getKey("/F").getIntValue() : 0;
            annot.replaceKey("/F", QPDFObjectHandle::newInteger((flags | 4) & ~(1 | 2 | 32)));
        }
    }
}

} // namespace

QByteArray withFacturX(const QByteArray &pdfBytes, const QByteArray &xml)
{
    try {
        QPDF pdf;
        readPdfFrom(pdf, pdfBytes, "invoice.pdf");
        const Info info = readInfo(pdf);
        attach(pdf, xml, info);
        declarePdfA(pdf, info);
        return writtenPdf(pdf, "1.7");
    } catch (const FacturXError &) {
        // FacturXError is itself a std::exception, so without this handler the next one would
        // catch it and put its prefix before a message that is already complete.
        throw;
    } catch (const std::exception &e) {
        throw FacturXError(std::string("The Factur-X PDF could not be made: ") + e.what());
    }
}
