#include "documents/pdf_text_layer.h"

#include "core/log.h"
#include "documents/qpdf_memory.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cctype>
#include <map>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

// How the glyphs are told apart: Qt does not copy a face's glyphs into the subset it embeds but
// writes each one anew from the outline the face gives for it, the same way every time. So the
// character of a glyph without text is found by drawing each supplementary character of the
// document alone, in the same font, on a page of a scratch PDF, and comparing what Qt embedded
// for it there (outline bytes and advance, in a face of the same name) with the glyphs left
// without text. A glyph that matches no character, or more than one, gets no entry.

namespace {

class Malformed : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The big-endian number of `bytes` bytes at `at` in `data`.
quint32 be(const std::string &data, size_t at, size_t bytes)
{
    if (at > data.size() || bytes > data.size() - at)
        throw Malformed("a font table ends early");
    quint32 v = 0;
    for (size_t i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(data[at + i]);
    return v;
}

struct SubsetGlyph {
    std::string outline;  // as in the glyf table, padding included
    quint32 advance;
};

// The glyphs of a TrueType subset by glyph id.
std::vector<SubsetGlyph> subsetGlyphs(const std::string &ttf)
{
    struct Table {
        size_t offset = 0, length = 0;
        bool found = false;
    };
    std::map<std::string, Table> tables{{"head", {}}, {"maxp", {}}, {"hhea", {}}, {"hmtx", {}}, {"loca", {}}, {"glyf", {}}};
    const quint32 count = be(ttf, 4, 2);
    for (quint32 i = 0; i < count; ++i) {
        const size_t entry = 12 + 16 * size_t(i);
        be(ttf, entry, 16);
        auto it = tables.find(ttf.substr(entry, 4));
        if (it == tables.end())
            continue;
        const size_t offset = be(ttf, entry + 8, 4);
        const size_t length = be(ttf, entry + 12, 4);
        if (offset > ttf.size() || length > ttf.size() - offset)
            throw Malformed("a font table lies outside the font");
        it->second = {offset, length, true};
    }
    for (const auto &[tag, table] : tables)
        if (!table.found)
            throw Malformed("the font has no " + tag + " table");
    const std::string head = ttf.substr(tables["head"].offset, tables["head"].length);
    const std::string loca = ttf.substr(tables["loca"].offset, tables["loca"].length);
    const std::string glyf = ttf.substr(tables["glyf"].offset, tables["glyf"].length);
    const std::string hmtx = ttf.substr(tables["hmtx"].offset, tables["hmtx"].length);
    const bool longOffsets = be(head, 50, 2) != 0;
    const quint32 glyphs = be(ttf.substr(tables["maxp"].offset, tables["maxp"].length), 4, 2);
    const quint32 metrics = be(ttf.substr(tables["hhea"].offset, tables["hhea"].length), 34, 2);
    if (metrics == 0)
        throw Malformed("the font has no advance widths");

    auto offset = [&](quint32 g) -> size_t { return longOffsets ? be(loca, 4 * size_t(g), 4) : 2 * size_t(be(loca, 2 * size_t(g), 2)); };
    std::vector<SubsetGlyph> out;
    out.reserve(glyphs);
    for (quint32 g = 0; g < glyphs; ++g) {
        const size_t from = offset(g);
        const size_t to = offset(g + 1);
        if (from > to || to > glyf.size())
            throw Malformed("a glyph lies outside the glyf table");
        out.push_back({glyf.substr(from, to - from), be(hmtx, 4 * size_t(std::min(g, metrics - 1)), 2)});
    }
    return out;
}

// The codes a ToUnicode CMap gives text for (Qt's codes are two bytes: the glyph ids).
std::vector<bool> mappedCodes(const std::string &cmap)
{
    std::vector<bool> mapped(0x10000, false);
    enum class Section { None, Chars, Ranges } section = Section::None;
    std::vector<quint32> codes;  // the source codes read so far in the current entry
    bool inArray = false;
    auto code = [](const std::string &hex) {
        if (hex.empty() || hex.size() > 4)
            throw Malformed("a ToUnicode code is not two bytes");
        return quint32(std::stoul(hex, nullptr, 16));
    };
    for (size_t i = 0; i < cmap.size();) {
        const char c = cmap[i];
        if (c == '<') {
            const size_t end = cmap.find('>', i);
            if (end == std::string::npos)
                throw Malformed("the ToUnicode map ends in a string");
            std::string hex;
            for (size_t j = i + 1; j < end; ++j)
                if (std::isxdigit(static_cast<unsigned char>(cmap[j])))
                    hex += cmap[j];
            i = end + 1;
            if (section == Section::None || inArray)
                continue;
            const size_t sources = section == Section::Chars ? 1 : 2;
            if (codes.size() < sources) {
                codes.push_back(code(hex));
                continue;
            }
            // The destination ends the entry.
            for (quint32 k = codes.front(); k <= codes.back(); ++k)
                mapped[k] = true;
            codes.clear();
        } else if (c == '[' || c == ']') {
            inArray = c == '[';
            if (c == '[' && section == Section::Ranges && codes.size() == 2) {
                for (quint32 k = codes.front(); k <= codes.back(); ++k)
                    mapped[k] = true;
                codes.clear();
            }
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            size_t end = i;
            while (end < cmap.size() && std::isalnum(static_cast<unsigned char>(cmap[end])))
                ++end;
            const std::string word = cmap.substr(i, end - i);
            if (word == "beginbfchar")
                section = Section::Chars;
            else if (word == "beginbfrange")
                section = Section::Ranges;
            else if (word == "endbfchar" || word == "endbfrange")
                section = Section::None;
            codes.clear();
            i = end;
        } else {
            ++i;
        }
    }
    return mapped;
}

std::string streamData(QPDFObjectHandle stream)
{
    const std::shared_ptr<Buffer> buffer = stream.getStreamData(qpdf_dl_generalized);
    if (!buffer || buffer->getSize() == 0)
        return std::string();
    return std::string(reinterpret_cast<const char *>(buffer->getBuffer()), buffer->getSize());
}

// A font Qt embedded: a Type0 font over one TrueType CID font whose CIDs are its glyph ids.
struct EmbeddedFont {
    QPDFObjGen object;
    std::string name;  // the face's PostScript name, without the subset tag
    QPDFObjectHandle toUnicode;
    std::vector<SubsetGlyph> glyphs;
};

std::vector<EmbeddedFont> embeddedFonts(QPDF &pdf)
{
    std::vector<EmbeddedFont> out;
    for (QPDFObjectHandle font : pdf.getAllObjects()) {
        if (!font.isDictionary() || !font.getKey("/Type").isNameAndEquals("/Font")
            || !font.getKey("/Subtype").isNameAndEquals("/Type0"))
            continue;
        QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
        if (!descendants.isArray() || descendants.getArrayNItems() != 1)
            continue;
        QPDFObjectHandle cidFont = descendants.getArrayItem(0);
        if (!cidFont.isDictionary() || !cidFont.getKey("/Subtype").isNameAndEquals("/CIDFontType2"))
            continue;
        QPDFObjectHandle toGid = cidFont.getKey("/CIDToGIDMap");
        if (!toGid.isNull() && !toGid.isNameAndEquals("/Identity"))
            continue;
        QPDFObjectHandle file = cidFont.getKey("/FontDescriptor").isDictionary()
            ? cidFont.getKey("/FontDescriptor").getKey("/FontFile2")
            : QPDFObjectHandle::newNull();
        if (!file.isStream() || !font.getKey("/BaseFont").isName())
            continue;
        std::string name = font.getKey("/BaseFont").getName().substr(1);
        if (name.size() > 7 && name[6] == '+'
            && std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
            name.erase(0, 7);
        out.push_back({font.getObjGen(), name, font.getKey("/ToUnicode"), subsetGlyphs(streamData(file))});
    }
    return out;
}

// A glyph as Qt embeds it: the face's name, the outline bytes and the advance.
using GlyphKey = std::tuple<std::string, std::string, quint32>;

// The glyphs a page's content shows: the font's resource name and the two-byte code.
class ShownGlyphs : public QPDFObjectHandle::ParserCallbacks
{
public:
    std::set<std::pair<std::string, quint32>> glyphs;

    void handleObject(QPDFObjectHandle object) override
    {
        if (!object.isOperator()) {
            m_operands.push_back(object);
            return;
        }
        const std::string op = object.getOperatorValue();
        if (op == "Tf" && !m_operands.empty() && m_operands.front().isName())
            m_font = m_operands.front().getName();
        else if (op == "Tj" || op == "'" || op == "\"" || op == "TJ")
            for (QPDFObjectHandle operand : m_operands) {
                if (operand.isString())
                    show(operand.getStringValue());
                else if (operand.isArray())
                    for (QPDFObjectHandle item : operand.getArrayAsVector())
                        if (item.isString())
                            show(item.getStringValue());
            }
        m_operands.clear();
    }
    void handleEOF() override {}

private:
    void show(const std::string &codes)
    {
        for (size_t i = 0; i + 1 < codes.size(); i += 2)
            glyphs.emplace(m_font, be(codes, i, 2));
    }

    std::vector<QPDFObjectHandle> m_operands;
    std::string m_font;
};

// The glyph Qt embeds for each of `chars` drawn alone in `font`, one character to a page of a
// scratch document; none for a character drawn as anything but one glyph with an outline.
std::vector<std::pair<GlyphKey, char32_t>> probe(const QFont &font, const std::vector<char32_t> &chars)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly))
            return {};
        QPdfWriter writer(&buffer);
        QPainter p;
        if (!p.begin(&writer))
            return {};
        p.setFont(font);
        for (size_t i = 0; i < chars.size(); ++i) {
            if (i > 0 && !writer.newPage())
                return {};
            p.drawText(QPointF(100, 1000), QString::fromUcs4(&chars[i], 1));
        }
        if (!p.end())
            return {};
    }
    QPDF pdf;
    readPdfFrom(pdf, bytes, "probe.pdf");
    const std::vector<EmbeddedFont> fonts = embeddedFonts(pdf);
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    if (pages.size() != chars.size())
        return {};
    std::vector<std::pair<GlyphKey, char32_t>> out;
    for (size_t i = 0; i < pages.size(); ++i) {
        ShownGlyphs shown;
        pages[i].parseContents(&shown);
        if (shown.glyphs.size() != 1)
            continue;
        const auto &[resource, code] = *shown.glyphs.begin();
        QPDFObjectHandle resources = pages[i].getAttribute("/Resources", false);
        QPDFObjectHandle dict = resources.isDictionary() ? resources.getKey("/Font") : QPDFObjectHandle::newNull();
        if (!dict.isDictionary())
            continue;
        const QPDFObjGen object = dict.getKey(resource).getObjGen();
        const auto f = std::find_if(fonts.begin(), fonts.end(), [&](const EmbeddedFont &e) { return e.object == object; });
        if (f == fonts.end() || code == 0 || code >= f->glyphs.size() || f->glyphs[code].outline.empty())
            continue;
        out.emplace_back(GlyphKey(f->name, f->glyphs[code].outline, f->glyphs[code].advance), chars[i]);
    }
    return out;
}

QString fontKey(const QFont &font)
{
    return font.families().join(u'\n') + u'\n' + QString::number(font.weight()) + u'\n'
        + QString::number(int(font.style()));
}

std::string hex4(quint32 v)
{
    return QByteArray::number(v, 16).toUpper().rightJustified(4, '0').toStdString();
}

// `c` in UTF-16BE, as hex digits.
std::string utf16Hex(char32_t c)
{
    const char32_t v = c - 0x10000;
    return hex4(0xD800 + (v >> 10)) + hex4(0xDC00 + (v & 0x3FF));
}

QByteArray repaired(const QByteArray &bytes, const QList<PdfDrawnText> &drawn)
{
    // The supplementary characters of each font, each once.
    std::map<QString, std::pair<QFont, std::vector<char32_t>>> byFont;
    for (const PdfDrawnText &d : drawn) {
        if (!hasSupplementaryCharacters(d.text))
            continue;
        auto &[font, chars] = byFont.try_emplace(fontKey(d.font), d.font, std::vector<char32_t>()).first->second;
        for (const char32_t c : d.text.toUcs4())
            if (c > 0xFFFF && std::find(chars.begin(), chars.end(), c) == chars.end())
                chars.push_back(c);
    }
    // Which glyph is which character; 0 where two characters have the same glyph.
    std::map<GlyphKey, char32_t> characters;
    for (const auto &[key, fontChars] : byFont)
        for (const auto &[glyph, c] : probe(fontChars.first, fontChars.second)) {
            const auto [it, added] = characters.emplace(glyph, c);
            if (!added && it->second != c)
                it->second = 0;
        }
    if (characters.empty())
        return bytes;

    QPDF pdf;
    readPdfFrom(pdf, bytes, "invoice.pdf");
    bool changed = false;
    for (EmbeddedFont &font : embeddedFonts(pdf)) {
        if (!font.toUnicode.isStream())
            continue;
        std::string cmap = streamData(font.toUnicode);
        const std::vector<bool> mapped = mappedCodes(cmap);
        std::map<GlyphKey, std::vector<quint32>> withoutText;
        for (quint32 cid = 1; cid < font.glyphs.size() && cid < mapped.size(); ++cid)
            if (!mapped[cid])
                withoutText[GlyphKey(font.name, font.glyphs[cid].outline, font.glyphs[cid].advance)].push_back(cid);
        std::map<quint32, char32_t> found;
        for (const auto &[glyph, cids] : withoutText) {
            const auto it = characters.find(glyph);
            // Two glyphs of one outline here could each be the character: neither is named.
            if (it != characters.end() && it->second != 0 && cids.size() == 1)
                found.emplace(cids.front(), it->second);
        }
        std::vector<std::string> entries;
        for (const auto &[cid, c] : found)
            entries.push_back('<' + hex4(cid) + "> <" + utf16Hex(c) + ">\n");
        const size_t end = cmap.rfind("endcmap");
        if (entries.empty() || end == std::string::npos)
            continue;
        std::string block;
        for (size_t i = 0; i < entries.size(); i += 100) {  // a CMap section holds at most 100
            const size_t n = std::min<size_t>(100, entries.size() - i);
            block += std::to_string(n) + " beginbfchar\n";
            for (size_t k = i; k < i + n; ++k)
                block += entries[k];
            block += "endbfchar\n";
        }
        cmap.insert(end, block);
        font.toUnicode.replaceStreamData(cmap, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
        changed = true;
    }
    if (!changed)
        return bytes;

    return writtenPdf(pdf);  // everything else stays as Qt wrote it
}

} // namespace

bool hasSupplementaryCharacters(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isHighSurrogate(); });
}

QByteArray withSupplementaryText(const QByteArray &pdf, const QList<PdfDrawnText> &drawn)
{
    try {
        return repaired(pdf, drawn);
    } catch (const std::exception &e) {
        qCWarning(lcStore) << "supplementary characters left out of the PDF's text:" << e.what();
        return pdf;
    }
}
