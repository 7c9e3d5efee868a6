#include "documents/pdf_fonts.h"

#include "documents/invoice_pdf.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <map>
#include <memory>
#include <vector>

namespace {

struct FontFile {
    const char *name;
    QFont::Weight weight;
};

// Space Grotesk comes as a copy without its ligatures: the PDF engine maps glyphs back to
// characters through the font's character map, where a ligature ("tt") has no entry, so a viewer
// would copy "https" as "h ps". Turning ligatures off with letter spacing instead would also pull
// right-to-left text apart and break Arabic's mandatory lam-alef.
constexpr std::array<FontFile, 4> kFontFiles{{
    {"pdf/SpaceGroteskNL-Regular", QFont::Normal},
    {"pdf/SpaceGroteskNL-Bold", QFont::Bold},
    {"IBMPlexMono-Regular", QFont::Normal},
    {"IBMPlexMono-SemiBold", QFont::DemiBold},
}};

// What the four faces cannot draw (currency symbols, Greek, Cyrillic and the scripts of South and
// West Asia) comes from these, in this order. Each family has its regular face, most a bold one.
constexpr std::array<const char *, 25> kBundledFallbacks{{
    "NotoSans-Regular", "NotoSans-Bold", "NotoSansHebrew-Regular", "NotoSansHebrew-Bold",
    "NotoSansArabic-Regular", "NotoSansArabic-Bold", "NotoSansDevanagari-Regular",
    "NotoSansDevanagari-Bold", "NotoSansBengali-Regular", "NotoSansBengali-Bold",
    "NotoSansTamil-Regular", "NotoSansTamil-Bold", "NotoSansTelugu-Regular", "NotoSansTelugu-Bold",
    "NotoSansGujarati-Regular", "NotoSansGujarati-Bold", "NotoSansGurmukhi-Regular",
    "NotoSansGurmukhi-Bold", "NotoSansKannada-Regular", "NotoSansKannada-Bold",
    "NotoSansMalayalam-Regular", "NotoSansMalayalam-Bold", "NotoSansArmenian-Regular",
    "NotoSansThai-Regular", "NotoSansKhmer-Regular",
}};

// Chinese, Japanese and Korean faces are tens of megabytes each and emoji are not ours to
// redraw, so those come from the system: faces every supported system has (on Debian, through
// the packages the set-up script installs). Emoji are drawn in outline: a PDF text face has no
// colour.
enum class SystemScript { Chinese, Japanese, Korean, Emoji };
struct SystemFace {
    const char *family;
    SystemScript script;
};
#ifdef Q_OS_WIN
constexpr std::array<SystemFace, 5> kSystemFaces{{
    {"Microsoft YaHei", SystemScript::Chinese},
    {"Yu Gothic", SystemScript::Japanese},
    {"Malgun Gothic", SystemScript::Korean},
    {"Segoe UI Symbol", SystemScript::Emoji},
    {"Segoe UI Emoji", SystemScript::Emoji},
}};
#else
constexpr std::array<SystemFace, 4> kSystemFaces{{
    {"Noto Sans CJK SC", SystemScript::Chinese},  // fonts-noto-cjk
    {"Noto Sans CJK JP", SystemScript::Japanese},
    {"Noto Sans CJK KR", SystemScript::Korean},
    {"Symbola", SystemScript::Emoji},  // fonts-symbola
}};
#endif

// Registers a font file once per process (the font database keeps every registration) and gives
// its family.
QString loadFont(const QString &dir, const char *name)
{
    static QHash<QString, QString> loaded;  // file -> family
    const QString file = QDir(dir).filePath(QLatin1String(name) + QLatin1String(".ttf"));
    auto it = loaded.constFind(file);
    if (it == loaded.cend()) {
        const int id = QFontDatabase::addApplicationFont(file);
        const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (names.isEmpty())
            throw InvoicePdfError(std::string("Cannot load the font ") + name);
        it = loaded.insert(file, names.first());
    }
    return *it;
}

// Characters that are laid out without a glyph of their own: controls, line and paragraph
// breaks, format characters (joiners, direction marks) and variation selectors.
bool drawnAsNothing(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0x034F;
}

} // namespace

const PdfFontChain &PdfFontChain::load(const QString &dir)
{
    // The font database is the GUI's: without one, Qt would crash, not fail.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        throw InvoicePdfError("The PDF's fonts need a running QGuiApplication");
    static std::map<QString, std::unique_ptr<PdfFontChain>> chains;
    auto &slot = chains[dir];
    if (slot)
        return *slot;
    std::unique_ptr<PdfFontChain> chain(new PdfFontChain);
    for (size_t i = 0; i < kFontFiles.size(); ++i)
        chain->m_faces[i] = loadFont(dir, kFontFiles[i].name);
    for (const char *name : kBundledFallbacks) {
        const QString family = loadFont(dir, (QByteArray("pdf/") + name).constData());
        if (!chain->m_bundled.contains(family))
            chain->m_bundled.append(family);
    }
    // Only faces that are really there: a family the system lacks would stand in for the
    // default font and claim its characters.
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : systemCandidates())
        if (installed.contains(family))
            chain->m_system.append(family);
    for (size_t face = 0; face < chain->m_faces.size(); ++face)
        for (const SystemScript script : {SystemScript::Chinese, SystemScript::Japanese, SystemScript::Korean}) {
            QStringList out{chain->m_faces[face]};
            out += chain->m_bundled;
            for (const SystemFace &f : kSystemFaces)
                if (f.script == script && chain->m_system.contains(QLatin1String(f.family)))
                    out << QLatin1String(f.family);
            for (const QString &family : chain->m_system)
                if (!out.contains(family))
                    out << family;
            chain->m_families[face][size_t(script)] = out;
        }
    slot = std::move(chain);
    return *slot;
}

QStringList PdfFontChain::systemCandidates()
{
    QStringList out;
    for (const SystemFace &f : kSystemFaces)
        out << QLatin1String(f.family);
    return out;
}

QFont::Weight PdfFontChain::weight(Face face) const
{
    return kFontFiles[size_t(face)].weight;
}

QStringList PdfFontChain::families(Face face, const QString &text) const
{
    // The script that decides a Han character's form: kana say Japanese, Hangul Korean. Both are
    // in the Basic Multilingual Plane, so UTF-16 units are enough.
    int first = 0;  // 0 Chinese, 1 Japanese, 2 Korean
    for (const QChar ch : text) {
        if (ch.unicode() < 0x1100 || ch.isSurrogate())
            continue;
        const QChar::Script s = ch.script();
        if (s == QChar::Script_Hiragana || s == QChar::Script_Katakana) {
            first = 1;
            break;
        }
        if (s == QChar::Script_Hangul) {
            first = 2;
            break;
        }
    }
    return m_families[size_t(face)][size_t(first)];
}

bool PdfFontChain::inFace(const QString &family, char32_t c) const
{
    // One face alone: with merging on, Qt answers for whatever fallback the system would lend.
    static QHash<QString, QFontMetricsF> metrics;
    auto it = metrics.constFind(family);
    if (it == metrics.cend()) {
        QFont font(family);
        font.setStyleStrategy(QFont::NoFontMerging);
        it = metrics.insert(family, QFontMetricsF(font));
    }
    return it->inFontUcs4(c);
}

bool PdfFontChain::canDraw(char32_t c) const
{
    if (drawnAsNothing(c))
        return true;
    if (const auto it = m_drawable.constFind(c); it != m_drawable.cend())
        return *it;
    bool found = false;
    for (const QString &family : m_faces)
        found = found || inFace(family, c);
    for (const QStringList *list : {&m_bundled, &m_system})
        for (const QString &family : *list)
            found = found || inFace(family, c);
    m_drawable.insert(c, found);
    return found;
}

QString PdfFontChain::printable(const QString &text) const
{
    bool clean = true;
    for (const QChar ch : text)
        if (ch.unicode() >= 0x80 && (ch.isSurrogate() || !canDraw(ch.unicode()))) {
            clean = false;
            break;
        }
    if (clean)  // the common case, without a copy
        return text;
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (canDraw(c))
            out += QString::fromUcs4(&c, 1);
        else if (canDraw(QChar::ReplacementCharacter))
            out += QChar(QChar::ReplacementCharacter);
        else
            out += QStringLiteral("[U+%1]").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
    }
    return out;
}

QString PdfFontChain::missing(const QString &text) const
{
    QString out;
    QList<char32_t> seen;
    for (const char32_t c : text.toUcs4())
        if (!canDraw(c) && !seen.contains(c)) {
            seen << c;
            if (!out.isEmpty())
                out += QLatin1Char(' ');
            out += QString::fromUcs4(&c, 1);
        }
    return out;
}
