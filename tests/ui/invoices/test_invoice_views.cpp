// The invoicing views offscreen: the Invoices screen with and without invoices, and an invoice
// made from Week's "Invoice this week" through the editor page.

#include "ui/common/qml_harness.h"
#include "core/units.h"
#include "ui/invoices/invoice_editor.h"

#include <QDir>
#include <QPointer>
#include <QQuickItem>
#include <QtTest>

namespace {

// Noon on a Monday. The expected dates here hang on this fixed clock: Acme's entry that morning
// falls in the current week, an invoice issued now and due on 13 Jan 2027 has a 30-day term, and
// the November invoice is past due.
const QDateTime kNow(QDate(2026, 12, 14), QTime(12, 0));

// Null when there is no item called "shell", so call it only once showApp has made the window.
QObject *shellModel(QmlHarness &h)
{
    QObject *shell = h.find(QStringLiteral("shell"));
    return shell ? shell->property("model").value<QObject *>() : nullptr;
}

// Index 2 is the Invoices screen and 3 is Settings. The call goes to the shell's model, so these
// tests depend on the order of the screens and not on how the navigation is drawn.
void showInvoices(QmlHarness &h, QQuickWindow *window)
{
    QMetaObject::invokeMethod(shellModel(h), "select", Q_ARG(int, 2));
    QmlHarness::settle(window);
}

// Acme with 2:30 of Site work on Monday of this week, and an older unpaid invoice of Beta in
// dollars that is overdue.
// Lets a pushed page or an opened popup finish its transition before a screenshot.
void transition(QQuickWindow *window)
{
    // A real wait, because transitions run on the clock. Only the screenshot tests need it; the
    // others read properties, for which settling is enough.
    QTest::qWait(600);
    QmlHarness::settle(window);
}

// Call it before showApp, so that the window opens on a filled store. It leaves one client with
// unbilled time and one with only a stored invoice, so a new editor has a single client to start
// from.
void fill(QmlHarness &h)
{
    h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
    const qint64 acme = h.repo().addClient(QStringLiteral("Acme Ltd"), QStringLiteral("GBP"));
    // The rate is in pence per hour: the 150 minutes below come to 150 / 60 × 6000 = 15000, or
    // £150.00.
    const qint64 site = h.repo().addProject(acme, QStringLiteral("Site"), 6000);
    h.repo().addEntry(site, QString(), QDateTime(QDate(2026, 12, 14), QTime(9, 0)), 150);
    // Only the id and the currency are filled in; the other fields keep their defaults, which is
    // enough for storing the invoice.
    Client beta;
    beta.id = h.repo().addClient(QStringLiteral("Beta Inc"), QStringLiteral("USD"));
    beta.currency = QStringLiteral("USD");
    // All four dates are weeks before the clock, which makes the invoice overdue. Its number also
    // matters: B-1 is the last number made, so the next invoice is offered as B-2.
    h.repo().createInvoice(beta, QStringLiteral("B-1"), QDate(2026, 11, 1).startOfDay(), QDate(2026, 11, 15).startOfDay(),
                           QDate(2026, 11, 1).startOfDay(), QDate(2026, 11, 1).startOfDay(),
                           {{QStringLiteral("App"), 60, 10000}}, 0, QString(), QString(), {});
}

// The items under `item` named `name`, top to bottom.
QList<QQuickItem *> itemsNamed(QQuickItem *item, const QString &name)
{
    // Walks the visual tree to every depth, so fields inside nested rows are found too. The nested
    // calls sort their own part, but the outermost sort decides the final order.
    QList<QQuickItem *> out;
    for (QQuickItem *child : item->childItems()) {
        if (child->objectName() == name)
            out << child;
        out << itemsNamed(child, name);
    }
    // Child order need not be the order on screen, and the tests take index 1 as the second
    // invoice line. Positions are compared in scene coordinates because the items have different
    // parents. Items at the same height come in no fixed order, so use a name that occurs once per
    // line.
    std::sort(out.begin(), out.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    return out;
}

// Sends each character as its own key click to the window, which passes it to whichever item has
// the focus. Give the field active focus first. Plain ASCII only, since the text is read byte by
// byte.
void type(QWindow *window, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

} // namespace

// Each test builds its own harness, so no store or window carries over and the order of tests
// doesn't matter. Controls are driven by emitting their signals by name, without mouse events.
// That works on a disabled control as well, which is why the enabled property is checked
// separately where it matters.
class TestInvoiceViews : public QObject
{
    Q_OBJECT

private slots:
    void emptyScreen_data()
    {
        QTest::addColumn<bool>("withClient");
        QTest::newRow("no client") << false;
        QTest::newRow("a client") << true;
    }
    void emptyScreen()
    {
        QFETCH(bool, withClient);
        QmlHarness h(kNow);
        h.repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
        if (withClient)
            h.repo().addClient(QStringLiteral("Acme Ltd"), QStringLiteral("GBP"));
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showInvoices(h, window);
        // Holds for both data rows, as neither has an invoice. A client alone doesn't replace the
        // empty view.
        QVERIFY(h.find<QQuickItem>(QStringLiteral("invoicesEmpty"))->isVisible());
        // One client is enough to enable the button, even with no project and no time.
        QCOMPARE(h.find(QStringLiteral("newInvoice"))->property("enabled").toBool(), withClient);
    }

    void fromWeekToAStoredInvoice()
    {
        QmlHarness h(kNow);
        fill(h);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        // Index 1 is Week. The switch comes first because the button looked up next belongs to
        // that view.
        QMetaObject::invokeMethod(h.find(QStringLiteral("dayWeekSwitch")), "activated", Q_ARG(int, 1));
        QmlHarness::settle(window);
        QObject *invoiceWeek = h.find(QStringLiteral("invoiceWeek"));
        // Enabled because Acme's Monday entry lies in the week shown and isn't billed yet.
        QVERIFY(invoiceWeek->property("enabled").toBool());
        QMetaObject::invokeMethod(invoiceWeek, "clicked");
        QmlHarness::settle(window);

        // The editor: Acme's week as one line, ready to create.
        QObject *save = h.find(QStringLiteral("saveInvoice"));
        QVERIFY(save);
        QVERIFY(save->property("enabled").toBool());
        QCOMPARE(h.find(QStringLiteral("totalText"))->property("text").toString(), fmtMoney(15000, QStringLiteral("GBP")));
        QMetaObject::invokeMethod(save, "clicked");
        QmlHarness::settle(window);

        const QList<Invoice> invoices = h.repo().invoices();
        // B-1 from the filled store and the one just made. The new one is expected first in the
        // list.
        QCOMPARE(invoices.size(), 2);
        QCOMPARE(invoices.first().number, QStringLiteral("B-2"));  // after B-1, the last number made
        QCOMPARE(invoices.first().total, 15000);
        // Saving must also mark the time as billed. The range covers the 14th, so Acme's entry
        // would turn up here if it were still free to go on a second invoice.
        QVERIFY(h.repo().unbilled(invoices.first().clientId, QDate(2026, 12, 1).startOfDay(),
                                  QDate(2026, 12, 31).startOfDay()).isEmpty());

        showInvoices(h, window);
        QVERIFY(h.find<QQuickItem>(QStringLiteral("invoiceList"))->isVisible());
        // The chips overlap: B-1 counts as unpaid and as overdue, while the new invoice is unpaid
        // but not yet due.
        QCOMPARE(h.find(QStringLiteral("chip1"))->property("text").toString(), QStringLiteral("Unpaid 2"));
        QCOMPARE(h.find(QStringLiteral("chip2"))->property("text").toString(), QStringLiteral("Overdue 1"));
    }

    // The editor's surroundings wired to its model: a confirmed range relabels the period button,
    // and the readiness card's "Add" opens the business details page, whose name shows as done
    // once the page is left.
    void editorPickersAndReadinessFix()
    {
        QmlHarness h(kNow);
        fill(h);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showInvoices(h, window);
        QMetaObject::invokeMethod(h.find(QStringLiteral("newInvoice")), "clicked");
        QmlHarness::settle(window);
        QObject *page = h.find(QStringLiteral("invoiceEditorPage"));
        QVERIFY(page);
        auto *editor = page->property("model").value<QObject *>();
        QObject *range = h.find(QStringLiteral("rangeButton"));
        QMetaObject::invokeMethod(range, "clicked");
        QmlHarness::settle(window);
        QObject *picker = h.find(QStringLiteral("rangePicker"));
        // Shows that the button really opens the picker. The choice itself is then made by
        // emitting the picker's signal, without clicking days: year, month and day of the first
        // day, then of the last.
        QVERIFY(picker->property("opened").toBool());
        QMetaObject::invokeMethod(picker, "pickedRange", Q_ARG(int, 2026), Q_ARG(int, 12), Q_ARG(int, 1), Q_ARG(int, 2026),
                                  Q_ARG(int, 12), Q_ARG(int, 31));
        QmlHarness::settle(window);
        QCOMPARE(range->property("text").toString(), QStringLiteral("Time from Dec 1, 2026 – Dec 31, 2026"));

        QObject *due = h.find(QStringLiteral("duePicker"));
        // From the issue date, 14 Dec, to 13 Jan is 17 + 13 = 30 days, so the 30-day chip must
        // light up although nobody clicked it.
        QMetaObject::invokeMethod(due, "picked", Q_ARG(int, 2027), Q_ARG(int, 1), Q_ARG(int, 13));
        QmlHarness::settle(window);
        QCOMPARE(h.find(QStringLiteral("dueDate"))->property("text").toString(), QStringLiteral("13 Jan 2027"));
        QVERIFY(h.find(QStringLiteral("termChip30"))->property("selected").toBool());

        QVERIFY(h.find<QQuickItem>(QStringLiteral("readinessCard"))->isVisible());
        // The argument is wrapped in a QVariant because untyped parameters of a QML function have
        // that type, and invokeMethod finds a method only when the argument types match. The word
        // is the fix key that the readiness row carries.
        QMetaObject::invokeMethod(page, "fix", Q_ARG(QVariant, QStringLiteral("business")));
        QmlHarness::settle(window);
        QObject *details = h.find(QStringLiteral("invoiceDetailsPage"));
        QVERIFY(details);
        QCOMPARE(details->property("section").toString(), QStringLiteral("business"));
        auto *detailsModel = details->property("model").value<QObject *>();
        QMetaObject::invokeMethod(detailsModel, "setValue", Q_ARG(QString, QStringLiteral("biz_name")),
                                  Q_ARG(QString, QStringLiteral("Ada Works")));
        // The search starts at the details page, so a back button of the same name on another page
        // can't be picked up instead.
        QMetaObject::invokeMethod(h.find(QStringLiteral("appBarBack"), details), "clicked");
        QmlHarness::settle(window);
        // Reached through the properties, as QML reads them, so the wiring is tested along with
        // the value. The cast gives null if a property is missing or has another type, hence the
        // check before use.
        auto *rows = editor->property("readinessPart").value<QObject *>()->property("rows").value<InvoiceChecksModel *>();
        QVERIFY(rows);
        // The first row is the business name and address; the name alone is enough to mark it
        // done.
        QCOMPARE(rows->rows().at(0).mark, QStringLiteral("done"));
        QCOMPARE(editor->property("parties").value<QObject *>()->property("businessName").toString(), QStringLiteral("Ada Works"));
    }

    // A character the PDF cannot print is named on the readiness card, with the place to change
    // it, and the e-invoice part says why no Factur-X data goes with the PDF.
    void readinessNamesUnprintableCharacters()
    {
        QmlHarness h(kNow);
        fill(h);
        // A business in the EU has e-invoice data on by default, which the e-invoice text checked
        // below depends on.
        h.repo().setSetting(QStringLiteral("biz_country"), QStringLiteral("EU"));
        h.repo().setSetting(QStringLiteral("biz_name"), QStringLiteral("Ada Works"));
        Client acme = h.repo().clients().first();
        // This character lies beyond U+FFFF and takes two UTF-16 units. The row has to name it
        // whole, so reading the name unit by unit would break the expected text.
        acme.name = QStringLiteral("Acme \U0001FAE0 Ltd");
        h.repo().updateClient(acme);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showInvoices(h, window);
        QMetaObject::invokeMethod(h.find(QStringLiteral("newInvoice")), "clicked");
        QmlHarness::settle(window);
        auto *page = h.find<QQuickItem>(QStringLiteral("invoiceEditorPage"));
        QVERIFY(page);
        auto *editor = page->property("model").value<InvoiceEditorModel *>();
        const QString row = QStringLiteral("\U0001FAE0 in the client's name can\u2019t be printed");
        const QList<InvoiceChecksModel::Row> &rows = editor->readiness()->rows();
        // The character's row comes after the fixed readiness rows. Its mark is "needed", and its
        // fix key leads to the client, where the name is changed.
        QCOMPARE(rows.last(), (InvoiceChecksModel::Row{row, QStringLiteral("needed"), QStringLiteral("client")}));
        auto *card = h.find<QQuickItem>(QStringLiteral("readinessCard"));
        QVERIFY(card && card->isVisible());
        // A std::function and not auto, because the lambda calls itself. It looks for the row's
        // text on a visible item of the card, so a row that is in the model but never drawn fails.
        const std::function<bool(QQuickItem *)> shows = [&](QQuickItem *item) {
            if (item->isVisible() && item->property("text").toString() == row)
                return true;
            const QList<QQuickItem *> children = item->childItems();
            return std::any_of(children.begin(), children.end(), shows);
        };
        QVERIFY(shows(card));
        QCOMPARE(h.find(QStringLiteral("eInvoiceText"))->property("text").toString(),
                 QStringLiteral("For the e-invoice data (Factur-X), still add:"));

        // Fixing the name clears the row.
        editor->pickClient(editor->clientIndex());
        acme.name = QStringLiteral("Acme Ltd");
        h.repo().updateClient(acme);
        // The store was written to directly, so the editor is told to read it again.
        editor->refresh();
        QmlHarness::settle(window);
        for (const InvoiceChecksModel::Row &r : editor->readiness()->rows())
            QVERIFY2(!r.text.contains(QLatin1String("can\u2019t be printed")), qPrintable(r.text));
    }

    // Typing in a line keeps the field typed in, with its focus, and every other line's field: the
    // sheet is not rebuilt under the keystrokes, and the amount and total follow them.
    void typingInALineKeepsItsField()
    {
        QmlHarness h(kNow);
        fill(h);
        QQuickWindow *window = h.showApp(1280);
        QVERIFY(window);
        showInvoices(h, window);
        QMetaObject::invokeMethod(h.find(QStringLiteral("newInvoice")), "clicked");
        QmlHarness::settle(window);
        auto *page = h.find<QQuickItem>(QStringLiteral("invoiceEditorPage"));
        QVERIFY(page);
        auto *editor = page->property("model").value<InvoiceEditorModel *>();
        QVERIFY(editor);
        // The added line starts with a blank description, a time of 1:00 and the rate of the first
        // valid line, here £60.
        editor->addLine();
        QmlHarness::settle(window);
        const QList<QQuickItem *> descriptions = itemsNamed(page, QStringLiteral("lineDescription"));
        const QList<QQuickItem *> times = itemsNamed(page, QStringLiteral("lineTime"));
        QCOMPARE(descriptions.size(), 2);
        QCOMPARE(times.size(), 2);
        // QPointer turns null when its item is destroyed. A field replaced by a rebuilt one is
        // therefore noticed, where a plain pointer would dangle.
        const QPointer<QQuickItem> description = descriptions.at(1), time = times.at(1);
        const QList<QPointer<QQuickItem>> fields{descriptions.at(0), description, times.at(0), time};
        const auto allKept = [&] {
            return std::all_of(fields.begin(), fields.end(), [](const QPointer<QQuickItem> &f) { return !f.isNull(); });
        };

        description->forceActiveFocus();
        type(window, "Design");
        QmlHarness::settle(window);
        QVERIFY(allKept());
        QVERIFY(description->hasActiveFocus());
        QCOMPARE(description->property("text").toString(), QStringLiteral("Design"));
        QCOMPARE(editor->lines()->rows().at(1).line.description, QStringLiteral("Design"));

        time->forceActiveFocus();
        // The field already reads 1:00, so its text is selected for the first key to replace it;
        // otherwise the new characters would mix with the old.
        QMetaObject::invokeMethod(time, "selectAll");
        type(window, "2:00");
        QmlHarness::settle(window);
        QVERIFY(allKept());
        QVERIFY(time->hasActiveFocus());
        // On the way the field holds "2", "2:" and "2:0". Were the model to write a tidied time
        // back after a key, the following keys would land in changed text and this would differ.
        QCOMPARE(time->property("text").toString(), QStringLiteral("2:00"));
        // Site's 2:30 and the new line's 2:00, both at £60/h.
        QCOMPARE(h.find(QStringLiteral("totalText"))->property("text").toString(), fmtMoney(27000, QStringLiteral("GBP")));
    }

    // Not a check: with HW_INVOICE_SHOTS=<folder> it writes the Invoices screen and the editor,
    // light and dark, wide and narrow.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("HW_INVOICE_SHOTS");
        if (out.isEmpty())
            QSKIP("set HW_INVOICE_SHOTS to a folder to write the screenshots");
        QDir().mkpath(out);
        for (const char *name : {"invoices", "editor"})
            for (int width : {1280, 420})
                for (bool dark : {false, true}) {
                    // A new harness for each picture, 2 × 2 × 2 = 8 in all, with the theme set
                    // before the window is made.
                    QmlHarness h(kNow);
                    h.platform.setDark(dark);
                    fill(h);
                    QQuickWindow *window = h.showApp(width);
                    QVERIFY(window);
                    showInvoices(h, window);
                    if (QLatin1String(name) == QLatin1String("editor")) {
                        QMetaObject::invokeMethod(h.find(QStringLiteral("newInvoice")), "clicked");
                        transition(window);
                    }
                    // The first call fills %1 to %3 together and the second puts the width in %4,
                    // as in invoices-dark-420.png.
                    const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(out, QLatin1String(name), dark ? "dark" : "light").arg(width);
                    QVERIFY(h.saveShot(window, file));
                }
    }

    // Not a check: with HW_INVOICE_SHOTS=<folder> it writes the editor of an EU business with its
    // readiness card and e-invoice gaps, the range picker over it, the Settings screen with the
    // Factur-X switch and the business details page with the member state; light and dark, wide
    // and narrow.
    void editorScreenshots()
    {
        const QString out = qEnvironmentVariable("HW_INVOICE_SHOTS");
        if (out.isEmpty())
            QSKIP("set HW_INVOICE_SHOTS to a folder to write the screenshots");
        QDir().mkpath(out);
        // Five views in two widths and two themes make 20 pictures. "editor-ready" needs no step
        // of its own below: it is the editor as it opens.
        for (const char *name : {"editor-ready", "editor-unprintable", "range-picker", "settings", "details"})
            for (int width : {1280, 420})
                for (bool dark : {false, true}) {
                    QmlHarness h(kNow);
                    h.platform.setDark(dark);
                    fill(h);
                    // Left incomplete on purpose of the picture: the bank entry and name give rows
                    // that are done, while the absent address and member state give e-invoice gaps
                    // to list.
                    h.repo().setSetting(QStringLiteral("biz_country"), QStringLiteral("EU"));
                    h.repo().setSetting(QStringLiteral("biz_name"), QStringLiteral("Ada Works"));
                    h.repo().setSetting(QStringLiteral("biz_tax:VAT ID"), QStringLiteral("123456789"));
                    h.repo().setSetting(QStringLiteral("biz_bank:IBAN"), QStringLiteral("DE89 3704 0044 0532 0130 00"));
                    const QLatin1String shot(name);
                    if (shot == QLatin1String("editor-unprintable")) {  // a name no font can draw
                        Client acme = h.repo().clients().first();
                        acme.name = QStringLiteral("Acme \U00013000 Ltd");
                        h.repo().updateClient(acme);
                    }
                    QQuickWindow *window = h.showApp(width, 1000);
                    QVERIFY(window);
                    // Settings and the details page are reached through the shell's index 3; the
                    // other three views start from a new invoice. Each pushed page or popup gets
                    // its transition before the next step or the picture.
                    if (shot == QLatin1String("settings") || shot == QLatin1String("details")) {
                        QMetaObject::invokeMethod(shellModel(h), "select", Q_ARG(int, 3));
                        QmlHarness::settle(window);
                        if (shot == QLatin1String("details")) {
                            QMetaObject::invokeMethod(h.find(QStringLiteral("businessRow")), "clicked");
                            transition(window);
                        }
                    } else {
                        showInvoices(h, window);
                        QMetaObject::invokeMethod(h.find(QStringLiteral("newInvoice")), "clicked");
                        transition(window);
                        if (shot == QLatin1String("range-picker")) {
                            QMetaObject::invokeMethod(h.find(QStringLiteral("rangeButton")), "clicked");
                            transition(window);
                        }
                    }
                    const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(out, shot, dark ? "dark" : "light").arg(width);
                    QVERIFY(h.saveShot(window, file));
                }
    }
};

// Needs the variant with a GUI application, because these tests open windows and send key events;
// the guiless one has no window system to do that with.
QTEST_MAIN(TestInvoiceViews)
#include "test_invoice_views.moc"
