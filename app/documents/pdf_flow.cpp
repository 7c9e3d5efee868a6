#include "documents/pdf_flow.h"

#include <QTextCharFormat>
#include <QTextLine>

namespace {

// PDF literal strings end at an unbalanced parenthesis and treat a backslash as an escape, and
// Qt writes the link text into one unescaped; percent-encoding those bytes (and any byte outside
// printable ASCII) keeps the address the same for a browser and the file valid.
QString safeUri(const QString &url)
{
    QByteArray out;
    const QByteArray utf8 = url.toUtf8();
    for (char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F || c == '(' || c == ')' || c == '\\')
            out += '%' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
        else
            out += c;
    }
    return QString::fromLatin1(out);
}

} // namespace

PdfText::PdfText(const QString &text, const QFont &font, const QColor &color, qreal width,
                 Qt::Alignment align)
    : m_color(color)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout = std::make_shared<QTextLayout>(t, font);
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        m_tops.push_back(y);
        m_width = qMax(m_width, line.naturalTextWidth());
    }
    m_layout->endLayout();
}

qreal PdfText::ascent() const
{
    return lineCount() > 0 ? m_layout->lineAt(0).ascent() : 0;
}

int PdfText::linesFitting(int from, qreal room, bool atLeastOne) const
{
    int to = from;
    while (to < lineCount() && lineTop(to + 1) - lineTop(from) <= room)
        ++to;
    if (to == from && atLeastOne && from < lineCount())
        ++to;
    return to - from;
}

void PdfText::drawLines(QPainter &p, const QPointF &topLeft, int from, int to) const
{
    if (!m_layout || from >= to)
        return;
    p.setPen(m_color);
    const QPointF origin = topLeft - QPointF(0, lineTop(from));
    for (int i = from; i < to; ++i)
        m_layout->lineAt(i).draw(&p, origin);
}

void pdfLink(QPainter &p, const QRectF &rect, const QString &url, const QFont &font)
{
    // Qt's PDF engine writes a link annotation for a text run carrying an anchor, over the run's
    // advance and from its baseline up by ascent minus descent, mapped through the painter's
    // transform. A no-break space (no outline, nothing to extract) scaled onto `rect` thus gives
    // one annotation whose rectangle is exactly `rect`.
    const QString run(QChar(0x00A0));
    QTextLayout layout(run, font);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorHref(safeUri(url));
    layout.setFormats({QTextLayout::FormatRange{0, int(run.size()), anchor}});
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(PdfText::kUnbounded);
    layout.endLayout();
    const qreal advance = line.cursorToX(int(run.size()));
    const qreal height = line.ascent() - line.descent();
    if (advance <= 0 || height <= 0 || rect.isEmpty())
        return;
    p.save();
    p.translate(rect.left(), rect.bottom());
    p.scale(rect.width() / advance, rect.height() / height);
    p.setPen(Qt::black);
    layout.draw(&p, QPointF(0, -line.ascent()));
    p.restore();
}

PdfFlow::PdfFlow(qreal top, qreal bottom) : m_top(top), m_bottom(bottom), m_y(top)
{
    m_pages.emplace_back();
}

void PdfFlow::newPage()
{
    m_pages.emplace_back();
    m_y = m_top;
}

void PdfFlow::gap(qreal h)
{
    if (!atPageTop())
        m_y = qMin(m_y + h, m_bottom);
}

qreal PdfFlow::place(qreal h, Block block)
{
    if (h > room() && !atPageTop())
        newPage();
    const qreal top = m_y;
    placeHere(h, std::move(block));
    return top;
}

void PdfFlow::placeHere(qreal h, Block block)
{
    const qreal top = m_y;
    m_pages.back().push_back([top, block = std::move(block)](QPainter &p, int, int) { block(p, top); });
    m_y += h;
}
