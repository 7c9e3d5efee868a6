#include "documents/invoice_pdf.h"

#include "core/invoice_texts.h"
#include "core/units.h"
#include "documents/pdf_flow.h"
#include "documents/pdf_fonts.h"
#include "documents/pdf_text_layer.h"

#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace {

const QColor kInk(0x1B, 0x1F, 0x2A);
const QColor kMuted(0x5B, 0x5F, 0x6B);
const QColor kLine(0xD9, 0xD2, 0xC3);
const QColor kAccent(0xD2, 0x49, 0x1A);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);

using Face = PdfFontChain::Face;

// Whether some face of the document can draw every character of `text`.
bool drawable(const PdfFontChain &chain, const QString &text)
{
    for (const char32_t c : text.toUcs4())
        if (!chain.canDraw(c))
            return false;
    return true;
}

using Block = PdfFlow::Block;

// Texts stacked from a common top, each at its own offset.
struct Stack {
    std::vector<std::pair<PdfText, QPointF>> items;
    qreal height = 0;

    void add(const PdfText &text, qreal x = 0) { addAt(text, x, height); }
    void addAt(const PdfText &text, qreal x, qreal y)
    {
        items.emplace_back(text, QPointF(x, y));
        height = qMax(height, y + text.height());
    }
    void space(qreal h) { height += h; }
    void draw(QPainter &p, const QPointF &at) const
    {
        for (const auto &[text, offset] : items)
            text.draw(p, at + offset);
    }
};

struct Footer {
    qreal height = 0;
    std::function<void(QPainter &p, qreal top, int page, int pageCount)> paint;
};

class InvoiceDocument
{
public:
    InvoiceDocument(QPdfWriter &writer, const PdfFontChain &chain, const InvoiceModel &invoice)
        : m_writer(writer), m_chain(chain), m_invoice(invoice), m_k(writer.resolution() / 72.0)
    {
        const QSizeF page = writer.pageLayout().fullRectPoints().size() * m_k;
        m_content = QRectF(QPointF(pt(48), pt(48)), page - QSizeF(pt(96), pt(96)));
        m_spacingScale = spacingScale();
    }

    void paint();
    // The texts drawn with characters outside the Basic Multilingual Plane, and their fonts.
    const QList<PdfDrawnText> &supplementaryTexts() const { return m_supplementary; }

private:
    qreal pt(qreal points) const { return points * m_k; }
    qreal width() const { return m_content.width(); }
    qreal spacingScale() const;
    // `forText`: the text the font is for, which orders the faces of Chinese, Japanese and Korean.
    QFont font(Face face, qreal points, qreal letterSpacing = 0, const QString &forText = QString()) const;
    // Every text of the document goes through here: what no face can draw is replaced visibly.
    PdfText text(const QString &s, Face face, qreal points, const QColor &color,
                 qreal width = PdfText::kUnbounded, Qt::Alignment align = Qt::AlignLeft) const
    {
        const QString printable = m_chain.printable(s);
        const QFont f = font(face, points, 0, printable);
        if (hasSupplementaryCharacters(printable))
            m_supplementary.append({f, printable});
        return PdfText(printable, f, color, width, align);
    }
    // The capitals over blocks and columns.
    PdfText label(const QString &s, qreal width = PdfText::kUnbounded, Qt::Alignment align = Qt::AlignLeft) const
    {
        return PdfText(s, font(Face::Base, 8, 1), kMuted, width, align);
    }
    QString money(qint64 minor) const;

    PdfFlow body(qreal footerHeight) const;
    void header(PdfFlow &flow) const;
    void details(PdfFlow &flow) const;
    void table(PdfFlow &flow) const;
    void row(PdfFlow &flow, const std::array<PdfText, 4> &cells, const std::array<qreal, 4> &xs,
             bool &ruleAbove) const;
    void sums(PdfFlow &flow) const;
    void notes(PdfFlow &flow) const;
    void payBox(PdfFlow &flow) const;
    void paidBox(PdfFlow &flow) const;
    Footer footer(int pageCount) const;

    QPdfWriter &m_writer;
    const PdfFontChain &m_chain;
    const InvoiceModel &m_invoice;
    qreal m_k;  // device units per point
    qreal m_spacingScale = 1;
    QRectF m_content;
    mutable QList<PdfDrawnText> m_supplementary;
};

// A symbol no bundled face can draw would print as a blank box and be missing from the text
// layer, so such amounts carry the currency's code instead.
QString InvoiceDocument::money(qint64 minor) const
{
    const QString text = fmtMoney(minor, m_invoice.currency);
    const QString symbol = currencySymbol(m_invoice.currency);
    if (drawable(m_chain, symbol)) {
        // A right-to-left symbol (the afghani's) would take the digits into its run and end up
        // after them; marks on both sides keep it in front, where every other symbol stands.
        const bool rtl = std::any_of(symbol.begin(), symbol.end(), [](QChar c) {
            return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
        });
        if (!rtl)
            return text;
        QString marked = text;
        const QChar lrm(0x200E);
        return marked.replace(marked.indexOf(symbol), symbol.size(), lrm + symbol + lrm);
    }
    QString coded = text;
    return coded.replace(coded.indexOf(symbol), symbol.size(), m_invoice.currency.toUpper());
}

QFont InvoiceDocument::font(Face face, qreal points, qreal letterSpacing, const QString &forText) const
{
    QFont f;
    f.setFamilies(m_chain.families(face, forText));
    f.setWeight(m_chain.weight(face));
    f.setStyle(QFont::StyleNormal);
    f.setPointSizeF(points);
    f.setHintingPreference(QFont::PreferNoHinting);
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, pt(letterSpacing) / m_spacingScale);
    return QFont(f, &m_writer);
}

// Absolute letter spacing is taken in pixels of the screen's resolution, so on the writer it
// comes out scaled by the ratio of the two; measured rather than assumed.
qreal InvoiceDocument::spacingScale() const
{
    const QString probe = QStringLiteral("II");
    QFont plain(m_chain.families(Face::Base, QString()).constFirst());
    plain.setPointSizeF(8);
    QFont spaced = plain;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 64);
    const qreal plainWidth = PdfText(probe, QFont(plain, &m_writer), kBlack).width();
    const qreal spacedWidth = PdfText(probe, QFont(spaced, &m_writer), kBlack).width();
    const qreal scale = (spacedWidth - plainWidth) / (64 * probe.size());
    return scale > 0 ? scale : 1;
}

void InvoiceDocument::paint()
{
    // The footer's height can depend on the page count ("Page N of M" narrows the footer line),
    // so the body is laid out again in the rare case that the real count changes it.
    Footer foot = footer(1);
    PdfFlow flow = body(foot.height);
    Footer real = footer(flow.pageCount());
    if (real.height != foot.height) {
        flow = body(real.height);
        real = footer(flow.pageCount());
    }

    QPainter p;
    if (!p.begin(&m_writer))
        throw InvoicePdfError("The PDF writer could not start the document");
    const int pages = flow.pageCount();
    const qreal footerTop = m_content.bottom() - real.height;
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !m_writer.newPage())
            throw InvoicePdfError("The PDF writer could not add a page");
        for (const auto &op : flow.page(i))
            op(p, i + 1, pages);
        real.paint(p, footerTop, i + 1, pages);
    }
    if (!p.end())
        throw InvoicePdfError("The PDF writer could not finish the document");
}

PdfFlow InvoiceDocument::body(qreal footerHeight) const
{
    PdfFlow flow(m_content.top(), m_content.bottom() - footerHeight);
    header(flow);
    flow.gap(pt(28));
    details(flow);
    flow.gap(pt(24));
    table(flow);
    flow.gap(pt(16));
    sums(flow);
    if (!m_invoice.notes.isEmpty())
        notes(flow);
    // A paid invoice asks for nothing: its payment box, pay link and all, says when it was paid.
    if (m_invoice.paidOn.isValid())
        paidBox(flow);
    else if (!m_invoice.payLink.isEmpty())
        payBox(flow);
    return flow;
}

void InvoiceDocument::header(PdfFlow &flow) const
{
    const qreal rightMax = width() / 2;
    const PdfText title = text(m_invoice.title, Face::Bold, 30, kInk, rightMax, Qt::AlignRight);
    const PdfText number = text(invoiceText(TextId::NumberPrefix, {m_invoice.number}), Face::Figure, 10, kMuted,
                                rightMax, Qt::AlignRight);
    const qreal leftWidth = width() - qMax(title.width(), number.width());

    Stack left;
    // A blank name still keeps the row's height.
    const einvoice::Party &seller = m_invoice.seller;
    const QString name = seller.name.isEmpty() ? QStringLiteral(" ") : seller.name;
    left.add(text(name, Face::Bold, 16, kBlack, leftWidth));
    if (!seller.address.isEmpty())
        left.add(text(seller.address, Face::Base, 9, kMuted, leftWidth));
    if (!seller.taxLines.isEmpty())
        left.add(text(seller.taxLines.join(u'\n'), Face::Base, 9, kMuted, leftWidth));

    Stack right;
    right.add(title);
    right.add(number);

    const QPointF origin = m_content.topLeft();
    const QPointF rightOrigin(m_content.right() - rightMax, 0);
    flow.place(qMax(left.height, right.height), [=](QPainter &p, qreal top) {
        left.draw(p, QPointF(origin.x(), top));
        right.draw(p, rightOrigin + QPointF(0, top));
    });
}

void InvoiceDocument::details(PdfFlow &flow) const
{
    // BILL TO takes a third; ISSUED, DUE and SERVICE PERIOD share the rest, the period (the
    // longest text, "15 Dec 2026 – 10 Jan 2027") the widest part of it.
    const qreal column = width() / 3;
    const qreal dateColumn = width() * 0.17;
    const qreal periodColumn = width() - column - 2 * dateColumn;
    const qreal rule = pt(1.5);
    // Each column wraps within its own width less a gutter, so a long client name never runs up
    // to the date beside it; the last column has the page edge on its right.
    const qreal gutter = pt(16);
    const qreal inner = column - gutter;

    Stack billTo;
    billTo.add(label(invoiceText(TextId::BillTo), inner));
    billTo.space(pt(4));
    const einvoice::Party &buyer = m_invoice.buyer;
    billTo.add(text(buyer.name, Face::Bold, 12, kBlack, inner));
    if (!buyer.address.isEmpty())
        billTo.add(text(buyer.address, Face::Base, 9, kMuted, inner));
    for (const QString &line : buyer.taxLines)
        billTo.add(text(line, Face::Base, 9, kMuted, inner));
    // The client's reference for this invoice (the buyer reference its e-invoice carries too).
    if (!m_invoice.buyerReference.isEmpty())
        billTo.add(text(invoiceText(TextId::YourReference, {m_invoice.buyerReference}), Face::Base, 9, kBlack, inner));

    auto dated = [&](const QString &caption, const QString &day, qreal w) {
        Stack s;
        s.add(label(caption, w));
        s.space(pt(4));
        s.add(text(day, Face::Figure, 10, kBlack, w));
        return s;
    };
    const Stack issued = dated(invoiceText(TextId::Issued), fmtDate(m_invoice.issued, DatePattern::DayMonthYear),
                               dateColumn - gutter);
    const Stack due = dated(invoiceText(TextId::Due), fmtDate(m_invoice.due, DatePattern::DayMonthYear),
                            dateColumn - gutter);
    // An invoice without a period (one made before periods were kept, without billed time) prints none.
    const std::optional<Stack> period = m_invoice.periodText.isEmpty()
        ? std::nullopt
        : std::optional(dated(invoiceText(TextId::ServicePeriod), m_invoice.periodText, periodColumn));

    const qreal columnsTop = rule + pt(12);
    const qreal height = columnsTop
        + qMax(billTo.height, qMax(qMax(issued.height, due.height), period ? period->height : 0));
    const QRectF area = m_content;
    flow.place(height, [=](QPainter &p, qreal top) {
        p.fillRect(QRectF(area.left(), top, area.width(), rule), kInk);
        const qreal y = top + columnsTop;
        billTo.draw(p, QPointF(area.left(), y));
        issued.draw(p, QPointF(area.left() + column, y));
        due.draw(p, QPointF(area.left() + column + dateColumn, y));
        if (period)
            period->draw(p, QPointF(area.left() + column + 2 * dateColumn, y));
    });
}

void InvoiceDocument::table(PdfFlow &flow) const
{
    constexpr std::array<qreal, 4> ratios{4, 1.2, 1.6, 1.8};
    const qreal unit = width() / (ratios[0] + ratios[1] + ratios[2] + ratios[3]);
    std::array<qreal, 4> widths{};
    for (size_t i = 0; i < ratios.size(); ++i)
        widths[i] = ratios[i] * unit;

    auto figureTexts = [&](const InvoiceModel::Line &line) {
        return std::array<QString, 3>{fmtHm(line.minutes), invoiceText(TextId::PerHour, {money(line.rate)}),
                                     money(line.amount)};
    };
    // A figure never wraps, and never comes closer to its neighbour on the left than the gutter
    // the sums keep between label and amount: a column too narrow for its widest figure takes the
    // room it needs from the description.
    const qreal gutter = pt(16);
    for (const InvoiceModel::Line &line : m_invoice.lines) {
        const auto figures = figureTexts(line);
        for (size_t i = 1; i < widths.size(); ++i)
            widths[i] = qMax(widths[i], text(figures[i - 1], Face::Figure, 10, kBlack).width() + gutter);
    }
    widths[0] = qMax(width() - widths[1] - widths[2] - widths[3], pt(60));
    std::array<qreal, 4> xs{};
    for (size_t i = 0; i < widths.size(); ++i)
        xs[i] = i == 0 ? m_content.left() : xs[i - 1] + widths[i - 1];

    // Letter spacing follows every letter, the last one too: right-aligned captions hang it past
    // the column's edge so that their last letter lines up with the figures below.
    auto rightCaption = [&](const QString &s, size_t column) {
        return label(s, widths[column] + pt(1), Qt::AlignRight);
    };
    bool ruleAbove = false;
    row(flow,
        {label(invoiceText(TextId::ColumnDescription), widths[0]), rightCaption(invoiceText(TextId::ColumnTime), 1),
         rightCaption(invoiceText(TextId::ColumnRate), 2), rightCaption(invoiceText(TextId::ColumnAmount), 3)},
        xs, ruleAbove);
    for (const InvoiceModel::Line &line : m_invoice.lines) {
        auto figure = [&](const QString &s, int column) {
            return text(s, Face::Figure, 10, kBlack, widths[column], Qt::AlignRight);
        };
        const auto figures = figureTexts(line);
        row(flow,
            {text(line.description, Face::Base, 12, kBlack, widths[0]), figure(figures[0], 1),
             figure(figures[1], 2), figure(figures[2], 3)},
            xs, ruleAbove);
    }
}

// One table row, cells aligned to the top with room above and below, and a rule between it and
// the row above on the same page. A row taller than a page is split between its description's
// lines; the figures go with the first part.
void InvoiceDocument::row(PdfFlow &flow, const std::array<PdfText, 4> &cells,
                          const std::array<qreal, 4> &xs, bool &ruleAbove) const
{
    const qreal pad = pt(8);
    const qreal rule = pt(1);
    qreal figures = 0;
    for (size_t i = 1; i < cells.size(); ++i)
        figures = qMax(figures, cells[i].height());
    const PdfText &description = cells[0];
    const qreal height = qMax(description.height(), figures) + 2 * pad;

    // A row that fits a page starts on the next one rather than being split; one taller than any
    // page starts here when its first line fits.
    const qreal above = ruleAbove ? rule : 0;
    const qreal firstLine = qMax(description.lineCount() > 0 ? description.lineTop(1) : 0, figures) + 2 * pad;
    const bool splitHere = height > flow.pageRoom() && above + firstLine <= flow.room();
    if (above + height > flow.room() && !flow.atPageTop() && !splitHere) {
        flow.newPage();
        ruleAbove = false;
    }
    const QRectF area = m_content;
    if (ruleAbove)
        flow.placeHere(rule, [=](QPainter &p, qreal top) {
            p.fillRect(QRectF(area.left(), top, area.width(), rule), kLine);
        });
    ruleAbove = true;

    int from = 0;
    const int lines = description.lineCount();
    do {
        if (from > 0)
            flow.newPage();
        const bool first = from == 0;
        const int to = from + description.linesFitting(from, flow.room() - 2 * pad, true);
        qreal h = description.lineTop(to) - description.lineTop(from);
        if (first)
            h = qMax(h, figures);
        flow.placeHere(h + 2 * pad, [=](QPainter &p, qreal top) {
            description.drawLines(p, QPointF(xs[0], top + pad), from, to);
            if (first)
                for (size_t i = 1; i < cells.size(); ++i)
                    cells[i].draw(p, QPointF(xs[i], top + pad));
        });
        from = to;
    } while (from < lines);
}

void InvoiceDocument::sums(PdfFlow &flow) const
{
    // 220 pt, or wider when a label and its amount would otherwise meet.
    qreal w = pt(220);
    {
        const qreal label = text(m_invoice.totalLabel, Face::Bold, 14, kBlack).width();
        for (const auto &[amount, face, size] :
             {std::tuple(m_invoice.subtotal, Face::Figure, 10.0), std::tuple(m_invoice.tax, Face::Figure, 10.0),
              std::tuple(m_invoice.total, Face::FigureStrong, 14.0)})
            w = qMax(w, label + pt(16) + text(money(amount), face, size, kBlack).width());
        w = qMin(w, width());
    }
    struct Row {
        PdfText label, amount;
        qreal top;
    };
    std::vector<Row> rows;
    qreal y = 0;
    // Label and amount share a baseline.
    auto add = [&](const PdfText &label, const PdfText &amount) {
        const qreal ascent = qMax(label.ascent(), amount.ascent());
        const qreal descent = qMax(label.height() - label.ascent(), amount.height() - amount.ascent());
        y += pt(2);
        rows.push_back({label, amount, y + ascent});
        y += ascent + descent + pt(2);
    };
    add(text(invoiceText(TextId::Subtotal), Face::Base, 12, kBlack, w),
        text(money(m_invoice.subtotal), Face::Figure, 10, kBlack, w, Qt::AlignRight));
    if (m_invoice.vat.rateBp > 0)
        add(text(invoiceText(TextId::TaxRow, {percentText(m_invoice.vat.rateBp)}), Face::Base, 12, kBlack, w),
            text(money(m_invoice.tax), Face::Figure, 10, kBlack, w, Qt::AlignRight));
    y += pt(6);
    const qreal ruleTop = y;
    const qreal rule = pt(1.5);
    y += rule + pt(6);
    add(text(m_invoice.totalLabel, Face::Bold, 14, kBlack, w),
        text(money(m_invoice.total), Face::FigureStrong, 14, kBlack, w, Qt::AlignRight));
    // Why no tax is charged ("Reverse charge"): the law wants it on the invoice itself.
    std::optional<std::pair<PdfText, qreal>> note;
    if (!m_invoice.vat.reason.isEmpty()) {
        y += pt(4);
        note.emplace(text(m_invoice.vat.reason, Face::Base, 10, kInk, w, Qt::AlignRight), y);
        y += note->first.height();
    }

    const qreal left = m_content.right() - w;
    flow.place(y, [=](QPainter &p, qreal top) {
        p.fillRect(QRectF(left, top + ruleTop, w, rule), kInk);
        for (const Row &r : rows) {
            r.label.draw(p, QPointF(left, top + r.top - r.label.ascent()));
            r.amount.draw(p, QPointF(left, top + r.top - r.amount.ascent()));
        }
        if (note)
            note->first.draw(p, QPointF(left, top + note->second));
    });
}

void InvoiceDocument::notes(PdfFlow &flow) const
{
    flow.gap(pt(24));
    const PdfText caption = label(invoiceText(TextId::Notes), width());
    const PdfText notes = text(m_invoice.notes, Face::Base, 10, kBlack, width());
    const qreal head = caption.height() + pt(4);
    const qreal x = m_content.left();
    // Notes that fit a page start on the next one rather than being split; longer ones start here
    // when the caption and a first line fit, and go on over the next pages.
    const bool splitHere = head + notes.height() > flow.pageRoom() && head + notes.lineTop(1) <= flow.room();
    if (head + notes.height() > flow.room() && !flow.atPageTop() && !splitHere)
        flow.newPage();
    int from = 0;
    do {
        if (from > 0)
            flow.newPage();
        const qreal above = from == 0 ? head : 0;
        const int to = from + notes.linesFitting(from, flow.room() - above, true);
        const bool first = from == 0;
        flow.placeHere(above + notes.lineTop(to) - notes.lineTop(from), [=](QPainter &p, qreal top) {
            if (first)
                caption.draw(p, QPointF(x, top));
            notes.drawLines(p, QPointF(x, top + above), from, to);
        });
        from = to;
    } while (from < notes.lineCount());
}

void InvoiceDocument::payBox(PdfFlow &flow) const
{
    flow.gap(pt(28));
    const qreal border = pt(1.2);
    const qreal inset = border + pt(14);
    const qreal radius = pt(4);

    const PdfText pay = text(invoiceText(TextId::PayAmount, {money(m_invoice.total)}), Face::Bold, 12, kWhite);
    const QSizeF button(pay.width() + 2 * pt(12), pay.height() + 2 * pt(8));
    const qreal leftWidth = qMax(width() - 2 * inset - button.width(), pt(1));
    Stack left;
    left.add(text(invoiceText(TextId::PayByCard), Face::Bold, 12, kBlack, leftWidth));
    left.add(text(m_invoice.payLink, Face::Base, 8, kMuted, leftWidth));
    const qreal inner = qMax(left.height, button.height());

    const QRectF area = m_content;
    const QString link = m_invoice.payLink;
    const QFont linkFont = font(Face::Base, 12);
    const QPointF buttonPadding(pt(12), pt(8));
    flow.place(inner + 2 * inset, [=](QPainter &p, qreal top) {
        const QRectF box(area.left(), top, area.width(), inner + 2 * inset);
        p.save();
        p.setPen(QPen(kAccent, border));
        p.setBrush(Qt::NoBrush);
        const qreal half = border / 2;
        p.drawRoundedRect(box.adjusted(half, half, -half, -half), radius - half, radius - half);
        const qreal mid = top + inset + inner / 2;
        const QRectF buttonRect(QPointF(box.right() - inset - button.width(), mid - button.height() / 2), button);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(buttonRect, radius, radius);
        p.restore();
        pay.draw(p, buttonRect.topLeft() + buttonPadding);
        left.draw(p, QPointF(box.left() + inset, mid - left.height / 2));
        pdfLink(p, box, link, linkFont);
    });
}

void InvoiceDocument::paidBox(PdfFlow &flow) const
{
    flow.gap(pt(28));
    const qreal border = pt(1.2);
    const qreal inset = border + pt(14);
    const qreal radius = pt(4);
    const PdfText paid = text(invoiceText(TextId::PaidOn, {fmtDate(m_invoice.paidOn, DatePattern::DayMonthYear)}),
                              Face::Bold, 12, kBlack, width() - 2 * inset);
    const QRectF area = m_content;
    flow.place(paid.height() + 2 * inset, [=](QPainter &p, qreal top) {
        const QRectF box(area.left(), top, area.width(), paid.height() + 2 * inset);
        p.save();
        p.setPen(QPen(kInk, border));
        p.setBrush(Qt::NoBrush);
        const qreal half = border / 2;
        p.drawRoundedRect(box.adjusted(half, half, -half, -half), radius - half, radius - half);
        p.restore();
        paid.draw(p, QPointF(box.left() + inset, top + inset));
    });
}

Footer InvoiceDocument::footer(int pageCount) const
{
    using Part = std::function<void(QPainter &p, qreal top)>;
    std::vector<Part> parts;
    const QRectF area = m_content;
    qreal y = 0;

    if (!m_invoice.bankLines.isEmpty()) {
        const qreal rule = pt(1.5);
        parts.push_back([=](QPainter &p, qreal top) {
            p.fillRect(QRectF(area.left(), top, area.width(), rule), kInk);
        });
        y += rule + pt(10);
        Stack bank;
        bank.add(label(invoiceText(TextId::PayByBankTransfer), width()));
        bank.space(pt(6));
        // Columns side by side, wrapping onto further rows.
        qreal x = 0;
        qreal rowTop = bank.height;
        qreal rowHeight = 0;
        for (const auto &[name, value] : m_invoice.bankLines) {
            const PdfText caption = name.isEmpty() ? PdfText() : text(name, Face::Base, 8, kMuted, width());
            const PdfText figure = text(value, Face::FigureStrong, 10, kBlack, width());
            const qreal w = qMax(caption.width(), figure.width());
            if (x > 0 && x + w > width()) {
                rowTop += rowHeight + pt(6);
                x = 0;
                rowHeight = 0;
            }
            bank.addAt(caption, x, rowTop);
            bank.addAt(figure, x, rowTop + caption.height());
            rowHeight = qMax(rowHeight, caption.height() + figure.height());
            x += w + pt(20);
        }
        const qreal bankTop = y;
        parts.push_back([=](QPainter &p, qreal top) { bank.draw(p, QPointF(area.left(), top + bankTop)); });
        y += bank.height + pt(10);
    }

    const qreal ruleTop = y;
    parts.push_back([=, rule = pt(1)](QPainter &p, qreal top) {
        p.fillRect(QRectF(area.left(), top + ruleTop, area.width(), rule), kLine);
    });
    y += pt(1) + pt(6);

    auto pageText = [](int page, int pages) {
        return invoiceText(TextId::PageOf, {QString::number(page), QString::number(pages)});
    };
    const QFont small = font(Face::Base, 8);
    const PdfText widest(pageText(pageCount, pageCount), small, kMuted);
    const QString invoiceName = m_invoice.title + QLatin1Char(' ') + m_invoice.number;
    const QString caption = m_invoice.seller.name.isEmpty()
        ? invoiceName
        : m_invoice.seller.name + QStringLiteral(" · ") + invoiceName;
    const PdfText left = text(caption, Face::Base, 8, kMuted, qMax(width() - widest.width(), pt(1)));
    const qreal lineTop = y;
    y += qMax(left.height(), widest.height());

    Footer f;
    f.height = y;
    f.paint = [=](QPainter &p, qreal top, int page, int pages) {
        for (const Part &part : parts)
            part(p, top);
        left.draw(p, QPointF(area.left(), top + lineTop));
        const PdfText number(pageText(page, pages), small, kMuted, area.width(), Qt::AlignRight);
        number.draw(p, QPointF(area.left(), top + lineTop));
    };
    return f;
}

} // namespace

QString percentText(qint64 basisPoints)
{
    if (basisPoints % 100 == 0)
        return QString::number(basisPoints / 100);
    const qint64 magnitude = std::llabs(basisPoints);
    return QLatin1String(basisPoints < 0 ? "-" : "") + QString::number(magnitude / 100) + QLatin1Char('.')
        + QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
}

QByteArray buildInvoicePdf(const InvoiceModel &invoice)
{
    return buildInvoicePdf(QStringLiteral(":/fonts"), invoice);
}

QByteArray buildInvoicePdf(const QString &fontDir, const InvoiceModel &invoice)
{
    const PdfFontChain &chain = PdfFontChain::load(fontDir);
    QByteArray bytes;
    QList<PdfDrawnText> drawn;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly))
            throw InvoicePdfError("The PDF writer could not open its buffer");
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Hourwell"));
        writer.setTitle(invoice.title + QLatin1Char(' ') + invoice.number);
        if (!writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())))
            throw InvoicePdfError("The PDF writer refused the A4 page");
        InvoiceDocument document(writer, chain, invoice);
        document.paint();
        drawn = document.supplementaryTexts();
    }
    if (!bytes.startsWith("%PDF-"))
        throw InvoicePdfError("The PDF writer produced no document");
    return drawn.isEmpty() ? bytes : withSupplementaryText(bytes, drawn);
}

QString UnprintableText::message() const
{
    return characters + QStringLiteral(" in ") + where + QStringLiteral(" can\u2019t be printed");
}

QList<UnprintableText> unprintableTexts(const InvoiceModel &invoice)
{
    return unprintableTexts(QStringLiteral(":/fonts"), invoice);
}

QList<UnprintableText> unprintableTexts(const QString &fontDir, const InvoiceModel &invoice)
{
    // The tax note and the other captions are the program's own words: every face draws them.
    using Part = UnprintableText::Part;
    const PdfFontChain &chain = PdfFontChain::load(fontDir);
    QList<UnprintableText> out;
    auto check = [&](Part part, const QString &where, const QString &text) {
        const QString missing = chain.missing(text);
        if (missing.isEmpty())
            return;
        // One row per place, however many texts of it are affected (bank lines, tax lines).
        for (UnprintableText &u : out)
            if (u.where == where) {
                for (const QString &c : missing.split(u' '))
                    if (!u.characters.split(u' ').contains(c))
                        u.characters += u' ' + c;
                return;
            }
        out.append({part, where, missing});
    };
    check(Part::Business, QStringLiteral("your business name"), invoice.seller.name);
    check(Part::Business, QStringLiteral("your address"), invoice.seller.address);
    check(Part::Tax, QStringLiteral("your tax details"), invoice.seller.taxLines.join(u'\n'));
    check(Part::Invoice, QStringLiteral("the invoice number"), invoice.number);
    check(Part::Client, QStringLiteral("the client's name"), invoice.buyer.name);
    check(Part::Client, QStringLiteral("the client's address"), invoice.buyer.address);
    for (const QString &line : invoice.buyer.taxLines)
        check(Part::Client, QStringLiteral("the client's tax details"), line);
    for (qsizetype i = 0; i < invoice.lines.size(); ++i)
        check(Part::Invoice, QStringLiteral("line %1").arg(i + 1), invoice.lines.at(i).description);
    check(Part::Invoice, QStringLiteral("the notes"), invoice.notes);
    check(Part::Invoice, QStringLiteral("your reference"), invoice.buyerReference);
    check(Part::Invoice, QStringLiteral("the payment link"), invoice.payLink);
    for (const auto &[label, value] : invoice.bankLines)
        check(Part::Bank, QStringLiteral("your bank details"), label + u' ' + value);
    return out;
}
