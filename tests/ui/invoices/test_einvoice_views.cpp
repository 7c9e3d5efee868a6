// The e-invoice formats in the views: the client dialog's format choice and the details it shows
// for XRechnung and Peppol, the business details page's e-invoice section, and the editor's
// readiness card asking for exactly what the client's format lacks, with its "Add" fix; in light
// and dark, wide and narrow, without a QML warning. HW_EINVOICE_SHOTS=<folder> writes them as PNG.

#include "store/settings.h"
#include "ui/common/qml_harness.h"
#include "ui/clients/client_dialog.h"
#include "ui/invoices/invoice_editor.h"
#include "ui/settings/invoice_details.h"
#include "ui/shell/shell.h"

#include "core/einvoice.h"

#include <QDir>
#include <QQuickItem>
#include <QtTest>

namespace {

const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 0));

// A German business with its bank and VAT ID; a German public buyer without e-invoice details
// yet, with unbilled time this month.
qint64 fill(QmlHarness &h)
{
    Repo &repo = h.repo();
    repo.setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
    for (const auto &[key, value] : std::initializer_list<std::pair<const char *, const char *>>{
             {"biz_country", "EU"},
             {"biz_name", "Nordlicht Design"},
             {"biz_address", "Lindenstraße 5\n10115 Berlin"},
             {"biz_tax:VAT ID", "DE123456789"},
             {"biz_bank:IBAN", "DE89 3704 0044 0532 0130 00"},
             {"biz_contact_name", "Kim Example"},
             {"biz_contact_email", "kim@nordlicht.example"}})
        repo.setSetting(QString::fromUtf8(key), QString::fromUtf8(value));
    Client c;
    c.name = QStringLiteral("Bundesamt für Beispiele");
    c.currency = QStringLiteral("EUR");
    c.address = QStringLiteral("Musterweg 5\n53113 Bonn");
    c.country = QStringLiteral("EU");
    c.countryIso = QStringLiteral("DE");
    const qint64 id = repo.addClient(c);
    const qint64 project = repo.addProject(id, QStringLiteral("Design"), 9500);
    repo.addEntry(project, QStringLiteral("Layout"), kNow.addDays(-2), 150);
    return id;
}

// The client dialog of the only client, opened from its page as the user would.
ClientDialogModel *openClientDialog(QmlHarness &h, QQuickWindow *window)
{
    h.find<ShellModel>(QString())->select(ShellModel::Clients);
    QmlHarness::settle(window);
    h.click(window, QStringLiteral("clientRow"));
    h.click(window, QStringLiteral("editClient"));
    QObject *dialog = h.find(QStringLiteral("clientDialog"));
    return dialog ? dialog->property("model").value<ClientDialogModel *>() : nullptr;
}

QObject *openEditor(QmlHarness &h, QQuickWindow *window)
{
    h.find<ShellModel>(QString())->select(ShellModel::Invoices);
    QmlHarness::settle(window);
    h.click(window, QStringLiteral("newInvoice"));
    return h.find(QStringLiteral("invoiceEditorPage"));
}

} // namespace

class TestEInvoiceViews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Clock::set(kNow); }
    void cleanupTestCase() { Clock::set(std::nullopt); }

    void themes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("dark");
        QTest::newRow("wide light") << 1280 << false;
        QTest::newRow("wide dark") << 1280 << true;
        QTest::newRow("narrow light") << 420 << false;
        QTest::newRow("narrow dark") << 420 << true;
    }

    // The format choice shows the program's default for a client without one; XRechnung shows
    // street, post code and city (read from the address), the electronic address and the
    // reference; a Leitweg-ID with wrong check digits is refused under its field; a good one is
    // stored with the format.
    void clientDialogFormatAndDetails_data() { themes_data(); }
    void clientDialogFormatAndDetails()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QmlHarness h(kNow);
        h.platform.setDark(dark);
        const qint64 id = fill(h);
        QQuickWindow *window = h.showApp(width);
        QVERIFY(window);
        ClientDialogModel *model = openClientDialog(h, window);
        QVERIFY(model);
        QCOMPARE(model->formats()->labels().at(model->formatIndex()), QStringLiteral("Factur-X / ZUGFeRD (PDF with data)"));
        for (const char *name : {"clientStreet", "clientPostCode", "clientCity", "clientScheme", "clientEndpoint",
                                 "clientReference"})
            QVERIFY2(!h.find<QQuickItem>(QLatin1String(name))->isVisible(), name);

        model->chooseFormat(2);  // XRechnung (CII XML)
        QmlHarness::settle(window);
        for (const char *name : {"clientStreet", "clientPostCode", "clientCity", "clientScheme", "clientEndpoint",
                                 "clientReference"})
            QVERIFY2(h.find<QQuickItem>(QLatin1String(name))->isVisible(), name);
        QCOMPARE(h.find(QStringLiteral("clientPostCode"))->property("text").toString(), QStringLiteral("53113"));
        QCOMPARE(h.find(QStringLiteral("clientCity"))->property("text").toString(), QStringLiteral("Bonn"));
        QCOMPARE(h.find(QStringLiteral("clientStreet"))->property("text").toString(), QStringLiteral("Musterweg 5"));
        QCOMPARE(h.find(QStringLiteral("clientReference"))->property("label").toString(),
                 QStringLiteral("Leitweg-ID or buyer reference"));

        model->chooseScheme(2);  // German Leitweg-ID (0204)
        model->setEndpointId(QStringLiteral("04011000-1234512345-07"));
        QVERIFY(!model->save());
        QmlHarness::settle(window);
        QCOMPARE(h.find(QStringLiteral("clientEndpoint"))->property("error").toString(),
                 QStringLiteral("Not a Leitweg-ID: check its digits and the two at the end"));
        QCOMPARE(h.repo().client(id)->eInvoiceFormat, QString());

        model->setEndpointId(QStringLiteral("04011000-1234512345-06"));
        model->setBuyerReference(QStringLiteral("04011000-1234512345-06"));
        QVERIFY(model->save());
        const Client saved = *h.repo().client(id);
        QCOMPARE(saved.eInvoiceFormat, QStringLiteral("xrechnung-cii"));
        QCOMPARE(QStringList({saved.street, saved.postCode, saved.city, saved.endpointScheme, saved.endpointId,
                              saved.buyerReference}),
                 QStringList({"Musterweg 5", "53113", "Bonn", "0204", "04011000-1234512345-06",
                              "04011000-1234512345-06"}));
        // The address the PDF prints is left as it was.
        QCOMPARE(saved.address, QStringLiteral("Musterweg 5\n53113 Bonn"));
    }

    // The business details' e-invoice section: its fields start from the address, the scheme
    // choice saves at once, and a stored identifier that fails its check is named.
    void businessDetailsSection_data() { themes_data(); }
    void businessDetailsSection()
    {
        QFETCH(int, width);
        QFETCH(bool, dark);
        QmlHarness h(kNow);
        h.platform.setDark(dark);
        fill(h);
        h.repo().setSetting(settings::BizEndpointScheme.key(), QStringLiteral("0208"));
        h.repo().setSetting(settings::BizEndpointId.key(), QStringLiteral("0403170702"));
        QQuickWindow *window = h.showApp(width);
        QVERIFY(window);
        h.find<ShellModel>(QString())->select(ShellModel::Settings);
        QmlHarness::settle(window);
        h.click(window, QStringLiteral("eInvoiceRow"));
        QObject *page = h.find(QStringLiteral("invoiceDetailsPage"));
        QVERIFY(page);
        auto *details = page->property("model").value<InvoiceDetailsModel *>();
        QCOMPARE(details->title(), QStringLiteral("E-invoice details"));
        QCOMPARE(h.find(QStringLiteral("field_biz_post_code"), page)->property("text").toString(), QStringLiteral("10115"));
        QCOMPARE(h.find(QStringLiteral("field_biz_city"), page)->property("text").toString(), QStringLiteral("Berlin"));
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("field_biz_contact_phone"), page)));
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("schemeBox"), page)));
        QVERIFY(!h.find<QQuickItem>(QStringLiteral("countryBox"), page)->isVisible());
        QCOMPARE(h.find(QStringLiteral("field_biz_endpoint_id"), page)->property("text").toString(),
                 QStringLiteral("0403170702"));
        QCOMPARE(h.find(QStringLiteral("field_biz_endpoint_id"), page)->property("error").toString(),
                 QStringLiteral("Not a Belgian enterprise number: ten digits, the last two check the rest"));
        QCOMPARE(details->schemes()->labels().at(details->schemeIndex()), QStringLiteral("Belgian enterprise number (0208)"));

        details->setValue(settings::BizEndpointId.key(), QStringLiteral("0403.170.701"));
        QmlHarness::settle(window);
        QCOMPARE(h.find(QStringLiteral("field_biz_endpoint_id"), page)->property("error").toString(), QString());
        details->chooseScheme(1);  // e-mail
        QCOMPARE(h.repo().setting(settings::BizEndpointScheme.key()), QStringLiteral("EM"));
    }

    // The readiness card asks for exactly what the client's format lacks: nothing of XRechnung
    // for a Factur-X client; for an XRechnung client its post code is read from the address, and
    // the contact phone, both electronic addresses and the Leitweg-ID are asked for, each with the
    // place to add it. "Add" opens the e-invoice section, and what is added there leaves the card.
    void readinessCardAsksForTheFormat()
    {
        {
            QmlHarness h(kNow);
            fill(h);
            QQuickWindow *window = h.showApp(1280);
            QVERIFY(window);
            QObject *page = openEditor(h, window);
            QVERIFY(page);
            auto *editor = page->property("model").value<InvoiceEditorModel *>();
            QVERIFY(editor);
            QCOMPARE(editor->eInvoiceText(), QStringLiteral("E-invoice data (Factur-X) goes with the PDF"));
            QCOMPARE(editor->eInvoiceRows()->count(), 0);
        }
        QmlHarness h(kNow);
        const qint64 id = fill(h);
        Client c = *h.repo().client(id);
        c.eInvoiceFormat = QStringLiteral("xrechnung-ubl");
        h.repo().updateClient(c);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        QObject *page = openEditor(h, window);
        QVERIFY(page);
        auto *editor = page->property("model").value<InvoiceEditorModel *>();
        QVERIFY(editor);
        QCOMPARE(editor->eInvoiceText(), QStringLiteral("For the XRechnung UBL e-invoice, still add:"));
        QStringList texts, fixes;
        for (const InvoiceChecksModel::Row &r : editor->eInvoiceRows()->rows()) {
            texts << r.text;
            fixes << r.fix;
        }
        QCOMPARE(texts, QStringList({"Your contact phone", "The client's electronic address",
                                     "The client's reference (Leitweg-ID)"}));
        QCOMPARE(fixes, QStringList({"einvoice", "client", "client"}));
        QVERIFY(QmlHarness::shown(h.find<QQuickItem>(QStringLiteral("eInvoiceText"), page)));

        // "Your reference" on the sheet is the invoice's: typed there, the reference leaves the card.
        editor->setYourReference(QStringLiteral("04011000-1234512345-06"));
        QCOMPARE(editor->eInvoiceRows()->count(), 2);

        QMetaObject::invokeMethod(page, "fix", Q_ARG(QVariant, QStringLiteral("einvoice")));
        QmlHarness::settle(window);
        QObject *details = h.find(QStringLiteral("invoiceDetailsPage"));
        QVERIFY(details);
        QCOMPARE(details->property("section").toString(), QStringLiteral("einvoice"));
        auto *detailsModel = details->property("model").value<InvoiceDetailsModel *>();
        detailsModel->setValue(settings::BizContactPhone.key(), QStringLiteral("+49 30 1234567"));
        QMetaObject::invokeMethod(h.find(QStringLiteral("appBarBack"), details), "clicked");
        QmlHarness::settle(window);
        QCOMPARE(editor->eInvoiceRows()->count(), 1);
        QCOMPARE(editor->eInvoiceRows()->rows().first().text, QStringLiteral("The client's electronic address"));
    }

    // Not a check: with HW_EINVOICE_SHOTS=<folder> it writes the client dialog with XRechnung's
    // details, the business details' e-invoice section and the editor's readiness card, light and
    // dark, 1280 and 420 wide.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("HW_EINVOICE_SHOTS");
        if (out.isEmpty())
            QSKIP("set HW_EINVOICE_SHOTS to a folder to write the screenshots");
        QDir().mkpath(out);
        for (const char *name : {"client-dialog-xrechnung", "client-dialog-error", "business-einvoice", "editor-readiness"}) {
            const QString shot = QString::fromLatin1(name);
            for (int width : {1280, 420}) {
                for (bool dark : {false, true}) {
                    QmlHarness h(kNow);
                    h.platform.setDark(dark);
                    const qint64 id = fill(h);
                    if (shot == QLatin1String("editor-readiness")) {
                        Client c = *h.repo().client(id);
                        c.eInvoiceFormat = QStringLiteral("xrechnung-cii");
                        h.repo().updateClient(c);
                    }
                    QQuickWindow *window = h.showApp(width);
                    QVERIFY(window);
                    if (shot.startsWith(QLatin1String("client-dialog"))) {
                        ClientDialogModel *model = openClientDialog(h, window);
                        QVERIFY(model);
                        model->chooseFormat(2);
                        model->chooseScheme(2);
                        if (shot == QLatin1String("client-dialog-error")) {
                            model->setEndpointId(QStringLiteral("04011000-1234512345-07"));
                            model->save();
                        } else {
                            model->setEndpointId(QStringLiteral("04011000-1234512345-06"));
                        }
                        // Down to the electronic address and its message.
                        QmlHarness::settle(window);
                        QObject *scroller = h.find(QStringLiteral("clientScroller"));
                        QVERIFY(scroller);
                        scroller->setProperty("contentY", scroller->property("contentHeight").toReal()
                                                              - scroller->property("height").toReal());
                    } else if (shot == QLatin1String("business-einvoice")) {
                        h.find<ShellModel>(QString())->select(ShellModel::Settings);
                        QmlHarness::settle(window);
                        h.click(window, QStringLiteral("eInvoiceRow"));
                    } else {
                        QObject *page = openEditor(h, window);
                        QVERIFY(page);
                    }
                    QTest::qWait(300);
                    QmlHarness::settle(window);
                    const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(out, shot, dark ? "dark" : "light").arg(width);
                    QVERIFY(h.saveShot(window, file));
                }
            }
        }
    }
};

QTEST_MAIN(TestEInvoiceViews)
#include "test_einvoice_views.moc"
