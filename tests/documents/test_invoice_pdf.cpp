// The invoice PDF read back with independent tools (poppler's pdftotext, pdffonts, pdfinfo,
// pdftoppm and qpdf), so the checks see what a PDF viewer sees.

#include "common/tools.h"
#include "core/units.h"
#include "documents/invoice_pdf.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <unicode/ucurr.h>
#include <unicode/uenum.h>

namespace {

QDateTime day(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

SellerIdentity business()
{
    SellerIdentity b;
    b.country = countryOf(QStringLiteral("GB"));
    b.name = QStringLiteral("Northwind Studio");
    b.address = QStringLiteral("12 Harbour Lane\nBristol BS1 4QA");
    b.tax = {{QStringLiteral("VAT number"), QStringLiteral("GB123456789")},
             {QStringLiteral("Company number"), QStringLiteral("0987654")}};
    b.bank = {{QStringLiteral("Account holder"), QStringLiteral("Northwind Studio Ltd")},
              {QStringLiteral("Sort code"), QStringLiteral("12-34-56")}};
    b.freeBank = QStringLiteral("Reference the invoice number");
    return b;
}

void clearBank(SellerIdentity &b)
{
    b.bank.clear();
    b.freeBank.clear();
}

Client client()
{
    Client c;
    c.id = 1;
    c.name = QStringLiteral("Acme Ltd");
    c.currency = QStringLiteral("GBP");
    c.address = QStringLiteral("1 Market Street\nLeeds LS1 6DT");
    c.country = QStringLiteral("GB");
    c.taxInfo = {{QStringLiteral("VAT number"), QStringLiteral("GB999888777")}};
    return c;
}

QList<InvoiceLine> someLines()
{
    return {{QStringLiteral("Website redesign"), 90, 6000},
            {QStringLiteral("Copy editing"), 45, 4000}};
}

Invoice invoice(const QList<InvoiceLine> &lines, qint64 taxBp = 2000, const QString &currency = QStringLiteral("GBP"))
{
    Invoice i;
    i.id = 7;
    i.clientId = 1;
    i.number = QStringLiteral("2026-007");
    i.clientName = QStringLiteral("Acme Ltd");
    i.currency = currency;
    i.taxBp = taxBp;
    for (const InvoiceLine &l : lines)
        i.subtotal += amountFor(l.minutes, l.rateMinor);
    i.tax = i.subtotal * taxBp / 10000;
    i.total = i.subtotal + i.tax;
    i.issued = day(2026, 12, 4);
    i.due = day(2026, 12, 18);
    return i;
}

// The model of a plain PDF; these cases print no tax note unless they set one.
InvoiceModel modelOf(const SellerIdentity &b, const Client &c, const Invoice &i, const QList<InvoiceLine> &lines)
{
    InvoiceModel m = invoiceModel(b, c, i, lines, EInvoiceFormat::None);
    m.vat.reason.clear();
    return m;
}

QByteArray pdfOf(const SellerIdentity &b, const Client &c, const Invoice &i, const QList<InvoiceLine> &lines)
{
    return buildInvoicePdf(modelOf(b, c, i, lines));
}

QList<InvoiceLine> manyLines(int n)
{
    QList<InvoiceLine> lines;
    for (int i = 1; i <= n; ++i)
        lines.append({QStringLiteral("Task %1").arg(i, 3, 10, QLatin1Char('0')), 30 + i, 5000});
    return lines;
}

// One built document on disk, and what the tools say about it.
class Pdf
{
public:
    explicit Pdf(const QByteArray &bytes) : m_path(m_dir.filePath(QStringLiteral("invoice.pdf")))
    {
        QFile f(m_path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    const QString &path() const { return m_path; }

    static QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(60000))
            qFatal("%s did not finish", qPrintable(program));
        if (exitCode)
            *exitCode = p.exitCode();
        else if (p.exitCode() != 0)
            qWarning("%s: %s", qPrintable(program), p.readAllStandardError().constData());
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The text in physical layout; all pages, or page `page` only.
    QString text(int page = 0) const
    {
        QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
        if (page > 0)
            args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
        return run(QStringLiteral("pdftotext"), args << m_path << QStringLiteral("-"));
    }

    int pages() const
    {
        const QString info = run(QStringLiteral("pdfinfo"), {m_path});
        return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    }

    QString pdfinfo() const { return run(QStringLiteral("pdfinfo"), {m_path}); }

    bool valid() const
    {
        int code = -1;
        run(QStringLiteral("qpdf"), {QStringLiteral("--check"), m_path}, &code);
        return code == 0;
    }

    // Font name -> embedded?
    QMap<QString, bool> fonts() const
    {
        QMap<QString, bool> out;
        const QStringList rows = run(QStringLiteral("pdffonts"), {m_path}).split(QLatin1Char('\n'));
        for (const QString &row : rows.mid(2)) {
            const QStringList cols = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (cols.size() < 5)
                continue;
            const QString name = cols[0].section(QLatin1Char('+'), -1);
            // name type [type] encoding emb sub uni object ID: "emb" is the fifth from the end.
            out[name] = cols.at(cols.size() - 5) == QLatin1String("yes");
        }
        return out;
    }

    struct Link {
        int page;
        QRectF rect;  // PDF user space, origin bottom left
        QString uri;
    };

    QList<Link> links() const
    {
        const QString json = run(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=pages"),
                                                        QStringLiteral("--json-key=qpdf"), m_path});
        const QJsonObject root = QJsonDocument::fromJson(json.toUtf8()).object();
        QJsonObject objects;
        for (const QJsonValue &v : root[QStringLiteral("qpdf")].toArray()) {
            const QJsonObject part = v.toObject();
            for (auto it = part.begin(); it != part.end(); ++it)
                objects.insert(it.key(), it.value());
        }
        auto object = [&](const QString &ref) {
            return objects[QStringLiteral("obj:") + ref].toObject()[QStringLiteral("value")];
        };
        auto resolve = [&](const QJsonValue &v) {
            return v.isString() && v.toString().endsWith(QLatin1String(" R")) ? object(v.toString()) : v;
        };
        QList<Link> out;
        const QJsonArray pages = root[QStringLiteral("pages")].toArray();
        for (int i = 0; i < pages.size(); ++i) {
            const QJsonObject page = object(pages[i].toObject()[QStringLiteral("object")].toString()).toObject();
            for (const QJsonValue &ref : resolve(page[QStringLiteral("/Annots")]).toArray()) {
                const QJsonObject annot = resolve(ref).toObject();
                if (annot[QStringLiteral("/Subtype")].toString() != QLatin1String("/Link"))
                    continue;
                const QJsonArray r = annot[QStringLiteral("/Rect")].toArray();
                const QJsonObject action = resolve(annot[QStringLiteral("/A")]).toObject();
                out.append({i + 1, QRectF(QPointF(r[0].toDouble(), r[1].toDouble()), QPointF(r[2].toDouble(), r[3].toDouble())).normalized(),
                            action[QStringLiteral("/URI")].toString().mid(2)});  // "u:" prefix
            }
        }
        return out;
    }

    // Page `page` rendered at `dpi`.
    QImage render(int page, int dpi) const
    {
        const QString base = m_dir.filePath(QStringLiteral("page"));
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                        QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                        QString::number(page), QStringLiteral("-singlefile"), m_path, base});
        return QImage(base + QStringLiteral(".png"));
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Text without any white space: the captions' letter spacing makes pdftotext see spaces
// between some of their letters.
QString squeezed(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// Whether `needles` occur in `haystack` in this order, white space aside; names the first one
// out of place.
QString inOrder(const QString &haystack, const QStringList &needles)
{
    const QString text = squeezed(haystack);
    qsizetype at = 0;
    for (const QString &n : needles) {
        const QString needle = squeezed(n);
        const qsizetype found = text.indexOf(needle, at);
        if (found < 0)
            return QStringLiteral("missing or out of order: \"%1\"").arg(n);
        at = found + needle.size();
    }
    return QString();
}

QStringList nonEmptyLines(const QString &text)
{
    QStringList out;
    for (const QString &l : text.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty() && l.trimmed() != QLatin1String("\f"))
            out << l.simplified();
    return out;
}

// Every font of the document is one we ship, embedded; names the first that is not.
QString onlyBundledFonts(const Pdf &pdf)
{
    static const QRegularExpression ours(QStringLiteral("^(SpaceGroteskNL|IBMPlexMono|NotoSans[A-Za-z]*HW)-"));
    const QMap<QString, bool> fonts = pdf.fonts();
    for (auto it = fonts.cbegin(); it != fonts.cend(); ++it)
        if (!it.value() || !ours.match(it.key()).hasMatch())
            return QStringLiteral("font %1 (embedded: %2)").arg(it.key()).arg(it.value());
    return QString();
}

// The text layer as a viewer copies it, in reading order; presentation forms folded back into
// the letters they show (an Arabic lam-alef is one glyph for two letters).
QString plainText(const Pdf &pdf)
{
    return Pdf::run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf.path(),
                                                 QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC);
}

// How many glyphs drawn in the content streams are the missing-glyph box: Qt's PDF engine draws
// each glyph as "<xxxx> Tj" with its index in a subset font, whose glyph 0 is that box.
int missingGlyphs(const Pdf &pdf)
{
    QTemporaryDir dir;
    const QString expanded = dir.filePath(QStringLiteral("qdf.pdf"));
    Pdf::run(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf.path(),
                                      expanded});
    QFile f(expanded);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(f.readAll());
    static const QRegularExpression drawn(QStringLiteral("<([0-9A-Fa-f]{4})>\\s*Tj"));
    int glyphs = 0;
    int boxes = 0;
    for (auto it = drawn.globalMatch(content); it.hasNext();) {
        ++glyphs;
        boxes += it.next().captured(1) == QLatin1String("0000");
    }
    return glyphs > 0 ? boxes : -1;  // no glyph at all: the check itself went wrong
}

// Each word of the PDF with its box in points, from pdftotext -bbox.
struct WordBox {
    qreal left, top, right;
    QString text;
};
QList<WordBox> wordBoxes(const Pdf &pdf)
{
    const QString html = Pdf::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf.path(), QStringLiteral("-")});
    // <word xMin="…" yMin="…" xMax="…" yMax="…">text</word>
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    QList<WordBox> boxes;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        boxes.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)});
    }
    return boxes;
}

bool near(const QColor &a, const QColor &b, int tolerance = 60)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestInvoicePdf : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        HW_SKIP_WITHOUT_TOOLS("pdftotext", "pdffonts", "pdfinfo", "pdftoppm", "qpdf");
    }

    void percentText_data()
    {
        QTest::addColumn<qint64>("bp");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << qint64(2000) << QStringLiteral("20");
        QTest::newRow("half") << qint64(750) << QStringLiteral("7.50");
        QTest::newRow("quarter") << qint64(825) << QStringLiteral("8.25");
        QTest::newRow("one basis point") << qint64(1) << QStringLiteral("0.01");
        QTest::newRow("ten basis points") << qint64(10) << QStringLiteral("0.10");
        QTest::newRow("one percent") << qint64(100) << QStringLiteral("1");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0");
        QTest::newRow("over a hundred") << qint64(12345) << QStringLiteral("123.45");
    }
    void percentText()
    {
        QFETCH(qint64, bp);
        QFETCH(QString, text);
        QCOMPARE(::percentText(bp), text);
    }

    void wholeDocument()
    {
        const QList<InvoiceLine> lines = someLines();
        Invoice inv = invoice(lines);
        inv.notes = QStringLiteral("Thank you for your business.\nPayment within 14 days.");
        inv.payLink = QStringLiteral("https://pay.example.com/i/2026-007");
        const Pdf pdf(pdfOf(business(), client(), inv, lines));

        QVERIFY(pdf.valid());
        QCOMPARE(pdf.pages(), 1);
        QVERIFY2(pdf.pdfinfo().contains(QLatin1String("(A4)")), qPrintable(pdf.pdfinfo()));

        const QMap<QString, bool> fonts = pdf.fonts();
        for (const char *name : {"SpaceGroteskNL-Regular", "SpaceGroteskNL-Bold", "IBMPlexMono-Regular", "IBMPlexMono-SemiBold"})
            QVERIFY2(fonts.value(QLatin1String(name)), qPrintable(QStringLiteral("%1 not embedded; fonts: %2")
                                                                     .arg(QLatin1String(name), fonts.keys().join(u','))));
        QCOMPARE(fonts.size(), 4);

        const QString text = pdf.text();
        const QString gbp = QStringLiteral("GBP");
        const QList<QStringList> sequences{
            // The header's two sides, both above the details.
            {QStringLiteral("Northwind Studio"), QStringLiteral("12 Harbour Lane"), QStringLiteral("Bristol BS1 4QA"),
             QStringLiteral("VAT number: GB123456789"), QStringLiteral("Company number: 0987654"), QStringLiteral("BILL TO")},
            {QStringLiteral("Invoice"), QStringLiteral("No. 2026-007"), QStringLiteral("BILL TO")},
            {
                QStringLiteral("BILL TO"), QStringLiteral("ISSUED"), QStringLiteral("DUE"),
                QStringLiteral("Acme Ltd"), QStringLiteral("4 Dec 2026"), QStringLiteral("18 Dec 2026"),
                QStringLiteral("1 Market Street"), QStringLiteral("Leeds LS1 6DT"), QStringLiteral("VAT number: GB999888777"),
                QStringLiteral("DESCRIPTION"), QStringLiteral("TIME"), QStringLiteral("RATE"), QStringLiteral("AMOUNT"),
                QStringLiteral("Website redesign"), QStringLiteral("1:30"), fmtMoney(6000, gbp) + QStringLiteral("/h"), fmtMoney(9000, gbp),
                QStringLiteral("Copy editing"), QStringLiteral("0:45"), fmtMoney(4000, gbp) + QStringLiteral("/h"), fmtMoney(3000, gbp),
                QStringLiteral("Subtotal"), fmtMoney(12000, gbp),
                QStringLiteral("Tax 20%"), fmtMoney(2400, gbp),
                QStringLiteral("Total due"), fmtMoney(14400, gbp),
                QStringLiteral("NOTES"), QStringLiteral("Thank you for your business."), QStringLiteral("Payment within 14 days."),
                QStringLiteral("Pay online by card"), QStringLiteral("Pay ") + fmtMoney(14400, gbp),
                QStringLiteral("https://pay.example.com/i/2026-007"),
                QStringLiteral("PAY BY BANK TRANSFER"),
                // Labels over values; the free-form line has no label.
                QStringLiteral("Account holder"), QStringLiteral("Sort code"), QStringLiteral("Reference the invoice number"),
                QStringLiteral("Northwind Studio Ltd"), QStringLiteral("12-34-56"),
                QStringLiteral("Northwind Studio · Invoice 2026-007"), QStringLiteral("Page 1 of 1"),
            },
        };
        for (const QStringList &sequence : sequences) {
            const QString problem = inOrder(text, sequence);
            QVERIFY2(problem.isEmpty(), qPrintable(problem + QStringLiteral("\n") + text));
        }
    }

    void taxRow_data()
    {
        QTest::addColumn<qint64>("bp");
        QTest::addColumn<QString>("label");
        QTest::newRow("no tax") << qint64(0) << QString();
        QTest::newRow("7.5 %") << qint64(750) << QStringLiteral("Tax 7.50%");
        QTest::newRow("20 %") << qint64(2000) << QStringLiteral("Tax 20%");
    }
    void taxRow()
    {
        QFETCH(qint64, bp);
        QFETCH(QString, label);
        const Invoice inv = invoice(someLines(), bp);
        const QString text = Pdf(pdfOf(business(), client(), inv, someLines())).text();
        QStringList sums;
        for (const QString &line : nonEmptyLines(text))
            if (line.startsWith(QLatin1String("Subtotal")) || line.startsWith(QLatin1String("Tax"))
                || line.startsWith(QLatin1String("Total due")))
                sums << line;
        QStringList expected{QStringLiteral("Subtotal ") + fmtMoney(inv.subtotal, inv.currency)};
        if (!label.isEmpty())
            expected << label + QLatin1Char(' ') + fmtMoney(inv.tax, inv.currency);
        expected << QStringLiteral("Total due ") + fmtMoney(inv.total, inv.currency);
        QCOMPARE(sums, expected);
    }

    // The footer line and the bank block depend on the business's name and bank lines.
    void footer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bank");
        QTest::addColumn<QString>("footerLine");
        QTest::newRow("name and bank") << QStringLiteral("Northwind Studio") << true
                                       << QStringLiteral("Northwind Studio · Invoice 2026-007 Page 1 of 1");
        QTest::newRow("no bank lines") << QStringLiteral("Northwind Studio") << false
                                       << QStringLiteral("Northwind Studio · Invoice 2026-007 Page 1 of 1");
        QTest::newRow("no name") << QString() << true << QStringLiteral("Invoice 2026-007 Page 1 of 1");
    }
    void footer()
    {
        QFETCH(QString, name);
        QFETCH(bool, bank);
        QFETCH(QString, footerLine);
        SellerIdentity b = business();
        b.name = name;
        if (!bank)
            clearBank(b);
        const QStringList lines = nonEmptyLines(Pdf(pdfOf(b, client(), invoice(someLines()), someLines())).text());
        QCOMPARE(lines.last(), footerLine);
        QCOMPARE(squeezed(lines.join(u'\n')).contains(QLatin1String("PAYBYBANKTRANSFER")), bank);
        QCOMPARE(lines.join(u'\n').contains(QStringLiteral(" · ")), !name.isEmpty());
    }

    void notesWithoutPayLinkEndTheBody()
    {
        Invoice inv = invoice(someLines());
        inv.notes = QStringLiteral("Thanks!\nLate payments incur a fee.");
        SellerIdentity b = business();
        clearBank(b);
        const Pdf pdf(pdfOf(b, client(), inv, someLines()));
        const QStringList lines = nonEmptyLines(pdf.text());
        QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("Late payments incur a fee."));
        QVERIFY(pdf.links().isEmpty());
    }

    // The whole payment box, border included, is the one link; the viewer opens the pay link.
    void payBoxIsOneLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("uri");
        QTest::newRow("plain") << QStringLiteral("https://pay.example.com/i/2026-007?src=pdf&x=1")
                               << QStringLiteral("https://pay.example.com/i/2026-007?src=pdf&x=1");
        // A parenthesis or backslash would end or escape the PDF string the address sits in.
        QTest::newRow("parentheses") << QStringLiteral("https://pay.example.com/(x)\\y é")
                                     << QStringLiteral("https://pay.example.com/%28x%29%5Cy%20%C3%A9");
    }
    void payBoxIsOneLink()
    {
        QFETCH(QString, link);
        QFETCH(QString, uri);
        Invoice inv = invoice(someLines());
        inv.notes = QStringLiteral("Thanks!");
        inv.payLink = link;
        const Pdf pdf(pdfOf(business(), client(), inv, someLines()));
        QVERIFY(pdf.valid());
        const QList<Pdf::Link> links = pdf.links();
        QCOMPARE(links.size(), 1);
        QCOMPARE(links[0].uri, uri);
        QCOMPARE(links[0].page, 1);

        // Across the text width, and its edges are the box's accent border.
        const QRectF r = links[0].rect;
        QCOMPARE(qRound(r.left()), 48);
        QCOMPARE(qRound(r.right()), 595 - 48);
        const int dpi = 288;
        const qreal s = dpi / 72.0;
        const QImage page = pdf.render(1, dpi);
        QVERIFY(!page.isNull());
        const QColor accent(0xD2, 0x49, 0x1A);
        auto pixel = [&](qreal x, qreal yFromBottom) {
            return page.pixelColor(int(x * s), int((page.height() / s - yFromBottom) * s));
        };
        const qreal midX = r.center().x();
        const qreal midY = r.center().y();
        const qreal in = 0.6;  // half the border
        const qreal out = 1.5;
        QVERIFY(near(pixel(r.left() + in, midY), accent));
        QVERIFY(near(pixel(r.right() - in, midY), accent));
        QVERIFY(near(pixel(midX, r.top() + in), accent));     // bottom edge
        QVERIFY(near(pixel(midX, r.bottom() - in), accent));  // top edge
        QVERIFY(near(pixel(r.left() - out, midY), Qt::white));
        QVERIFY(near(pixel(r.right() + out, midY), Qt::white));
        QVERIFY(near(pixel(midX, r.top() - out), Qt::white));
        QVERIFY(near(pixel(midX, r.bottom() + out), Qt::white));

        // The box follows the notes and holds the title, the link text and the button.
        const QString problem = inOrder(pdf.text(), {QStringLiteral("Thanks!"), QStringLiteral("Pay online by card"),
                                                     QStringLiteral("Pay ") + fmtMoney(inv.total, inv.currency)});
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void manyLinesFlowOntoPages()
    {
        const QList<InvoiceLine> lines = manyLines(120);
        const Invoice inv = invoice(lines);
        const Pdf pdf(pdfOf(business(), client(), inv, lines));
        QVERIFY(pdf.valid());
        const int pages = pdf.pages();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));

        QStringList all;
        for (int i = 1; i <= pages; ++i) {
            const QString text = pdf.text(i);
            const QStringList rows = nonEmptyLines(text);
            QVERIFY2(rows.last().endsWith(QStringLiteral("Page %1 of %2").arg(i).arg(pages)), qPrintable(rows.last()));
            QCOMPARE(squeezed(text).count(QLatin1String("DESCRIPTION")), i == 1 ? 1 : 0);
            QCOMPARE(squeezed(text).count(QLatin1String("PAYBYBANKTRANSFER")), 1);
            all << text;
        }
        // Every line once, in order, and the sums after the last one.
        QStringList expected;
        for (const InvoiceLine &l : lines)
            expected << l.description + QLatin1Char(' ') + fmtHm(l.minutes);
        expected << QStringLiteral("Total due");
        const QString joined = nonEmptyLines(all.join(u'\n')).join(u'\n');
        const QString problem = inOrder(joined, expected);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(joined.count(QLatin1String("Task ")), 120);
    }

    // Notes and descriptions longer than a page go on over the next pages, nothing cut off.
    void textLongerThanAPage()
    {
        QStringList paragraphs;
        for (int i = 1; i <= 90; ++i)
            paragraphs << QStringLiteral("Note line %1.").arg(i);
        QString longDescription;
        for (int i = 1; i <= 700; ++i)
            longDescription += QStringLiteral("(w%1) ").arg(i);
        const QList<InvoiceLine> lines{{longDescription.trimmed(), 60, 1000}, {QStringLiteral("After"), 30, 1000}};
        Invoice inv = invoice(lines);
        inv.notes = paragraphs.join(u'\n');
        const Pdf pdf(pdfOf(business(), client(), inv, lines));
        QVERIFY(pdf.valid());
        const QString text = nonEmptyLines(pdf.text()).join(u' ');
        QStringList expected;
        for (int i = 1; i <= 700; ++i)
            expected << QStringLiteral("(w%1)").arg(i);
        expected << QStringLiteral("After") << QStringLiteral("Total due") << QStringLiteral("NOTES") << paragraphs;
        const QString problem = inOrder(text + u' ', expected);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(pdf.pages() >= 3);
    }

    // "Your reference" prints under the client when the invoice has one, and only then.
    void yourReference()
    {
        Invoice inv = invoice(someLines());
        const QString without = Pdf(pdfOf(business(), client(), inv, someLines())).text();
        QVERIFY(!without.contains(QLatin1String("Your reference")));
        inv.buyerReference = QStringLiteral("04011000-1234512345-06");
        // The BILL TO column may wrap it after the colon.
        const QString with = Pdf(pdfOf(business(), client(), inv, someLines())).text().simplified();
        QVERIFY2(with.contains(QLatin1String("Your reference: 04011000-1234512345-06")), qPrintable(with));
    }

    // Paid, the PDF asks for nothing: the payment box and its link give way to the day it was
    // paid (F-34); unpaid, the box is back.
    void paidInvoiceSaysSo()
    {
        Invoice inv = invoice(someLines());
        inv.payLink = QStringLiteral("https://pay.example.com/i/2026-006");
        inv.paid = QDateTime(QDate(2026, 3, 12), QTime(15, 30));
        const Pdf paid(pdfOf(business(), client(), inv, someLines()));
        const QString text = paid.text().simplified();
        QVERIFY2(text.contains(QLatin1String("Paid on 12 Mar 2026")), qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("Pay online by card")));
        QVERIFY(!text.contains(QStringLiteral("Pay ") + fmtMoney(inv.total, inv.currency)));
        QVERIFY(paid.links().isEmpty());
        if (!qEnvironmentVariable("HW_PDF_SHOTS").isEmpty()) {
            QDir().mkpath(qEnvironmentVariable("HW_PDF_SHOTS"));
            paid.render(1, 100).save(qEnvironmentVariable("HW_PDF_SHOTS") + "/paid.png");
        }
        inv.paid.reset();
        const Pdf unpaid(pdfOf(business(), client(), inv, someLines()));
        QVERIFY(!unpaid.text().contains(QLatin1String("Paid on")));
        QCOMPARE(unpaid.links().size(), 1);
    }

    // The service period stands beside ISSUED and DUE on one line, its longest form too.
    void servicePeriodColumn_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("printed");
        QTest::newRow("month") << QDate(2026, 3, 1) << QDate(2026, 3, 31) << "March 2026";
        QTest::newRow("longest") << QDate(2026, 12, 15) << QDate(2027, 1, 10) << "15 Dec 2026 \u2013 10 Jan 2027";
        QTest::newRow("September, the longest month name") << QDate(2026, 9, 1) << QDate(2026, 9, 30) << "September 2026";
    }
    void servicePeriodColumn()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, printed);
        Invoice inv = invoice(someLines());
        inv.periodFrom = first.startOfDay();
        inv.periodTo = last.addDays(1).startOfDay();
        const Pdf pdf(pdfOf(business(), client(), inv, someLines()));
        const QStringList lines = nonEmptyLines(pdf.text());
        qsizetype caption = -1;
        for (qsizetype i = 0; i < lines.size() && caption < 0; ++i)
            if (squeezed(lines[i]).contains(QLatin1String("ISSUEDDUESERVICEPERIOD")))
                caption = i;
        QVERIFY2(caption >= 0, qPrintable(lines.join(u'\n')));
        QVERIFY2(lines.value(caption + 1).contains(printed), qPrintable(lines.value(caption + 1)));
        if (!qEnvironmentVariable("HW_PDF_SHOTS").isEmpty()) {
            QDir().mkpath(qEnvironmentVariable("HW_PDF_SHOTS"));
            pdf.render(1, 100).save(qEnvironmentVariable("HW_PDF_SHOTS") + "/period-" + QTest::currentDataTag() + ".png");
        }
    }

    void zeroMinutesLine()
    {
        const QList<InvoiceLine> lines{{QStringLiteral("Kick-off call"), 0, 7500}};
        const QString text = Pdf(pdfOf(business(), client(), invoice(lines), lines)).text();
        const QString row = QStringLiteral("Kick-off call 0:00 %1/h %2").arg(fmtMoney(7500, QStringLiteral("GBP")),
                                                                          fmtMoney(0, QStringLiteral("GBP")));
        QVERIFY2(nonEmptyLines(text).contains(row), qPrintable(text));
    }

    void currencies_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<int>("decimals");
        QTest::newRow("GBP") << QStringLiteral("GBP") << 2;
        QTest::newRow("JPY") << QStringLiteral("JPY") << 0;
        QTest::newRow("KWD") << QStringLiteral("KWD") << 3;
    }
    void currencies()
    {
        QFETCH(QString, currency);
        QFETCH(int, decimals);
        const QList<InvoiceLine> lines{{QStringLiteral("Consulting"), 150, 1234567}};
        const Invoice inv = invoice(lines, 2000, currency);
        const QString text = Pdf(pdfOf(business(), client(), inv, lines)).text();
        const QString amount = fmtMoney(amountFor(150, 1234567), currency);
        const QString total = fmtMoney(inv.total, currency);
        QCOMPARE(amount.section(QLatin1Char('.'), 1).size(), decimals);
        const QStringList rows = nonEmptyLines(text);
        QVERIFY2(rows.contains(QStringLiteral("Consulting 2:30 %1/h %2").arg(fmtMoney(1234567, currency), amount)),
                 qPrintable(text));
        QVERIFY2(rows.contains(QStringLiteral("Total due ") + total), qPrintable(text));
    }

    // Right-to-left and Indic text keeps its letters, their order and its ligatures, and is drawn
    // from the fonts we ship whatever the system has.
    void otherScripts_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("reordered");  // has a vowel sign drawn before its consonant
        QTest::newRow("Hebrew") << QStringLiteral("עיצוב אתר חדש") << false;
        QTest::newRow("Arabic with lam-alef") << QStringLiteral("تصميم الموقع لا") << false;
        QTest::newRow("Devanagari") << QStringLiteral("वेबसाइट डिज़ाइन") << true;
        QTest::newRow("Bengali") << QStringLiteral("ওয়েবসাইট") << true;
    }
    void otherScripts()
    {
        QFETCH(QString, words);
        QFETCH(bool, reordered);
        const QList<InvoiceLine> lines{{words, 60, 5000}};
        Client c = client();
        c.name = words;
        const Pdf pdf(pdfOf(business(), c, invoice(lines), lines));
        const QString fonts = onlyBundledFonts(pdf);
        QVERIFY2(fonts.isEmpty(), qPrintable(fonts));
        const QString text = plainText(pdf);
        if (reordered)
            QEXPECT_FAIL("", "Qt's PDF writer maps glyphs to text through the character map only, and a vowel "
                             "sign drawn before its consonant is a contextual glyph without an entry there: "
                             "it is printed but left out of the copied text", Continue);
        QVERIFY2(text.count(words.normalized(QString::NormalizationForm_KC)) == 2, qPrintable(text));
    }

    // A client may write in any script: every text the page prints (name, address, lines, notes)
    // is drawn from the fonts we ship and those the set-up script installs, every character is in
    // the text layer, and not one glyph is the missing-glyph box.
    void everyScript_data()
    {
        QTest::addColumn<QString>("words");
        QTest::newRow("Greek") << QStringLiteral("Ελληνική Εταιρεία Λογισμικού");
        QTest::newRow("Cyrillic") << QStringLiteral("ООО «Ромашка» Москва");
        QTest::newRow("Arabic") << QStringLiteral("شركة البرمجيات العربية");
        QTest::newRow("Hebrew") << QStringLiteral("חברת תוכנה בעמ");
        QTest::newRow("Devanagari") << QStringLiteral("भारत कंपनी");
        QTest::newRow("Thai") << QStringLiteral("บริษัท ไทย จำกัด");
        QTest::newRow("Chinese") << QStringLiteral("北京云端科技有限公司");
        QTest::newRow("Japanese") << QStringLiteral("株式会社ウェブ制作");
        QTest::newRow("Korean") << QStringLiteral("주식회사 한국소프트");
        QTest::newRow("emoji") << QStringLiteral("Rocket 🚀 Labs B.V. 🎉 👍🏽 🛸");
        // Outside the Basic Multilingual Plane too, from a CJK face with a bold of its own.
        QTest::newRow("rare Han") << QStringLiteral("𠮷野家 株式会社 𠀋");
    }
    void everyScript()
    {
        QFETCH(QString, words);
        const QList<InvoiceLine> lines{{words, 60, 5000}, {QStringLiteral("Design"), 30, 5000}};
        Client c = client();
        c.name = words;
        c.address = words + QStringLiteral("\n1 Main Street");
        Invoice inv = invoice(lines);
        inv.notes = words;
        QVERIFY(unprintableTexts(modelOf(business(), c, inv, lines)).isEmpty());
        const QByteArray bytes = pdfOf(business(), c, inv, lines);
        // With HW_PDF_OUT=<folder>, each script's invoice is kept there for a person to look at.
        if (const QString out = qEnvironmentVariable("HW_PDF_OUT"); !out.isEmpty()) {
            QDir().mkpath(out);
            QFile file(QStringLiteral("%1/script-%2.pdf").arg(out, QString::fromLatin1(QTest::currentDataTag())));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        const Pdf pdf(bytes);
        QVERIFY(pdf.valid());
        QCOMPARE(missingGlyphs(pdf), 0);
        // White space aside: a long name wraps in its column.
        const QString text = squeezed(plainText(pdf));
        QVERIFY2(text.count(squeezed(words.normalized(QString::NormalizationForm_KC))) == 4, qPrintable(text));
    }

    // Two characters whose glyphs are the same outline (Symbola draws mathematical italic v and
    // upsilon alike) cannot be told apart in the PDF: the text layer names neither rather than
    // one for the other, and still names the emoji beside them.
    void lookalikeGlyphs()
    {
        const QString v = QStringLiteral("\U0001D463");
        const QString upsilon = QStringLiteral("\U0001D710");
        const QString words = QStringLiteral("Rocket 🚀 ") + v + u' ' + upsilon;
        const QList<InvoiceLine> lines{{words, 60, 5000}};
        const Pdf pdf(pdfOf(business(), client(), invoice(lines), lines));
        const QString text = pdf.text();  // as extracted: folding would make both plain letters
        QVERIFY2(text.contains(QStringLiteral("Rocket 🚀")), qPrintable(text));
        QVERIFY2(!text.contains(v) && !text.contains(upsilon), qPrintable(text));
    }

    // A character no face can draw (a newer emoji) is named for the place it is in, and printed
    // as the replacement character, in the text layer too, never as a box.
    void unprintableCharacters()
    {
        const QString melting = QStringLiteral("\U0001FAE0");
        const QString pleading = QStringLiteral("\U0001F97A");
        const QList<InvoiceLine> lines{{QStringLiteral("Design"), 60, 5000},
                                       {QStringLiteral("Launch ") + melting + pleading + melting, 30, 5000}};
        Client c = client();
        c.name = QStringLiteral("Acme ") + pleading;
        SellerIdentity b = business();
        b.bank.insert(QStringLiteral("Account number"), melting);
        Invoice inv = invoice(lines);
        inv.notes = QStringLiteral("Thanks 🚀");

        const QList<UnprintableText> found = unprintableTexts(modelOf(b, c, inv, lines));
        QCOMPARE(found, (QList<UnprintableText>{
                            {UnprintableText::Part::Client, QStringLiteral("the client's name"), pleading},
                            {UnprintableText::Part::Invoice, QStringLiteral("line 2"), melting + u' ' + pleading},
                            {UnprintableText::Part::Bank, QStringLiteral("your bank details"), melting}}));
        QCOMPARE(found.at(1).message(), melting + u' ' + pleading + QStringLiteral(" in line 2 can\u2019t be printed"));

        const Pdf pdf(pdfOf(b, c, inv, lines));
        QCOMPARE(missingGlyphs(pdf), 0);
        const QString text = plainText(pdf);
        const QString replacement(QChar::ReplacementCharacter);
        QVERIFY2(text.contains(QStringLiteral("Launch ") + replacement + replacement + replacement), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Acme ") + replacement), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Thanks")), qPrintable(text));  // the rocket is drawn: no box above
    }

    // At the largest rate a user can type, the figures of a row keep the table's gutter between
    // them, as far apart as a label and its amount in the sums.
    void figuresKeepTheGutter()
    {
        const QString currency = QStringLiteral("GBP");
        const qint64 rate = maxTypedMoney(currency);
        const QList<InvoiceLine> lines{{QStringLiteral("Ops"), 59999, rate}};
        const Pdf pdf(pdfOf(business(), client(), invoice(lines, 0, currency), lines));
        QList<WordBox> row;
        qreal rowTop = -1;
        for (const WordBox &b : wordBoxes(pdf)) {
            if (b.text == QLatin1String("Ops"))
                rowTop = b.top;
            if (rowTop >= 0 && qAbs(b.top - rowTop) < 4 && b.text != QLatin1String("Ops"))
                row.append(b);
        }
        QCOMPARE(row.size(), 3);  // time, rate, amount
        QCOMPARE(row.at(1).text, fmtMoney(rate, currency) + QStringLiteral("/h"));
        for (int i = 1; i < row.size(); ++i)
            QVERIFY2(row.at(i).left - row.at(i - 1).right >= 15.5,
                     qPrintable(QStringLiteral("%1 pt between %2 and %3").arg(row.at(i).left - row.at(i - 1).right)
                                    .arg(row.at(i - 1).text, row.at(i).text)));
    }

    // A long client name wraps within its column and keeps a gutter before ISSUED.
    void billToKeepsItsGutter()
    {
        Client c = client();
        c.name = QStringLiteral("Ωmega Ärzte Gemeinschaftspraxis GmbH — 東京支社 Niederlassung");
        const QList<InvoiceLine> lines = someLines();
        const Pdf pdf(pdfOf(business(), c, invoice(lines), lines));
        const QList<WordBox> words = wordBoxes(pdf);
        qreal issuedLeft = -1;
        for (const WordBox &b : words)
            if (b.text == QLatin1String("ISSUED"))
                issuedLeft = b.left;
        QVERIFY(issuedLeft > 0);
        int nameWords = 0;
        for (const WordBox &b : words) {
            if (!c.name.contains(b.text) || b.text.size() < 2 || b.left >= issuedLeft)
                continue;
            ++nameWords;
            QVERIFY2(issuedLeft - b.right >= 15.5, qPrintable(QStringLiteral("%1 ends %2 pt before ISSUED")
                                                                   .arg(b.text).arg(issuedLeft - b.right)));
        }
        QVERIFY(nameWords >= 5);
    }

    // Every symbol fmtMoney can print comes from a bundled font and is in the text layer.
    void everyCurrencySymbol()
    {
        QStringList amounts;
        UErrorCode status = U_ZERO_ERROR;
        UEnumeration *codes = ucurr_openISOCurrencies(UCURR_ALL, &status);
        while (const char *code = uenum_next(codes, nullptr, &status))
            amounts << fmtMoney(12345, QLatin1String(code));
        uenum_close(codes);
        QVERIFY(amounts.size() > 150);
        const QList<InvoiceLine> lines{{QStringLiteral("Design"), 60, 5000}};
        Invoice inv = invoice(lines);
        inv.notes = amounts.join(QLatin1Char(' '));
        const Pdf pdf(pdfOf(business(), client(), inv, lines));
        const QString fonts = onlyBundledFonts(pdf);
        QVERIFY2(fonts.isEmpty(), qPrintable(fonts));
        // In running text a right-to-left symbol follows its digits, as bidi has it; the figures
        // of such a currency are checked in figuresInFallbackSymbols.
        amounts.removeIf([](const QString &a) { return a.isRightToLeft() || a.contains(QChar(0x060B)); });
        for (QString &a : amounts)
            a = a.normalized(QString::NormalizationForm_KC);  // as plainText gives it
        const QString problem = inOrder(plainText(pdf), amounts);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The figures of a currency whose symbol only a fallback font has (taka, riel, baht, dram).
    void figuresInFallbackSymbols_data()
    {
        QTest::addColumn<QString>("currency");
        for (const char *code : {"BDT", "KHR", "THB", "AMD", "AFN", "ILS", "INR", "GEL"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void figuresInFallbackSymbols()
    {
        QFETCH(QString, currency);
        const QList<InvoiceLine> lines{{QStringLiteral("Consulting"), 90, 123456}};
        const Invoice inv = invoice(lines, 2000, currency);
        const Pdf pdf(pdfOf(business(), client(), inv, lines));
        const QString fonts = onlyBundledFonts(pdf);
        QVERIFY2(fonts.isEmpty(), qPrintable(fonts));
        const QStringList rows = nonEmptyLines(pdf.text());
        const QString text = rows.join(u'\n');
        QVERIFY2(rows.contains(QStringLiteral("Consulting 1:30 %1/h %2")
                                   .arg(fmtMoney(123456, currency), fmtMoney(amountFor(90, 123456), currency))),
                 qPrintable(text));
        QVERIFY2(rows.contains(QStringLiteral("Total due ") + fmtMoney(inv.total, currency)), qPrintable(text));
    }

    // The largest rate a user can type, on the longest time, over pages of lines at 100 % tax:
    // every figure stays on its row and the total does not run into its label.
    void largestFiguresStayWhole_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::newRow("GBP") << QStringLiteral("GBP");
        QTest::newRow("CHF, a three-letter symbol") << QStringLiteral("CHF");
        QTest::newRow("KWD, three decimals") << QStringLiteral("KWD");
    }
    void largestFiguresStayWhole()
    {
        QFETCH(QString, currency);
        const qint64 rate = maxTypedMoney(currency);
        const QList<InvoiceLine> lines(100, InvoiceLine{QStringLiteral("Ops"), 59999, rate});
        const Invoice inv = invoice(lines, 10000, currency);
        QVERIFY(inv.total > 0);
        const Pdf pdf(pdfOf(business(), client(), inv, lines));
        const QStringList rows = nonEmptyLines(pdf.text());
        const QString text = rows.join(u'\n');
        const QString row = QStringLiteral("Ops 999:59 %1/h %2").arg(fmtMoney(rate, currency),
                                                                   fmtMoney(amountFor(59999, rate), currency));
        QVERIFY2(rows.count(row) == 100, qPrintable(text));
        QVERIFY2(rows.contains(QStringLiteral("Total due ") + fmtMoney(inv.total, currency)), qPrintable(text));
        QVERIFY2(rows.contains(QStringLiteral("Subtotal ") + fmtMoney(inv.subtotal, currency)), qPrintable(text));
    }

    void missingFontMakesNoDocument()
    {
        QTemporaryDir empty;
        QVERIFY_THROWS_EXCEPTION(InvoicePdfError,
                                 buildInvoicePdf(empty.path(), modelOf(business(), client(), invoice(someLines()), someLines())));
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestInvoicePdf test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_invoice_pdf.moc"
