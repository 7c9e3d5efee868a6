// The invoice document as the screens get it: the business identity comes from the settings.

#include "common/tools.h"
#include "store/repo.h"
#include "documents/invoice_document.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Drives the invoice functions through a real store and judges what comes out: the printed page,
// the embedded files, the XML and the file names. The tests that make a PDF first fill a Repo with
// business settings, then build a client, an invoice and its lines in memory, write the bytes to
// disk and read them back with poppler's command line tools. The first two use separate subfolders
// of the shared m_tmp, while the table-driven one makes a new folder for each row, so settings do
// not carry over. The file name test needs neither store nor tools.
class TestInvoiceDocument : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;

private slots:
    void usesTheBusinessOfTheSettings()
    {
        HW_SKIP_WITHOUT_TOOLS("pdftotext");
        const QString folder = m_tmp.filePath(QStringLiteral("store"));
        // QTemporaryDir makes only its own root, so the subfolder has to be created before the
        // store is opened in it.
        QDir().mkpath(folder);
        const std::unique_ptr<Repo> store = Repo::open(folder);
        // The store stays owned by the unique_ptr; this reference is only valid while that pointer
        // lives, here to the end of the test.
        Repo &repo = *store;
        repo.setSetting(QStringLiteral("biz_name"), QStringLiteral("Northwind Studio"));
        repo.setSetting(QStringLiteral("biz_country"), QStringLiteral("GB"));
        // The key is a prefix, a colon and the label the user sees, the same shape as "biz_tax:VAT
        // ID" further down.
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
        // A line is text, minutes and hourly rate in minor units: 60 minutes at 5000 makes 50.00.
        // The invoice's own totals are not set here, as only the heading and the bank details are
        // checked.
        out.write(invoicePdf(repo, invoice, client, {{QStringLiteral("Design"), 60, 5000}}));
        // Closing flushes the buffered bytes; pdftotext opens the file by its path and would
        // otherwise see it incomplete.
        out.close();

        QProcess text;
        // The final "-" sends the text to standard output, so there is no second file to read.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        // Runs of spaces and line breaks become single spaces, so the phrases below match however
        // the layout spreads them.
        const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(printed.contains(QStringLiteral("Northwind Studio · Invoice 2026-007")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("12-34-56")), qPrintable(printed));
    }

    // The PDF carries the e-invoice when the switch is on (by default in the EU) and nothing is
    // missing; otherwise it is the plain document, with nothing attached.
    void attachesTheEInvoiceWhenReady()
    {
        HW_SKIP_WITHOUT_TOOLS("pdfdetach");
        const QString folder = m_tmp.filePath(QStringLiteral("eu"));
        QDir().mkpath(folder);
        const std::unique_ptr<Repo> store = Repo::open(folder);
        Repo &repo = *store;
        // The values go through fromUtf8 because the address holds a non-ASCII letter. The attach
        // setting is left out on purpose of the first checks: with the country "EU" its default
        // applies.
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
        // 95 minutes at 9500 an hour is 15041.67, rounded to 15042, so the totals agree with the
        // line.
        invoice.subtotal = invoice.total = 15042;
        invoice.issued = invoice.due = QDate(2026, 12, 4).startOfDay();

        // Makes the PDF for one client and returns pdfdetach's listing. It holds repo by
        // reference, so a setting changed between two calls takes effect in the next one. Each
        // call overwrites the same file. If the file can't be opened the result is empty, which
        // matches none of the expected listings.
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
        // AE is the VAT category code for reverse charge: the client has an EU VAT ID and no tax
        // is charged.
        QVERIFY(eInvoiceXml(repo, invoice, client, lines).contains("<ram:CategoryCode>AE</ram:CategoryCode>"));

        Client noAddress = client;
        noAddress.address.clear();
        // One missing fact is enough: the same gap that is named here keeps the attachment out in
        // the next check.
        QCOMPARE(eInvoiceLacks(repo, invoice, noAddress, lines), QStringList{QStringLiteral("the client's address")});
        QCOMPARE(attachments(noAddress), QStringLiteral("0 embedded files"));

        // The client's own format wins over the setting: a Factur-X client gets the data with
        // attaching switched off; an XRechnung or Peppol client gets the plain PDF and the XML of
        // its format from Save e-invoice.
        repo.setSetting(QStringLiteral("attach_factur_x"), QStringLiteral("0"));
        // This client has no format of its own, so it follows the setting. The setting stays "0"
        // for the rest of the test, which means the attachment found for facturX can only come
        // from the client's format.
        QCOMPARE(attachments(client), QStringLiteral("0 embedded files"));
        QCOMPARE(clientFormat(repo, client), EInvoiceFormat::None);
        Client facturX = client;
        facturX.eInvoiceFormat = QStringLiteral("facturx");
        QCOMPARE(attachments(facturX), QStringLiteral("1 embedded files\n1: factur-x.xml"));
        Client peppol = client;
        peppol.eInvoiceFormat = QStringLiteral("peppol");
        QCOMPARE(attachments(peppol), QStringLiteral("0 embedded files"));
        QCOMPARE(xmlFormat(repo, peppol), EInvoiceFormat::Peppol);
        // Peppol asks for more than Factur-X: the same client and invoice lacked nothing above.
        // The comparison covers the order of the entries as well as their words.
        QCOMPARE(eInvoiceLacks(repo, invoice, peppol, lines),
                 QStringList({"your electronic address", "the client's electronic address", "the client's reference"}));
        peppol.endpointScheme = QStringLiteral("EM");
        peppol.endpointId = QStringLiteral("ap@grachten.example");
        // The reference is the invoice's own, filled from the client's when it is made.
        peppol.buyerReference = QStringLiteral("PO-1");
        // A copy, so that the invoice without a reference is still there for the check that it
        // lacks one.
        Invoice referenced = invoice;
        referenced.buyerReference = peppol.buyerReference;
        repo.setSetting(QStringLiteral("biz_contact_email"), QStringLiteral("kim@nordlicht.example"));
        // The client already has PO-1, yet the reference is still reported missing, because it is
        // the invoice's own that counts. Both electronic addresses are settled by now: the
        // client's by its endpoint, the seller's by the contact email.
        QCOMPARE(eInvoiceLacks(repo, invoice, peppol, lines), QStringList{"the client's reference"});
        QVERIFY(eInvoiceLacks(repo, referenced, peppol, lines).isEmpty());
        const QByteArray ubl = eInvoiceXml(repo, referenced, peppol, lines);
        QVERIFY(ubl.contains("<cbc:EndpointID schemeID=\"EM\">ap@grachten.example</cbc:EndpointID>"));
        // The seller has no endpoint setting here; its address is the contact email, written with
        // the same EM scheme.
        QVERIFY(ubl.contains("<cbc:EndpointID schemeID=\"EM\">kim@nordlicht.example</cbc:EndpointID>"));
    }

    // Why no tax is charged stands under the totals in the words of the e-invoice data, whether or
    // not that data goes with the PDF; and when it is switched on but stays out, the plan says why.
    void taxCaseOnThePage_data()
    {
        // The order of the columns is the order of the values streamed into each row, and the
        // names and types must match the QFETCH calls in the test.
        QTest::addColumn<QString>("bizCountry");
        QTest::addColumn<QString>("attach");  // the setting; "" for the default
        QTest::addColumn<QString>("clientCountry");
        QTest::addColumn<QString>("clientIso");
        QTest::addColumn<QString>("clientVat");
        QTest::addColumn<QString>("clientName");
        // Basis points: 1900 is 19 %.
        QTest::addColumn<int>("taxBp");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("facturX");
        QTest::addColumn<QString>("reason");  // part of plainReason(); "" for none
        QTest::newRow("reverse charge") << "EU" << "" << "EU" << "" << "NL123456789B01" << "Grachten BV" << 0
                                        << "Reverse charge" << true << "";
        // Switching the data off leaves the note on the page, and there is no reason to give since
        // nothing is missing.
        QTest::newRow("reverse charge, switched off") << "EU" << "0" << "EU" << "" << "NL123456789B01" << "Grachten BV"
                                                      << 0 << "Reverse charge" << false << "";
        QTest::newRow("client outside the EU") << "EU" << "" << "US" << "" << "" << "Acme Inc" << 0
                                               << "Not subject to VAT" << true << "";
        // The pair of "Other" rows differs only in the ISO country: without it the note is printed
        // but the data stays out, with CH the data goes in.
        QTest::newRow("client in Other, no country") << "EU" << "" << "XX" << "" << "" << "Zürich AG" << 0
                                                     << "Not subject to VAT" << false
                                                     << "No e-invoice data (Factur-X) in this PDF: it still needs the client's country.";
        QTest::newRow("client in Other, with country") << "EU" << "" << "XX" << "CH" << "" << "Zürich AG" << 0
                                                       << "Not subject to VAT" << true << "";
        // Tax is charged, so there is no note to print even though the client has no VAT ID.
        QTest::newRow("EU consumer with member state") << "EU" << "" << "EU" << "FR" << "" << "Claire Martin" << 2000
                                                       << "" << true << "";
        QTest::newRow("VAT charged") << "EU" << "" << "EU" << "" << "NL123456789B01" << "Grachten BV" << 1900 << ""
                                     << true << "";
        // Zero tax alone does not bring a note: a US business gets neither note nor data by
        // default, and no reason either.
        QTest::newRow("business in the US, no VAT") << "US" << "" << "US" << "" << "" << "Acme Inc" << 0 << "" << false
                                                    << "";
        // The name can't be drawn by the fonts, so the data stays out and the reason quotes the
        // character. The apostrophe is the typographic one and has to match exactly.
        QTest::newRow("a character no font draws") << "EU" << "" << "EU" << "" << "NL123456789B01"
                                                   << QStringLiteral("Melt \U0001FAE0 BV") << 0 << "Reverse charge" << false
                                                   << QStringLiteral("No e-invoice data (Factur-X) in this PDF: \U0001FAE0 in "
                                                                     "the client's name can\u2019t be printed.");
    }
    void taxCaseOnThePage()
    {
        HW_SKIP_WITHOUT_TOOLS("pdftotext", "pdfdetach");
        QFETCH(QString, bizCountry);
        QFETCH(QString, attach);
        QFETCH(QString, clientCountry);
        QFETCH(QString, clientIso);
        QFETCH(QString, clientVat);
        QFETCH(QString, clientName);
        QFETCH(int, taxBp);
        QFETCH(QString, note);
        QFETCH(bool, facturX);
        QFETCH(QString, reason);

        // The function runs once per row, and a new folder gives each run an empty store.
        QTemporaryDir dir;
        const std::unique_ptr<Repo> store = Repo::open(dir.path());
        Repo &repo = *store;
        repo.setSetting(QStringLiteral("biz_name"), QStringLiteral("Nordlicht Design"));
        repo.setSetting(QStringLiteral("biz_country"), bizCountry);
        repo.setSetting(QStringLiteral("biz_address"), QStringLiteral("Lindenstraße 5\n10115 Berlin"));
        repo.setSetting(QStringLiteral("biz_tax:VAT ID"), QStringLiteral("DE123456789"));
        repo.setSetting(QStringLiteral("biz_tax:EIN / Tax ID"), QStringLiteral("12-3456789"));
        // An empty column leaves the setting unwritten, which is how a row gets the default
        // instead of a stored value.
        if (!attach.isEmpty())
            repo.setSetting(QStringLiteral("attach_factur_x"), attach);

        Client client;
        client.name = clientName;
        client.currency = QStringLiteral("EUR");
        client.country = clientCountry;
        client.countryIso = clientIso;
        client.address = QStringLiteral("1 Main Street\nSpringfield");
        if (!clientVat.isEmpty())
            client.taxInfo = {{QStringLiteral("VAT ID"), clientVat}};
        const QList<InvoiceLine> lines{{QStringLiteral("Design"), 60, 10000}};
        Invoice invoice;
        invoice.number = QStringLiteral("2026-042");
        invoice.currency = QStringLiteral("EUR");
        invoice.taxBp = taxBp;
        invoice.subtotal = 10000;
        // The multiplication comes first because this is integer division: 10000 * 1900 / 10000 is
        // 1900, while 1900 / 10000 alone would be 0.
        invoice.tax = 10000 * taxBp / 10000;
        invoice.total = invoice.subtotal + invoice.tax;
        invoice.issued = invoice.due = QDate(2026, 12, 4).startOfDay();

        // The same plan is checked here and then printed, so what it announces can be compared
        // with what the file really holds.
        const PdfPlan plan = pdfPlan(repo, invoice, client, lines);
        QCOMPARE(plan.taxNote, note);
        QCOMPARE(plan.facturX(), facturX);
        // Each string contains the empty string, so the case without a reason needs an exact
        // comparison to mean anything.
        if (reason.isEmpty())
            QCOMPARE(plan.plainReason(), QString());
        else
            QVERIFY2(plan.plainReason().contains(reason), qPrintable(plan.plainReason()));

        const QString file = dir.filePath(QStringLiteral("invoice.pdf"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(invoicePdf(plan));
        out.close();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(60000));
        const QStringList rows = QString::fromUtf8(text.readAllStandardOutput()).split(u'\n');
        // The note stands on its own line right under "Total due".
        qsizetype total = -1;
        // There is no break, so the last row with the words wins; -1 is left when none has them.
        for (qsizetype i = 0; i < rows.size(); ++i)
            if (rows[i].contains(QLatin1String("Total due")))
                total = i;
        QVERIFY(total >= 0);
        // value() gives an empty string past the end, so a total on the last row is no
        // out-of-range access.
        const QString under = rows.value(total + 1).trimmed();
        // Without a note something else may stand there, so only the words of the notes are ruled
        // out.
        if (note.isEmpty())
            QVERIFY2(!under.contains(QLatin1String("VAT")) && !under.contains(QLatin1String("charge")), qPrintable(under));
        else
            QCOMPARE(under, note);
        QProcess list;
        list.start(QStringLiteral("pdfdetach"), {QStringLiteral("-list"), file});
        QVERIFY(list.waitForFinished(60000));
        // Asks the file itself, not the plan, whether the data is attached.
        QCOMPARE(QString::fromUtf8(list.readAllStandardOutput()).startsWith(QLatin1String("1 embedded")), facturX);
    }

    void fileName()
    {
        Invoice invoice;
        invoice.number = QStringLiteral("2026-007");
        Client client;
        client.name = QStringLiteral("Acme Ltd");
        QCOMPARE(pdfFileName(invoice, client), QStringLiteral("Invoice 2026-007 Acme Ltd.pdf"));
        QCOMPARE(xmlFileName(invoice, client), QStringLiteral("Invoice 2026-007 Acme Ltd.xml"));
        // A format given as the third argument is added in brackets, so files of the same invoice
        // in different formats keep different names.
        QCOMPARE(xmlFileName(invoice, client, EInvoiceFormat::XRechnungCii),
                 QStringLiteral("Invoice 2026-007 Acme Ltd (XRechnung CII).xml"));
        QCOMPARE(xmlFileName(invoice, client, EInvoiceFormat::Peppol), QStringLiteral("Invoice 2026-007 Acme Ltd (Peppol).xml"));
        // Used as they are, characters a file system may refuse included.
        invoice.number = QStringLiteral("A/7");
        client.name = QStringLiteral("Acme: Ltd ");
        // The slash, the colon and the trailing space before ".pdf" all come through unchanged.
        QCOMPARE(pdfFileName(invoice, client), QStringLiteral("Invoice A/7 Acme: Ltd .pdf"));
    }
};

int main(int argc, char **argv)
{
    // Constructed before the tests run, since Qt's font database needs a QGuiApplication.
    QGuiApplication app(argc, argv);
    TestInvoiceDocument test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_invoice_document.moc"
