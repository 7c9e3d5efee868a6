// The invoice actions offscreen: from Week's "Invoice this week" through the editor to the actions
// dialog and a saved PDF; marking paid from a row of the Invoices screen; deleting with its
// question; the preview page.

#include "common/tools.h"
#include "ui/common/qml_harness.h"
#include "core/units.h"
#include "ui/invoices/invoice_actions.h"
#include "ui/invoices/invoice_editor.h"

#include <QDir>
#include <QProcess>
#include <QQuickItem>
#include <QtTest>

namespace {

const QDateTime kNow(QDate(2026, 12, 14), QTime(12, 0));

// Acme Ltd with 2:30 of Site work on Monday of this week (at £60/h: £150.00).
void fill(QmlHarness &h)
{
    h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
    const qint64 acme = h.repo().addClient(QStringLiteral("Acme Ltd"), QStringLiteral("GBP"));
    const qint64 site = h.repo().addProject(acme, QStringLiteral("Site"), 6000);
    h.repo().addEntry(site, QString(), QDateTime(QDate(2026, 12, 14), QTime(9, 0)), 150);
}

// An invoice of Acme's Monday, issued on `issued`, made through the store.
qint64 storedInvoice(QmlHarness &h, const QDate &issued)
{
    Client acme = h.repo().clients().first();
    return h.repo().createInvoice(acme, QStringLiteral("2026-007"), issued.startOfDay(), issued.addDays(14).startOfDay(),
                                  QDate(2026, 12, 14).startOfDay(), QDate(2026, 12, 21).startOfDay(),
                                  {{QStringLiteral("Site"), 150, 6000}}, 0, QString(), QString(),
                                  {h.repo().projects().first().id});
}

void click(QmlHarness &h, QQuickWindow *window, const QString &name)
{
    QObject *target = h.find(name);
    QVERIFY2(target, qPrintable(name));
    QVERIFY2(target->property("visible").toBool(), qPrintable(name + QStringLiteral(" is hidden")));
    QMetaObject::invokeMethod(target, "clicked");
    QmlHarness::settle(window);
}

// A tap in the middle of an item, as the user makes it.
void tap(QQuickWindow *window, QQuickItem *item)
{
    QVERIFY(item);
    QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 3, item->height() / 2)).toPoint());
    QmlHarness::settle(window);
}

bool shows(QmlHarness &h, const QString &name)
{
    QObject *o = h.find(name);
    return o && o->property("visible").toBool();
}

void showInvoices(QmlHarness &h, QQuickWindow *window)
{
    QObject *shell = h.find(QStringLiteral("shell"));
    QMetaObject::invokeMethod(shell->property("model").value<QObject *>(), "select", Q_ARG(int, 2));
    QmlHarness::settle(window);
}

QString pdfText(const QString &file)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput()).simplified();
}

} // namespace

class TestInvoiceActionsViews : public QObject
{
    Q_OBJECT

private slots:
    void fromWeekToASavedPdf()
    {
        HW_SKIP_WITHOUT_TOOLS("pdftotext");
        QmlHarness h(kNow);
        fill(h);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        QMetaObject::invokeMethod(h.find(QStringLiteral("dayWeekSwitch")), "activated", Q_ARG(int, 1));
        QmlHarness::settle(window);
        click(h, window, QStringLiteral("invoiceWeek"));
        click(h, window, QStringLiteral("saveInvoice"));

        // The editor closed and the new invoice's actions are open over Week.
        QCOMPARE(h.repo().invoices().size(), 1);
        const Invoice made = h.repo().invoices().first();
        QTRY_VERIFY(!h.find(QStringLiteral("saveInvoice")));
        QVERIFY(shows(h, QStringLiteral("invoiceActions")));
        QCOMPARE(h.find(QStringLiteral("invoiceActionsTitle"))->property("text").toString(),
                 QStringLiteral("Invoice ") + made.number);
        QCOMPARE(h.find(QStringLiteral("invoiceActionsSubtitle"))->property("text").toString(),
                 QStringLiteral("Acme Ltd · ") + fmtMoney(15000, QStringLiteral("GBP")));
        QVERIFY(shows(h, QStringLiteral("actionMarkPaid")));
        QVERIFY(!shows(h, QStringLiteral("actionMarkUnpaid")));

        const QString file = h.dir.filePath(QStringLiteral("saved.pdf"));
        h.platform.saveAnswers << file;
        click(h, window, QStringLiteral("actionSavePdf"));
        QVERIFY(!h.find(QStringLiteral("invoiceActions")));  // closed before saving
        QCOMPARE(h.platform.calls.last(), QStringLiteral("saveFile: Save invoice PDF (Invoice %1 Acme Ltd.pdf) [PDF files (*.pdf)]")
                                              .arg(made.number));
        const QString text = pdfText(file);
        QVERIFY2(text.contains(made.number), qPrintable(text));
        QVERIFY2(text.contains(fmtMoney(15000, QStringLiteral("GBP"))), qPrintable(text));

        // The toast offers the folder.
        QObject *host = h.find(QStringLiteral("toastHost"));
        QCOMPARE(host->property("message").toString(), QStringLiteral("Saved saved.pdf"));
        click(h, window, QStringLiteral("toastAction"));
        QCOMPARE(h.platform.calls.last(), QStringLiteral("openUrl: ") + QUrl::fromLocalFile(h.dir.path()).toString());
        QVERIFY(!host->property("showing").toBool());
    }

    // From the row's mark-paid button: "Another day…" cancelled keeps the question; Today marks
    // the invoice paid and the row loses its button.
    // With the e-invoice data switched on, a PDF that goes out without it says why, in the
    // dialog and in the toast after saving.
    void saysWhyNoEInvoice()
    {
        QmlHarness h(kNow);
        fill(h);
        for (const auto &[key, value] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"biz_country", "EU"}, {"biz_name", "Nordlicht Design"}, {"biz_address", "Lindenstraße 5\n10115 Berlin"},
                 {"biz_tax:VAT ID", "DE123456789"}})
            h.repo().setSetting(QString::fromUtf8(key), QString::fromUtf8(value));
        Client acme = h.repo().clients().first();
        acme.country = QStringLiteral("XX");  // "Other", and no ISO country given
        acme.address = QStringLiteral("Bahnhofstrasse 1\n8001 Zürich");
        h.repo().updateClient(acme);
        const qint64 id = storedInvoice(h, QDate(2026, 12, 14));
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showInvoices(h, window);
        const QString why = QStringLiteral("No e-invoice data (Factur-X) in this PDF: it still needs the client's country.");
        InvoiceActionsModel actions(h.state.get());
        actions.setInvoiceId(id);
        QCOMPARE(actions.pdfNote(), why);

        tap(window, h.find<QQuickItem>(QStringLiteral("invoiceRow")));
        QVERIFY(shows(h, QStringLiteral("invoiceActions")));
        QCOMPARE(h.find(QStringLiteral("actionSavePdf"))->property("subtitle").toString(), why);
        const QString file = h.dir.filePath(QStringLiteral("plain.pdf"));
        h.platform.saveAnswers << file;
        click(h, window, QStringLiteral("actionSavePdf"));
        QCOMPARE(h.find(QStringLiteral("toastHost"))->property("message").toString(),
                 QStringLiteral("Saved plain.pdf. ") + why);

        // Given the client's country, the PDF carries the data and the note goes.
        acme.countryIso = QStringLiteral("CH");
        h.repo().updateClient(acme);
        h.state->notify();
        QCOMPARE(actions.pdfNote(), QString());
    }

    void markPaidFromTheList()
    {
        QmlHarness h(kNow);
        fill(h);
        const qint64 id = storedInvoice(h, QDate(2026, 12, 14));
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showInvoices(h, window);

        click(h, window, QStringLiteral("markPaid"));
        QVERIFY(shows(h, QStringLiteral("markPaidDialog")));
        QCOMPARE(h.find(QStringLiteral("markPaidDialog"))->property("title").toString(),
                 QStringLiteral("When did ") + fmtMoney(15000, QStringLiteral("GBP")) + QStringLiteral(" arrive?"));
        QVERIFY(!shows(h, QStringLiteral("paidYesterday")));  // issued today
        click(h, window, QStringLiteral("paidAnotherDay"));
        QVERIFY(shows(h, QStringLiteral("datePicker")));
        QCOMPARE(h.find(QStringLiteral("datePicker"))->property("title").toString(), QStringLiteral("Paid on"));
        click(h, window, QStringLiteral("datePickerCancel"));
        QVERIFY(shows(h, QStringLiteral("markPaidDialog")));
        QVERIFY(!h.repo().invoices().first().paid);

        click(h, window, QStringLiteral("paidToday"));
        QVERIFY(!h.find(QStringLiteral("markPaidDialog")));
        QCOMPARE(h.repo().invoices().first().paid, QDate(2026, 12, 14).startOfDay());
        QVERIFY(!shows(h, QStringLiteral("markPaid")));

        // Dismissed, the question changes nothing.
        h.repo().setInvoicePaid(id, std::nullopt);
        h.state->notify();
        QmlHarness::settle(window);
        click(h, window, QStringLiteral("markPaid"));
        QMetaObject::invokeMethod(h.find(QStringLiteral("markPaidDialog")), "close");
        QmlHarness::settle(window);
        QVERIFY(!h.find(QStringLiteral("markPaidDialog")));
        QVERIFY(!h.repo().invoices().first().paid);
    }

    // Tapping a row opens its actions; deleting asks first, and only a confirmed delete releases
    // the time.
    void deleteAsksFirst()
    {
        QmlHarness h(kNow);
        fill(h);
        storedInvoice(h, QDate(2026, 12, 14));
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showInvoices(h, window);

        for (const bool confirm : {false, true}) {
            tap(window, h.find<QQuickItem>(QStringLiteral("invoiceRow")));
            QVERIFY(shows(h, QStringLiteral("invoiceActions")));
            click(h, window, QStringLiteral("actionDelete"));
            QObject *question = h.find(QStringLiteral("confirmDialog"));
            QVERIFY(question->property("visible").toBool());
            QCOMPARE(question->property("title").toString(), QStringLiteral("Delete invoice 2026-007?"));
            QCOMPARE(question->property("message").toString(), QStringLiteral("The time on it can be invoiced again."));
            click(h, window, confirm ? QStringLiteral("confirmOk") : QStringLiteral("confirmCancel"));
            QCOMPARE(h.repo().invoices().size(), confirm ? 0 : 1);
            QCOMPARE(h.repo().unbilled(h.repo().clients().first().id, QDate(2026, 12, 1).startOfDay(),
                                       QDate(2027, 1, 1).startOfDay()).size(), confirm ? 1 : 0);
        }
        QVERIFY(shows(h, QStringLiteral("invoicesEmpty")));
    }

    // "Preview and print" shows the PDF's pages and prints the bytes under the document's name.
    void previewAndPrint()
    {
        HW_SKIP_WITHOUT_TOOLS("pdftotext");
        QmlHarness h(kNow);
        fill(h);
        storedInvoice(h, QDate(2026, 12, 14));
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showInvoices(h, window);
        tap(window, h.find<QQuickItem>(QStringLiteral("invoiceRow")));
        // Qt PDF 6.4's PdfDocument.setSource calls deleteLater() on the file it keeps for a
        // remote source before there is one (a null pointer), which posts a deferred delete to
        // no receiver; harmless, not ours, and on every source it is given.
        QTest::ignoreMessage(QtWarningMsg, "QCoreApplication::postEvent: Unexpected null receiver");
        click(h, window, QStringLiteral("actionPrint"));
        QObject *page = h.find(QStringLiteral("invoicePreviewPage"));
        QVERIFY(page);
        QObject *preview = page->property("model").value<QObject *>();
        QTRY_VERIFY(preview->property("ready").toBool());
        const QString path = preview->property("source").toUrl().toLocalFile();
        QVERIFY(pdfText(path).contains(QStringLiteral("2026-007")));
        click(h, window, QStringLiteral("printInvoice"));
        QCOMPARE(h.platform.calls.last(), QStringLiteral("printPdf: %1 (Invoice 2026-007 Acme Ltd.pdf)").arg(path));
        // Qt PDF 6.4 renders the page on a loader thread that reads the document without holding
        // it: tearing the window down mid-render can crash inside Qt, so give the render time to
        // end (the view publishes no status for it on 6.4).
        QTest::qWait(500);
    }

    // The editor's "PDF preview" draws the unsaved draft: its typed notes and the lines that
    // parse, pages only (no Print), and nothing is stored.
    void draftPreview()
    {
        HW_SKIP_WITHOUT_TOOLS("pdftotext");
        QmlHarness h(kNow);
        fill(h);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        QMetaObject::invokeMethod(h.find(QStringLiteral("dayWeekSwitch")), "activated", Q_ARG(int, 1));
        QmlHarness::settle(window);
        click(h, window, QStringLiteral("invoiceWeek"));
        auto *editor = h.find(QStringLiteral("invoiceEditorPage"))->property("model").value<InvoiceEditorModel *>();
        QVERIFY(editor);
        editor->addLine();
        editor->setLineText(1, InvoiceLinesModel::Description, QStringLiteral("Unfinished line"));
        editor->setLineText(1, InvoiceLinesModel::Time, QStringLiteral("abc"));
        editor->setNotes(QStringLiteral("Thanks for the draft"));
        QmlHarness::settle(window);

        QTest::ignoreMessage(QtWarningMsg, "QCoreApplication::postEvent: Unexpected null receiver");
        click(h, window, QStringLiteral("previewDraft"));
        QObject *page = h.find(QStringLiteral("invoicePreviewPage"));
        QVERIFY(page);
        QObject *preview = page->property("model").value<QObject *>();
        QTRY_VERIFY(preview->property("ready").toBool());
        QCOMPARE(preview->property("title").toString(), QStringLiteral("PDF preview"));
        QVERIFY(!shows(h, QStringLiteral("printInvoice")));
        const QString text = pdfText(preview->property("source").toUrl().toLocalFile());
        QVERIFY2(text.contains(QStringLiteral("Thanks for the draft")), qPrintable(text));
        QVERIFY2(text.contains(fmtMoney(15000, QStringLiteral("GBP"))), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Unfinished line")), qPrintable(text));
        QVERIFY(h.repo().invoices().isEmpty());
        QTest::qWait(500);  // see previewAndPrint

        // Back on the editor, the draft is as it was.
        QObject *back = page->findChild<QObject *>(QStringLiteral("appBarBack"));
        QVERIFY(back);
        QMetaObject::invokeMethod(back, "clicked");
        QmlHarness::settle(window);
        QTRY_VERIFY(!h.find(QStringLiteral("invoicePreviewPage")));
        QCOMPARE(editor->property("notes").toString(), QStringLiteral("Thanks for the draft"));
        QVERIFY(h.repo().invoices().isEmpty());
    }

    // Closing the preview while Qt PDF may still be loading or rendering it leaves the program
    // standing (Qt PDF 6.4 renders on a thread of its own).
    void previewClosedAtOnce()
    {
        QmlHarness h(kNow);
        fill(h);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        QMetaObject::invokeMethod(h.find(QStringLiteral("dayWeekSwitch")), "activated", Q_ARG(int, 1));
        QmlHarness::settle(window);
        click(h, window, QStringLiteral("invoiceWeek"));
        for (int i = 0; i < 12; ++i) {
            QTest::ignoreMessage(QtWarningMsg, "QCoreApplication::postEvent: Unexpected null receiver");
            click(h, window, QStringLiteral("previewDraft"));
            QObject *page = h.find(QStringLiteral("invoicePreviewPage"));
            QVERIFY(page);
            QTest::qWait(i % 6);
            QObject *back = page->findChild<QObject *>(QStringLiteral("appBarBack"));
            QMetaObject::invokeMethod(back, "clicked");
            QmlHarness::settle(window);
        }
        QTRY_VERIFY(!h.find(QStringLiteral("invoicePreviewPage")));
        QVERIFY(h.find(QStringLiteral("invoiceEditorPage")));
        QTest::qWait(500);  // see previewAndPrint
    }

    // Not a check: with HW_INVOICE_ACTION_SHOTS=<folder> it writes the actions dialog, the
    // mark-paid question and the preview page, light and dark, wide and narrow.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("HW_INVOICE_ACTION_SHOTS");
        if (out.isEmpty())
            QSKIP("set HW_INVOICE_ACTION_SHOTS to a folder to write the screenshots");
        QDir().mkpath(out);
        for (const char *name : {"actions", "actions-paid", "mark-paid", "preview", "draft-preview"})
            for (int width : {1280, 420})
                for (bool dark : {false, true}) {
                    QmlHarness h(kNow);
                    h.platform.setDark(dark);
                    fill(h);
                    const QString shot = QLatin1String(name);
                    // The draft needs Monday's time unbilled.
                    const qint64 id = shot == QLatin1String("draft-preview") ? 0 : storedInvoice(h, QDate(2026, 12, 4));
                    if (shot == QLatin1String("actions-paid"))
                        h.repo().setInvoicePaid(id, QDate(2026, 12, 10).startOfDay());
                    QQuickWindow *window = h.showApp(width);
                    QVERIFY(window);
                    if (shot == QLatin1String("draft-preview")) {
                        QMetaObject::invokeMethod(h.find(QStringLiteral("dayWeekSwitch")), "activated", Q_ARG(int, 1));
                        QmlHarness::settle(window);
                        click(h, window, QStringLiteral("invoiceWeek"));
                    } else {
                        showInvoices(h, window);
                    }
                    if (shot == QLatin1String("mark-paid")) {
                        click(h, window, QStringLiteral("markPaid"));
                    } else if (shot == QLatin1String("draft-preview") || shot == QLatin1String("preview")) {
                        if (shot == QLatin1String("preview"))
                            tap(window, h.find<QQuickItem>(QStringLiteral("invoiceRow")));
                        QTest::ignoreMessage(QtWarningMsg, "QCoreApplication::postEvent: Unexpected null receiver");
                        click(h, window, shot == QLatin1String("preview") ? QStringLiteral("actionPrint") : QStringLiteral("previewDraft"));
                        QTest::qWait(500);
                        QmlHarness::settle(window);
                    } else {
                        tap(window, h.find<QQuickItem>(QStringLiteral("invoiceRow")));
                    }
                    const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(out, shot, dark ? "dark" : "light").arg(width);
                    QVERIFY(h.saveShot(window, file));
                }
    }
};

QTEST_MAIN(TestInvoiceActionsViews)
#include "test_invoice_actions_views.moc"
