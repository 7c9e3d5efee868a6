// The invoice document as the screens get it: the business identity comes from the settings.

#include "data/repo.h"
#include "data/invoice_document.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The temporary folder is shared, but each test that needs a store opens one in its own subfolder,
// so settings of one cannot leak into another. The PDFs are read back with poppler's pdftotext and
// pdfdetach, which must be on the path.
class TestInvoiceDocument : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;

private slots:
    void usesTheBusinessOfTheSettings()
    {
        const QString folder = m_tmp.filePath(QStringLiteral("store"));
        QDir().mkpath(folder);
        const std::unique_ptr<Repo> store = Repo::open(folder);
        Repo &repo = *store;
        repo.setSetting(QStringLiteral("biz_name"), QStringLiteral("Northwind Studio"));
        repo.setSetting(QStringLiteral("biz_country"), QStringLiteral("GB"));
        // The key has a prefix and, after the colon, the label of one bank field. The value is
        // looked for in the printed text below.
        repo.setSetting(QStringLiteral("biz_bank:Sort code"), QStringLiteral("12-34-56"));

        Client client;
        client.name = QStringLiteral("Acme Ltd");
        Invoice invoice;
        invoice.number = QStringLiteral("2026-007");
        invoice.currency = QStringLiteral("GBP");
        invoice.issued = invoice.due = QDate(2026, 12, 4).startOfDay();

        const QString file = m_tmp.filePath(QStringLiteral("invoice.pdf"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(invoicePdf(repo, invoice, client, {{QStringLiteral("Design"), 60, 5000}}));
        // Closing flushes the buffered bytes; pdftotext opens the file by name and could otherwise
        // read a short one.
        out.close();

        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        // The layout option pads the text with spaces and line breaks. Collapsing each run to one
        // space lets the search match whole phrases wherever they stand on the page.
        const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(printed.contains(QStringLiteral("Northwind Studio · Invoice 2026-007")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("12-34-56")), qPrintable(printed));
    }

    // The PDF carries the e-invoice when the switch is on (by default in the EU) and nothing is
    // missing; otherwise it is the plain document, with nothing attached.
    void attachesTheEInvoiceWhenReady()
    {
        const QString folder = m_tmp.filePath(QStringLiteral("eu"));
        QDir().mkpath(folder);
        const std::unique_ptr<Repo> store = Repo::open(folder);
        Repo &repo = *store;
        // Both sides have just "EU" as their country, so the two member states show only in the
        // addresses and the VAT IDs, DE here and NL for the client.
        for (const auto &[key, value] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"biz_name", "Nordlicht Design"},
                 {"biz_country", "EU"},
                 {"biz_address", "Lindenstraße 5\n10115 Berlin"},
                 {"biz_tax:VAT ID", "DE123456789"}})
            repo.setSetting(QString::fromUtf8(key), QString::fromUtf8(value));

        Client client;
        client.name = QStringLiteral("Grachten BV");
        client.currency = QStringLiteral("EUR");
        client.country = QStringLiteral("EU");
        client.address = QStringLiteral("Herengracht 1\n1015 BA Amsterdam");
        client.taxInfo = {{QStringLiteral("VAT ID"), QStringLiteral("NL123456789B01")}};
        const QList<InvoiceLine> lines{{QStringLiteral("Design"), 95, 9500}};
        Invoice invoice;
        invoice.number = QStringLiteral("2026-042");
        invoice.currency = QStringLiteral("EUR");
        // The invoice is filled by hand instead of being created by the store, so the sums must
        // agree with the line: 95 minutes at 9500 an hour is 15041.67, rounded to 15042. No tax is
        // added, hence subtotal and total are equal.
        invoice.subtotal = invoice.total = 15042;
        invoice.issued = invoice.due = QDate(2026, 12, 4).startOfDay();

        // Builds the PDF anew on each call, so a setting changed in between takes effect, and
        // returns pdfdetach's listing. QVERIFY cannot be used inside because it returns without a
        // value; if the file does not open, the empty string fails the caller's comparison
        // instead.
        auto attachments = [&](const Client &c) {
            const QString file = m_tmp.filePath(QStringLiteral("eu.pdf"));
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly))
                return QString();
            out.write(invoicePdf(repo, invoice, c, lines));
            out.close();
            QProcess list;
            list.start(QStringLiteral("pdfdetach"), {QStringLiteral("-list"), file});
            list.waitForFinished(60000);
            return QString::fromUtf8(list.readAllStandardOutput()).trimmed();
        };

        QVERIFY(eInvoiceLacks(repo, invoice, client, lines).isEmpty());
        QCOMPARE(attachments(client), QStringLiteral("1 embedded files\n1: factur-x.xml"));
        // AE is the VAT category for reverse charge, expected here because a German seller bills a
        // Dutch business with a VAT ID and no tax.
        QVERIFY(eInvoiceXml(repo, invoice, client, lines).contains("<ram:CategoryCode>AE</ram:CategoryCode>"));

        // Only the address differs from the complete client, so it alone accounts for both the
        // reported gap and the missing attachment. The PDF is still made.
        Client noAddress = client;
        noAddress.address.clear();
        QCOMPARE(eInvoiceLacks(repo, invoice, noAddress, lines), QStringList{QStringLiteral("the client's address")});
        QCOMPARE(attachments(noAddress), QStringLiteral("0 embedded files"));

        // Back to the complete client, which had the attachment a moment ago: this time the switch
        // alone removes it.
        repo.setSetting(QStringLiteral("attach_factur_x"), QStringLiteral("0"));
        QCOMPARE(attachments(client), QStringLiteral("0 embedded files"));
    }

    void fileName()
    {
        Invoice invoice;
        invoice.number = QStringLiteral("2026-007");
        Client client;
        client.name = QStringLiteral("Acme Ltd");
        QCOMPARE(pdfFileName(invoice, client), QStringLiteral("Invoice 2026-007 Acme Ltd.pdf"));
        QCOMPARE(xmlFileName(invoice, client), QStringLiteral("Invoice 2026-007 Acme Ltd.xml"));
        // Used as they are, characters a file system may refuse included.
        invoice.number = QStringLiteral("A/7");
        // The trailing space is kept too, which is why the expected name has a space before
        // ".pdf".
        client.name = QStringLiteral("Acme: Ltd ");
        QCOMPARE(pdfFileName(invoice, client), QStringLiteral("Invoice A/7 Acme: Ltd .pdf"));
    }
};

// Drawing text into a PDF uses Qt's fonts, which need a QGuiApplication, so the guiless test main
// will not do. The application must exist before the tests run; qExec returns the number of
// failures, which becomes the exit code.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestInvoiceDocument test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_invoice_document.moc"
