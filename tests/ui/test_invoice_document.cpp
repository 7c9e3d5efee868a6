// The invoice document as the screens get it: the business identity comes from the settings.

#include "app_state.h"
#include "ui/invoice_document.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Renders an invoice to PDF from a real AppState on a temporary store, then reads it back as text
// to see that the business settings reached the page. The file name is tested apart from that, as
// a plain function of the invoice and the client.
class TestInvoiceDocument : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;

private slots:
    void usesTheBusinessOfTheSettings()
    {
        const QString folder = m_tmp.filePath(QStringLiteral("store"));
        // The store's folder is made before Repo::open is given its path.
        QDir().mkpath(folder);
        AppState state(Repo::open(folder), folder);
        state.repo().setSetting(QStringLiteral("biz_name"), QStringLiteral("Northwind Studio"));
        state.repo().setSetting(QStringLiteral("biz_country"), QStringLiteral("GB"));
        state.repo().setSetting(QStringLiteral("biz_bank:Sort code"), QStringLiteral("12-34-56"));

        Client client;
        client.name = QStringLiteral("Acme Ltd");
        Invoice invoice;
        invoice.number = QStringLiteral("2026-007");
        invoice.currency = QStringLiteral("GBP");
        invoice.issued = invoice.due = QDate(2026, 12, 4).startOfDay();

        const QString file = m_tmp.filePath(QStringLiteral("invoice.pdf"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pdf(state, invoice, client, {{QStringLiteral("Design"), 60, 5000}}));
        // Closing writes out what is still buffered; the other program must find the complete
        // file.
        out.close();

        QProcess text;
        // Needs pdftotext on the search path. The final "-" sends the text to standard output. If
        // the program cannot start or runs past a minute, the wait below returns false and the
        // test fails.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        // Runs of spaces and line breaks become single spaces, so the comparison does not depend
        // on the spacing of the layout.
        const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(printed.contains(QStringLiteral("Northwind Studio · Invoice 2026-007")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("12-34-56")), qPrintable(printed));
    }

    void fileName()
    {
        Invoice invoice;
        invoice.number = QStringLiteral("2026-007");
        Client client;
        client.name = QStringLiteral("Acme Ltd");
        QCOMPARE(pdfFileName(invoice, client), QStringLiteral("Invoice 2026-007 Acme Ltd.pdf"));
        // Used as they are, characters a file system may refuse included.
        invoice.number = QStringLiteral("A/7");
        client.name = QStringLiteral("Acme: Ltd ");
        QCOMPARE(pdfFileName(invoice, client), QStringLiteral("Invoice A/7 Acme: Ltd .pdf"));
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestInvoiceDocument test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_invoice_document.moc"
