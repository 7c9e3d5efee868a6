#pragma once

// The text layer of a PDF made by QPdfWriter: what a viewer copies, searches and reads aloud.
// Qt maps each embedded glyph back to its character only for characters below U+10000, so the
// glyphs of emoji and other characters of the supplementary planes are drawn but carry no text.

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>

// A text the document drew, and the font it drew it with.
struct PdfDrawnText {
    QFont font;
    QString text;
};

// Whether `text` holds a character outside the Basic Multilingual Plane.
bool hasSupplementaryCharacters(const QString &text);

// `pdf`, made by QPdfWriter from `drawn` (among others), with the text-layer entry added for each
// glyph of a supplementary character that can be told for certain; a glyph that cannot stays
// without one. `pdf` itself when there is nothing to add, and also when the repair fails (that is
// logged): the document without it is still whole.
QByteArray withSupplementaryText(const QByteArray &pdf, const QList<PdfDrawnText> &drawn);
