// The program with the keyboard alone: each destination driven by key events from the first
// screen, with focus checked after each key; and a walk of every showing control of every
// destination (both widths) and of the main dialogs, failing on an unnamed control, a heading
// without text, or a focusable control whose look does not change when it takes the focus.

#include "../common/qml_harness.h"
#include "core/units.h"
#include "ui/clients/client_dialog.h"
#include "ui/common/calendar_model.h"
#include "ui/settings/onboarding.h"
#include "ui/shell/shell.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>

namespace {

int accessibleRole(QObject *item)
{
    QObject *accessible = accessibleOf(item);
    return accessible ? accessible->property("role").toInt() : -1;
}

struct Store {
    qint64 acme = 0;
    qint64 web = 0;
    qint64 invoice = 0;
};

// Two clients, a project, two finished entries today and one issued invoice.
Store fill(QmlHarness &h)
{
    Repo &repo = h.repo();
    repo.setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
    Store s;
    s.acme = repo.addClient(QStringLiteral("Acme"), QStringLiteral("GBP"));
    s.web = repo.addProject(s.acme, QStringLiteral("Website"), 8000);
    repo.addProject(repo.addClient(QStringLiteral("Bolt"), QStringLiteral("USD")), QStringLiteral("App"), 9500);
    const QDate today = Clock::now().date();
    repo.addEntry(s.web, QStringLiteral("Logo concepts"), QDateTime(today, QTime(7, 0)), 90);
    repo.addEntry(s.web, QStringLiteral("Client call"), QDateTime(today, QTime(8, 45)), 45);
    Client acme;
    acme.id = s.acme;
    acme.currency = QStringLiteral("GBP");
    s.invoice = repo.createInvoice(acme, QStringLiteral("A-1"), QDate(2024, 2, 1).startOfDay(), QDate(2024, 2, 15).startOfDay(),
                                   QDate(2024, 1, 1).startOfDay(), QDate(2024, 1, 31).startOfDay(),
                                   {{QStringLiteral("Design"), 60, 10000}}, 0, QString(), QString(), {});
    return s;
}

QString focusName(QQuickWindow *window)
{
    QQuickItem *item = window->activeFocusItem();
    // A field's focus sits in its inner input; report the named item around it.
    while (item && item->objectName().isEmpty())
        item = item->parentItem();
    return item ? item->objectName() : QString();
}

// Presses Tab until the focus is on `name` (at most `limit` times); false when it never gets there.
bool tabTo(QQuickWindow *window, const QString &name, int limit = 40)
{
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        QmlHarness::settle(window);
        if (focusName(window) == name)
            return true;
    }
    return false;
}

// Chooses the e-invoice format at `index` in the open client dialog, as its drop-down does; false
// when no client dialog is open.
bool chooseClientFormat(QmlHarness &h, QQuickWindow *window, int index)
{
    QObject *dialog = h.find(QStringLiteral("clientDialog"));
    if (!dialog)
        return false;
    dialog->property("model").value<ClientDialogModel *>()->chooseFormat(index);
    QmlHarness::settle(window);
    return true;
}

bool shown(QQuickItem *item)
{
    if (!item || item->width() <= 0 || item->height() <= 0 || item->opacity() == 0)
        return false;
    for (QQuickItem *up = item; up; up = up->parentItem())
        if (!up->isVisible())
            return false;
    return true;
}

// What is wrong with the controls showing in the window: unnamed operable controls, headings
// without text, and controls that take the focus by Tab but look the same with it.
QStringList faults(QQuickWindow *window, QQuickItem *root)
{
    QStringList found;
    QList<QQuickItem *> focusable;
    QList<QQuickItem *> todo{root};
    while (!todo.isEmpty()) {
        QQuickItem *item = todo.takeLast();
        if (!item->isVisible())
            continue;
        const QString what = QString::fromLatin1(item->metaObject()->className()) + QLatin1Char(' ') + item->objectName();
        const bool control = item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox")
            || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
        if (!item->isEnabled()) {
            // A disabled control must say so to a screen reader, not pass for one to press.
            QAccessibleInterface *iface = control ? QAccessible::queryAccessibleInterface(item) : nullptr;
            if (iface && !iface->state().disabled)
                found << QStringLiteral("reported enabled ") + what + QLatin1Char(' ') + accessibleName(item);
            continue;
        }
        todo.append(item->childItems());
        const bool clickArea = item->inherits("QQuickMouseArea") && item->cursor().shape() == Qt::PointingHandCursor;
        const bool operable = control || clickArea;
        QString name = accessibleName(item);
        if (clickArea && name.isEmpty() && item->parentItem())
            name = accessibleName(item->parentItem());
        if (operable && name.trimmed().isEmpty())
            found << QStringLiteral("unnamed ") + what;
        // A one-line text wider than the room it was given runs over its neighbours.
        if (item->inherits("QQuickText") && item->property("wrapMode").toInt() == 0
            && item->property("elide").toInt() == 0 && !item->clip() && shown(item)
            && item->property("contentWidth").toReal() > item->width() + 1 && item->width() > 0
            && !item->property("text").toString().trimmed().isEmpty())
            found << QStringLiteral("overflowing text ") + what + QLatin1Char(' ') + item->property("text").toString();
        if (accessibleRole(item) == QAccessible::Heading && name.trimmed().isEmpty())
            found << QStringLiteral("empty heading ") + what;
        if (item->activeFocusOnTab() && shown(item))
            focusable << item;
    }
    // Each focusable control, focused as Tab focuses it, must change the picture against the same
    // place while another control has the focus. (Focusing it first scrolls it into view.)
    for (qsizetype i = 0; i < focusable.size(); ++i) {
        QQuickItem *item = focusable[i];
        QQuickItem *other = focusable.size() > 1 ? focusable[(i + 1) % focusable.size()] : window->contentItem();
        other->forceActiveFocus(Qt::OtherFocusReason);
        item->setFocus(false);  // focus given again keeps its old reason: start from none
        item->forceActiveFocus(Qt::TabFocusReason);
        QmlHarness::settle(window);
        const QRectF box = item->mapRectToScene(QRectF(-6, -6, item->width() + 12, item->height() + 12));
        const QRect area = box.toAlignedRect().intersected(QRect(QPoint(), window->size()));
        const QImage after = window->grabWindow().copy(area);
        // Alone, it gives up the focus itself: focusing the window would hand it straight back
        // through the page's focus scope.
        if (focusable.size() > 1)
            other->forceActiveFocus(Qt::OtherFocusReason);
        else
            item->setFocus(false);
        QmlHarness::settle(window);
        if (item->mapRectToScene(QRectF(-6, -6, item->width() + 12, item->height() + 12)) != box)
            continue;  // the page moved for the other control: no fair comparison
        const QImage before = window->grabWindow().copy(area);
        if (area.isEmpty() || before == after)
            found << QStringLiteral("no focus mark ") + QString::fromLatin1(item->metaObject()->className())
                    + QLatin1Char(' ') + item->objectName() + QLatin1Char(' ') + accessibleName(item);
    }
    return found;
}

}  // namespace

class TestKeyboardViews : public QObject
{
    Q_OBJECT

private slots:
    // Disabled states are read through the accessibility interfaces, made only while active.
    void initTestCase() { QAccessible::setActive(true); }

    // The rail (wide) or the bottom bar (narrow) is one stop: arrows move, Enter selects;
    // Ctrl+1..4 select from anywhere and leave the focus on the destinations.
    void destinationsByKey_data()
    {
        QTest::addColumn<int>("width");
        QTest::addRow("wide") << 1280;
        QTest::addRow("narrow") << 420;
    }
    void destinationsByKey()
    {
        QFETCH(int, width);
        QmlHarness h;
        fill(h);
        QQuickWindow *window = h.showShell(width);
        QVERIFY(window);
        auto *shell = h.find<ShellModel>(QString());
        const QString group = QLatin1String(width >= 760 ? "railDestinations" : "bottomDestinations");

        QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
        QmlHarness::settle(window);
        QCOMPARE(shell->index(), 2);
        QCOMPARE(focusName(window), group);

        const Qt::Key next = width >= 760 ? Qt::Key_Down : Qt::Key_Right;
        const Qt::Key back = width >= 760 ? Qt::Key_Up : Qt::Key_Left;
        QTest::keyClick(window, next);
        QCOMPARE(shell->index(), 2);  // the cursor moves, the selection waits for Enter
        QTest::keyClick(window, Qt::Key_Return);
        QmlHarness::settle(window);
        QCOMPARE(shell->index(), 3);
        QCOMPARE(focusName(window), group);
        QTest::keyClick(window, back);
        QTest::keyClick(window, back);
        QTest::keyClick(window, Qt::Key_Space);
        QmlHarness::settle(window);
        QCOMPARE(shell->index(), 1);

        QTest::keyClick(window, Qt::Key_1, Qt::ControlModifier);
        QmlHarness::settle(window);
        QCOMPARE(shell->index(), 0);
        QVERIFY(window->activeFocusItem()->property("visualFocus").toBool());
    }

    // Track: the Day/Week switch is reached by Tab and answers the arrows; the entry rows are a
    // list whose Enter opens the entry, and Escape brings the focus back to the row.
    void trackByKey()
    {
        QmlHarness h;
        fill(h);
        QQuickWindow *window = h.showShell(1280);
        QVERIFY(window);
        QVERIFY(tabTo(window, QStringLiteral("railDestinations")));
        QVERIFY(tabTo(window, QStringLiteral("dayWeekSwitch")));
        QTest::keyClick(window, Qt::Key_Right);
        QmlHarness::settle(window);
        QCOMPARE(h.find(QStringLiteral("trackScreen"))->property("week").toBool(), true);
        QCOMPARE(focusName(window), QStringLiteral("dayWeekSwitch"));
        QTest::keyClick(window, Qt::Key_Left);
        QmlHarness::settle(window);
        QCOMPARE(h.find(QStringLiteral("trackScreen"))->property("week").toBool(), false);

        // The project drop-down: Enter in a list opened by Space before any item is highlighted
        // chooses nothing (and raises nothing); Down then Enter chooses the first project.
        QVERIFY(tabTo(window, QStringLiteral("projectDropdown")));
        auto *dropdown = window->activeFocusItem();
        while (dropdown && dropdown->objectName() != QLatin1String("projectDropdown"))
            dropdown = dropdown->parentItem();
        QVERIFY(dropdown);
        dropdown->setProperty("currentIndex", -1);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(dropdown->property("popup").value<QObject *>()->property("opened").toBool());
        QTest::keyClick(window, Qt::Key_Return);
        QmlHarness::settle(window);
        QCOMPARE(dropdown->property("currentIndex").toInt(), -1);
        QTest::keyClick(window, Qt::Key_Space);
        QTRY_VERIFY(dropdown->property("popup").value<QObject *>()->property("opened").toBool());
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Return);
        QmlHarness::settle(window);
        QVERIFY(h.find(QStringLiteral("punchIn"))->property("enabled").toBool());
        // Punching in and out from the keyboard leaves the focus on the clock's next control.
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(focusName(window), QStringLiteral("punchIn"));
        QTest::keyClick(window, Qt::Key_Return);
        QmlHarness::settle(window);
        QVERIFY(h.repo().running().has_value());
        QCOMPARE(focusName(window), QStringLiteral("punchOut"));
        QTest::keyClick(window, Qt::Key_Return);
        QmlHarness::settle(window);
        QVERIFY(!h.repo().running().has_value());
        QCOMPARE(focusName(window), QStringLiteral("taskField"));

        QVERIFY(tabTo(window, QStringLiteral("entryRow")));
        QCOMPARE(accessibleName(window->activeFocusItem()),
                 QStringLiteral("Logo concepts, Acme · Website, 1:30, 07:00 to 08:30"));
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(accessibleName(window->activeFocusItem()),
                 QStringLiteral("Client call, Acme · Website, 0:45, 08:45 to 09:30"));
        QQuickItem *row = window->activeFocusItem();
        QTest::keyClick(window, Qt::Key_Return);
        QmlHarness::settle(window);
        QObject *dialog = h.find(QStringLiteral("entryDialog"));
        QVERIFY(dialog && dialog->property("visible").toBool());
        // The focus is on the dialog's first field.
        QQuickItem *inDialog = window->activeFocusItem();
        while (inDialog && !inDialog->inherits("QQuickPopupItem"))
            inDialog = inDialog->parentItem();
        QVERIFY(inDialog);
        QVERIFY(window->activeFocusItem()->activeFocusOnTab());
        QTest::keyClick(window, Qt::Key_Escape);
        QmlHarness::settle(window);
        QCOMPARE(window->activeFocusItem(), row);
    }

    // Clients: the cards are reached by Tab, arrows move between them, Enter opens the client.
    void clientsByKey()
    {
        QmlHarness h;
        fill(h);
        QQuickWindow *window = h.showShell(1280);
        QVERIFY(window);
        QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
        QmlHarness::settle(window);
        QVERIFY(tabTo(window, QStringLiteral("clientRow")));
        const QString first = accessibleName(window->activeFocusItem());
        QTest::keyClick(window, Qt::Key_Right);
        QVERIFY(accessibleName(window->activeFocusItem()) != first);
        QTest::keyClick(window, Qt::Key_Left);
        QCOMPARE(accessibleName(window->activeFocusItem()), first);
        QTest::keyClick(window, Qt::Key_Return);
        QmlHarness::settle(window);
        QVERIFY(h.find(QStringLiteral("pages"))->property("depth").toInt() > 1);
    }

    // Invoices and Settings: Tab reaches their first controls, and the page scrolls the focused
    // control into view.
    void invoicesAndSettingsByKey()
    {
        QmlHarness h;
        fill(h);
        QQuickWindow *window = h.showShell(1280, 500);
        QVERIFY(window);
        QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
        QmlHarness::settle(window);
        QTest::keyClick(window, Qt::Key_Tab);
        QmlHarness::settle(window);
        QVERIFY(window->activeFocusItem()->property("visualFocus").toBool());
        // The filter chips: Right and Left step along them, Enter chooses.
        QVERIFY(tabTo(window, QStringLiteral("chip0")));
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(focusName(window), QStringLiteral("chip1"));
        QTest::keyClick(window, Qt::Key_Left);
        QCOMPARE(focusName(window), QStringLiteral("chip0"));
        // Delete on an invoice row asks first; Escape keeps the invoice.
        QVERIFY(tabTo(window, QStringLiteral("invoiceItem")));
        QTest::keyClick(window, Qt::Key_Delete);
        QmlHarness::settle(window);
        QTRY_VERIFY(h.find(QStringLiteral("confirmDialog")) && h.find(QStringLiteral("confirmDialog"))->property("opened").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        QmlHarness::settle(window);
        QCOMPARE(h.repo().invoices().size(), 1);
        QCOMPARE(focusName(window), QStringLiteral("invoiceItem"));

        QTest::keyClick(window, Qt::Key_4, Qt::ControlModifier);
        QmlHarness::settle(window);
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QmlHarness::settle(window);
            QQuickItem *item = window->activeFocusItem();
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(box.bottom() <= window->height() + 1 && box.top() >= -1,
                     qPrintable(QStringLiteral("off screen: ") + accessibleName(item)));
        }
    }

    // The date picker: arrows move a day or a week, Page Up/Down a month, Home/End to the month's
    // ends, Enter chooses and confirms; only the shown month's days are exposed.
    void datePickerByKey()
    {
        QmlHarness h;
        QQuickWindow *window = h.showInline(
            "import QtQuick\nimport Hourwell\nWindow { width: 600; height: 700\n"
            "  DatePicker { objectName: \"picker\" } }");
        QVERIFY(window);
        QObject *picker = h.find(QStringLiteral("picker"));
        QSignalSpy picked(picker, SIGNAL(picked(int, int, int)));
        QMetaObject::invokeMethod(picker, "openAt", Q_ARG(QVariant, 2024), Q_ARG(QVariant, 3), Q_ARG(QVariant, 12));
        QmlHarness::settle(window);
        QTRY_COMPARE(focusName(window), QStringLiteral("datePickerGrid"));
        auto *calendar = h.find<CalendarModel>(QString(), picker);
        QVERIFY(calendar);
        const QList<std::pair<Qt::Key, QString>> steps{
            {Qt::Key_Right, QStringLiteral("Wednesday, March 13, 2024")},
            {Qt::Key_Down, QStringLiteral("Wednesday, March 20, 2024")},
            {Qt::Key_PageDown, QStringLiteral("Saturday, April 20, 2024")},
            {Qt::Key_End, QStringLiteral("Tuesday, April 30, 2024")},
            {Qt::Key_Right, QStringLiteral("Wednesday, May 1, 2024")},
            {Qt::Key_Home, QStringLiteral("Wednesday, May 1, 2024")},
            {Qt::Key_PageUp, QStringLiteral("Monday, April 1, 2024")},
        };
        for (const auto &[key, text] : steps) {
            QTest::keyClick(window, key);
            QCOMPARE(calendar->cursorText(), text);
            QCOMPARE(focusName(window), QStringLiteral("datePickerGrid"));
        }
        QCOMPARE(calendar->month(), 4);
        // The grid shows 42 cells; only April's 30 days are named.
        int named = 0;
        QList<QQuickItem *> todo{h.find<QQuickItem>(QStringLiteral("datePickerGrid"))};
        while (!todo.isEmpty()) {
            QQuickItem *item = todo.takeLast();
            todo.append(item->childItems());
            if (accessibleRole(item) == QAccessible::Button && !accessibleName(item).isEmpty()
                && item->parentItem() && item->parentItem()->inherits("QQuickGridLayout") == false
                && item->property("day").isValid())
                ++named;
        }
        QCOMPARE(named, 30);
        QTest::keyClick(window, Qt::Key_Return);
        QmlHarness::settle(window);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0), (QVariantList{2024, 4, 1}));

        // The month's title opens the years: the focus goes along, arrows move, Enter chooses
        // and brings the focus back to the days.
        QMetaObject::invokeMethod(picker, "openAt", Q_ARG(QVariant, 2024), Q_ARG(QVariant, 3), Q_ARG(QVariant, 12));
        QmlHarness::settle(window);
        QTRY_COMPARE(focusName(window), QStringLiteral("datePickerGrid"));
        h.find<QQuickItem>(QStringLiteral("datePickerMonth"))->forceActiveFocus(Qt::BacktabFocusReason);
        QTest::keyClick(window, Qt::Key_Space);
        QmlHarness::settle(window);
        QCOMPARE(focusName(window), QStringLiteral("datePickerYears"));
        QTest::keyClick(window, Qt::Key_Up);   // three years to a row
        QTest::keyClick(window, Qt::Key_Left);
        QTest::keyClick(window, Qt::Key_Return);
        QmlHarness::settle(window);
        QCOMPARE(calendar->year(), 2020);
        QCOMPARE(focusName(window), QStringLiteral("datePickerGrid"));
        QCOMPARE(picked.count(), 1);
    }

    // The entries of today's card from the keyboard: Delete removes the focused one as the
    // dialog's "Delete" does (the toast's Undo brings it back), and the focus stays in the list.
    void entryRowsDeleteByKey()
    {
        QmlHarness h;
        fill(h);
        QQuickWindow *window = h.showShell(1280);
        QVERIFY(window);
        QVERIFY(tabTo(window, QStringLiteral("entryRow")));
        QTest::keyClick(window, Qt::Key_Delete);
        QmlHarness::settle(window);
        const QDateTime today = dayOf(Clock::now());
        QCOMPARE(h.repo().entriesBetween(today, addDays(today, 1)).size(), 1);
        QCOMPARE(h.find(QStringLiteral("toastHost"))->property("message").toString(), QStringLiteral("Entry deleted"));
        QCOMPARE(focusName(window), QStringLiteral("entryRow"));
        h.state->undo();
        QmlHarness::settle(window);
        QCOMPARE(h.repo().entriesBetween(today, addDays(today, 1)).size(), 2);
    }

    // Tab and Shift+Tab go round an open dialog's controls and never reach the page under it.
    void tabStaysInADialog()
    {
        QmlHarness h;
        fill(h);
        QQuickWindow *window = h.showShell(1280);
        QVERIFY(window);
        QMetaObject::invokeMethod(h.find(QStringLiteral("addTime")), "clicked");
        QTest::qWait(300);  // the opening transition; not an assertion
        QmlHarness::settle(window);
        QQuickItem *overlay = nullptr;
        for (QQuickItem *child : window->contentItem()->childItems())
            if (child->inherits("QQuickOverlay"))
                overlay = child;
        QVERIFY(overlay);
        QSet<QQuickItem *> visited;
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(window, Qt::Key_Tab, i % 3 == 2 ? Qt::ShiftModifier : Qt::NoModifier);
            QmlHarness::settle(window);
            QQuickItem *focus = window->activeFocusItem();
            QVERIFY(focus);
            QVERIFY2(overlay->isAncestorOf(focus), qPrintable(focusName(window)));
            visited.insert(focus);
        }
        QVERIFY(visited.size() >= 4);
    }

    // Tab never lands on a control out of sight: a page or dialog taller than the window scrolls
    // the focused control into view (the invoice editor; the client dialog with XRechnung's
    // fields), on a short window.
    void focusScrollsIntoView_data()
    {
        QTest::addColumn<int>("destination");
        QTest::addColumn<QString>("opener");
        QTest::addRow("invoice editor") << 2 << QStringLiteral("newInvoice");
        QTest::addRow("client dialog, XRechnung") << 1 << QStringLiteral("addClient");
    }
    void focusScrollsIntoView()
    {
        QFETCH(int, destination);
        QFETCH(QString, opener);
        QmlHarness h;
        fill(h);
        QQuickWindow *window = h.showShell(420, 600);
        QVERIFY(window);
        h.find<ShellModel>(QString())->select(destination);
        QmlHarness::settle(window);
        h.click(window, opener);
        if (opener == QLatin1String("addClient"))
            QVERIFY(chooseClientFormat(h, window, 2));
        const QRectF screen(QPointF(), window->size());
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QmlHarness::settle(window);
            QQuickItem *focus = window->activeFocusItem();
            QVERIFY(focus);
            const QRectF box = focus->mapRectToScene(QRectF(0, 0, focus->width(), focus->height()));
            QVERIFY2(screen.contains(box.center()), qPrintable(focusName(window)));
        }
    }

    // Onboarding's steps at the narrowest width and a wide one: every control named and marked,
    // no text running over its neighbours (the rate's label once did at 420).
    void onboardingNamedAndMarked_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("step");
        for (int width : {360, 420, 1280})
            for (int step = 0; step < 4; ++step)
                QTest::addRow("%d step %d", width, step) << width << step;
    }
    void onboardingNamedAndMarked()
    {
        QFETCH(int, width);
        QFETCH(int, step);
        QmlHarness h;
        QQuickWindow *window = h.showApp(width);
        QVERIFY(window);
        auto *onboarding = h.find<OnboardingModel>(QString());
        QVERIFY(onboarding);
        onboarding->chooseCurrency(QStringLiteral("GBP"));
        if (step >= 1)
            onboarding->setUp();
        if (step >= 2)
            QVERIFY(onboarding->continueBusiness());
        if (step >= 3)
            onboarding->skipClient();
        QmlHarness::settle(window);
        const QStringList found = faults(window, window->contentItem());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("\n"))));
    }

    // Every showing control of every destination, both widths, and of the main dialogs.
    void everyControlNamedAndMarked_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("destination");
        QTest::addColumn<QString>("dialog");
        for (int width : {1280, 420}) {
            for (int d = 0; d < 4; ++d)
                QTest::addRow("%d destination %d", width, d) << width << d << QString();
            QTest::addRow("%d entry dialog", width) << width << 0 << QStringLiteral("addTime");
            QTest::addRow("%d new client", width) << width << 1 << QStringLiteral("addClient");
            QTest::addRow("%d invoice actions", width) << width << 2 << QStringLiteral("invoiceItem");
            QTest::addRow("%d money arrived", width) << width << 2 << QStringLiteral("invoiceItem/actionMarkPaid");
            QTest::addRow("%d import page", width) << width << 3 << QStringLiteral("importRow");
            // The e-invoice fields show only for a format that needs them ("format:2" chooses
            // XRechnung in the open client dialog).
            QTest::addRow("%d new client, XRechnung", width) << width << 1 << QStringLiteral("addClient/format:2");
            QTest::addRow("%d e-invoice details", width) << width << 3 << QStringLiteral("eInvoiceRow");
        }
    }
    void everyControlNamedAndMarked()
    {
        QFETCH(int, width);
        QFETCH(int, destination);
        QFETCH(QString, dialog);
        QmlHarness h;
        fill(h);
        QQuickWindow *window = h.showShell(width);
        QVERIFY(window);
        h.find<ShellModel>(QString())->select(destination);
        QmlHarness::settle(window);
        // One control after another ("invoiceItem/actionMarkPaid"), each opening the next.
        for (const QString &opener : dialog.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (opener.startsWith(QLatin1String("format:"))) {
                QVERIFY(chooseClientFormat(h, window, opener.mid(7).toInt()));
                continue;
            }
            QObject *item = h.find(opener);
            QVERIFY2(item, qPrintable(opener));
            QMetaObject::invokeMethod(item, "clicked");
            QTest::qWait(300);  // a dialog's opening transition; not an assertion
            QmlHarness::settle(window);
        }
        // With a dialog open, what is under it cannot be reached: walk the overlay only (the
        // import screen is a page over Settings: walk that page).
        QQuickItem *root = window->contentItem();
        if (dialog == QLatin1String("importRow"))
            root = h.find<QQuickItem>(QStringLiteral("importPage"));
        else if (dialog == QLatin1String("eInvoiceRow"))
            root = h.find<QQuickItem>(QStringLiteral("invoiceDetailsPage"));
        else if (!dialog.isEmpty())
            for (QQuickItem *child : window->contentItem()->childItems())
                if (child->inherits("QQuickOverlay"))
                    root = child;
        QVERIFY(root);
        const QStringList found = faults(window, root);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("\n"))));
    }

    // The focus ring on each kind of control, light and dark, into HW_FOCUS_SHOTS.
    void screenshots()
    {
        const QString out = qEnvironmentVariable("HW_FOCUS_SHOTS");
        if (out.isEmpty())
            QSKIP("set HW_FOCUS_SHOTS to a folder to write the screenshots");
        QDir().mkpath(out);
        struct Shot {
            const char *file;
            int width;
            int destination;
            const char *item;
        };
        const QList<Shot> shots{
            {"rail", 1280, 0, "railDestinations"},     {"bottom-bar", 420, 0, "bottomDestinations"},
            {"day-week", 1280, 0, "dayWeekSwitch"},     {"button", 1280, 0, "addTime"},
            {"icon-button", 1280, 0, "restartButton"},  {"invoice-row", 1280, 2, "invoiceItem"},
            {"entry-row", 1280, 0, "entryRow"},         {"client-card", 1280, 1, "clientRow"},
            {"filled-button", 1280, 1, "addClient"},    {"chip", 1280, 2, "chip1"},
            {"settings-row", 1280, 3, "businessRow"},   {"switch", 1280, 3, "traySwitch"},
        };
        for (const Shot &shot : shots) {
            for (bool dark : {false, true}) {
                QmlHarness h;
                h.platform.setDark(dark);
                fill(h);
                QQuickWindow *window = h.showShell(shot.width);
                QVERIFY(window);
                h.find<ShellModel>(QString())->select(shot.destination);
                QTest::qWait(300);  // the theme's blend; not an assertion
                QmlHarness::settle(window);
                auto *item = h.find<QQuickItem>(QString::fromLatin1(shot.item));
                QVERIFY2(item, shot.item);
                item->forceActiveFocus(Qt::TabFocusReason);
                QmlHarness::settle(window);
                const QRectF box = item->mapRectToScene(QRectF(-24, -24, item->width() + 48, item->height() + 48));
                const QImage image = window->grabWindow().copy(box.toAlignedRect().intersected(QRect(QPoint(), window->size())));
                QVERIFY(image.save(QStringLiteral("%1/%2-%3.png").arg(out, QString::fromLatin1(shot.file),
                                                                     QLatin1String(dark ? "dark" : "light"))));
            }
        }
    }
};

QTEST_MAIN(TestKeyboardViews)
#include "test_keyboard_views.moc"
