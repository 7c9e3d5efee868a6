#pragma once

// The faces the invoice PDF draws with, in the order it tries them, and what none of them can
// draw. Every character of a printed text is checked against this chain before it is laid out:
// left to itself, Qt would borrow whatever the machine has, or draw the missing-glyph box.

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

class PdfFontChain
{
public:
    // The four faces of the document: base, bold, figures, strong figures.
    enum Face { Base, Bold, Figure, FigureStrong };

    // The chain with the bundled faces read from `dir` (registered once per process) and the
    // system's faces for the scripts those lack. Throws InvoicePdfError when a bundled face
    // cannot be loaded. Needs a QGuiApplication.
    static const PdfFontChain &load(const QString &dir);

    // The system faces the chain looks for after the bundled ones, in order: on Linux those of
    // the Debian packages the set-up script installs, on Windows the system's own.
    static QStringList systemCandidates();

    QFont::Weight weight(Face face) const;
    // The families to draw `text` in with `face`: the face, the bundled fallbacks, then the
    // system's; Chinese, Japanese and Korean faces ordered by the text's own script, so that a
    // Han character of a Japanese text takes the Japanese form.
    QStringList families(Face face, const QString &text) const;
    // The system faces found here, in chain order.
    const QStringList &systemFamilies() const { return m_system; }

    // Whether some face of the chain draws `c` (characters drawn as nothing, such as line
    // feeds and joiners, need none).
    bool canDraw(char32_t c) const;
    // `text` with every character no face can draw replaced visibly: by U+FFFD where a face has
    // it, else by its code point ("[U+1F6F8]").
    QString printable(const QString &text) const;
    // The characters of `text` no face can draw, each once, in order of first appearance.
    QString missing(const QString &text) const;

private:
    PdfFontChain() = default;
    bool inFace(const QString &family, char32_t c) const;

    std::array<QString, 4> m_faces;
    QStringList m_bundled;  // fallbacks we ship, distinct, in order
    QStringList m_system;   // fallbacks the system has, in order
    // families() for each face, with Chinese, Japanese or Korean first among the system's faces
    std::array<std::array<QStringList, 3>, 4> m_families;
    mutable QHash<char32_t, bool> m_drawable;
};
