#pragma once

// A small layout kit for documents painted on a QPdfWriter: laid-out text, a body that flows
// over pages, and link annotations over any rectangle. Lengths are device units of the writer.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QString>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <vector>

// A text laid out in lines no wider than a given width; line feeds are kept.
class PdfText
{
public:
    static constexpr qreal kUnbounded = 1e9;

    PdfText() = default;
    PdfText(const QString &text, const QFont &font, const QColor &color, qreal width = kUnbounded,
            Qt::Alignment align = Qt::AlignLeft);

    qreal width() const { return m_width; }  // the widest line
    qreal height() const { return lineTop(lineCount()); }
    qreal ascent() const;                    // of the first line
    int lineCount() const { return int(m_tops.size()) - 1; }
    // Top of line `i` from the top of the text; lineTop(lineCount()) is the height.
    qreal lineTop(int i) const { return m_tops.at(i); }
    // How many lines from `from` fit in `room` (at least one when `atLeastOne`).
    int linesFitting(int from, qreal room, bool atLeastOne) const;

    void draw(QPainter &p, const QPointF &topLeft) const { drawLines(p, topLeft, 0, lineCount()); }
    // Draws lines [from, to) with the top of line `from` at `topLeft`.
    void drawLines(QPainter &p, const QPointF &topLeft, int from, int to) const;

private:
    std::shared_ptr<QTextLayout> m_layout;
    QColor m_color;
    qreal m_width = 0;
    std::vector<qreal> m_tops{0};
};

// Makes `rect` of the page being painted a link to `url`: one link annotation with exactly that
// rectangle. `font` is any font embedded in the document.
void pdfLink(QPainter &p, const QRectF &rect, const QString &url, const QFont &font);

// The body of a document as pages of paint operations. Everything is laid out before anything
// is painted, so every page knows the page count.
class PdfFlow
{
public:
    using Paint = std::function<void(QPainter &p, int page, int pageCount)>;
    using Block = std::function<void(QPainter &p, qreal top)>;

    PdfFlow(qreal top, qreal bottom);

    qreal y() const { return m_y; }
    qreal room() const { return m_bottom - m_y; }
    qreal pageRoom() const { return m_bottom - m_top; }
    bool atPageTop() const { return m_y <= m_top; }
    int pageCount() const { return int(m_pages.size()); }
    const std::vector<Paint> &page(int i) const { return m_pages.at(i); }

    void newPage();
    // White space between blocks; none at the top of a page.
    void gap(qreal h);
    // Places a block of height `h` here, or at the top of the next page when it does not fit.
    // A block taller than a page is placed anyway: callers split those first.
    qreal place(qreal h, Block block);
    // Places `block` of height `h` here without any page check.
    void placeHere(qreal h, Block block);

private:
    qreal m_top;
    qreal m_bottom;
    qreal m_y;
    std::vector<std::vector<Paint>> m_pages;
};
