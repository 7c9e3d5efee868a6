// The views every screen shares: confirm, toast, Stamp, ProjectDropdown, HwLabel, HwPage, the
// palette Hw, opening a page or dialog that cannot be made, and the harness's promise that a QML
// warning fails a test.

#include "ui/common/qml_harness.h"
#include "ui/common/theme.h"

#include <QtTest>

namespace {

// Calls AppScope.confirm from QML and keeps what it answers; raises toasts as QML (without
// Undo) and as a view-model (with Undo, after pushing its action) does.
const QByteArray kProbe = R"(
import QtQuick
import Hourwell
QtObject {
    property var answer: "pending"
    function ask(title, message, ok) {
        answer = "pending"
        AppScope.confirm(title, message, ok).then(result => answer = result)
    }
    function toast(message, withUndo) {
        if (withUndo)
            AppScope.state.toast(message, true)
        else
            AppScope.toast(message)
    }
}
)";

// Returns null when nothing of that name is a QQuickItem. Most callers use the result at once, so
// the control must already exist, which is why they settle the window first. The search goes
// through loaded objects in load order, so the shell is looked at before a probe loaded after it.
QQuickItem *item(QmlHarness &h, const char *name)
{
    return h.find<QQuickItem>(QString::fromLatin1(name));
}

// Sends a real mouse press and release through the window, unlike QmlHarness::click, which invokes
// the control's clicked signal directly. The control therefore has to be where it is drawn and
// reachable by the pointer. It does not settle the window; callers poll or check afterwards.
void click(QQuickWindow *window, QQuickItem *target)
{
    // The centre is taken in the item's own coordinates and mapped to the scene, as mouseClick
    // expects window coordinates: an 80 x 40 item at (100, 20) is clicked at (140, 40).
    QTest::mouseClick(window, Qt::LeftButton, {}, target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
}

// Goes through the property system because the button types are written in QML and have no C++
// class to call here. An item without a `text` property gives an empty string, not an error.
QString buttonText(QQuickItem *button)
{
    return button->property("text").toString();
}

}  // namespace

// Qt Test runs each private slot as a test and calls the slot with the `_data` suffix first to get
// its rows. Each run builds its own QmlHarness, so the store, engine, undo actions and open
// dialogs do not carry over from one row or test to the next.
class TestCommonViews : public QObject
{
    Q_OBJECT

private slots:
    // confirm without `ok` offers "Cancel" and "Delete"; every way out but the confirming button
    // gives false.
    void confirmDismissed_data()
    {
        // The column's name and type must match the QFETCH in the test, which looks the value up
        // by variable name.
        QTest::addColumn<QString>("how");
        QTest::newRow("click outside") << "outside";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("Cancel") << "cancel";
    }
    void confirmDismissed()
    {
        QFETCH(QString, how);
        QmlHarness h;
        QQuickWindow *window = h.showShell(1280);
        QObject *probe = h.loadInline(kProbe);
        // The parameters of an untyped QML function are QVariants to invokeMethod, so each
        // argument is wrapped as one; a plain QString would not match the signature. The empty
        // third QVariant reaches QML as undefined, which stands for "no `ok` given" and brings up
        // the default "Delete".
        QMetaObject::invokeMethod(probe, "ask", Q_ARG(QVariant, QStringLiteral("Delete invoice 7?")),
                                  Q_ARG(QVariant, QStringLiteral("The time on it can be invoiced again.")),
                                  Q_ARG(QVariant, QVariant()));
        QmlHarness::settle(window);
        QObject *dialog = h.find(QStringLiteral("confirmDialog"));
        QVERIFY(dialog->property("visible").toBool());
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Delete invoice 7?"));
        QCOMPARE(buttonText(item(h, "confirmCancel")), QStringLiteral("Cancel"));
        QCOMPARE(buttonText(item(h, "confirmOk")), QStringLiteral("Delete"));

        // (5, 5) lies in the top left corner of the 1280 x 820 window, clear of the dialog.
        if (how == QLatin1String("outside"))
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(5, 5));
        else if (how == QLatin1String("escape"))
            QTest::keyClick(window, Qt::Key_Escape);
        else
            click(window, item(h, "confirmCancel"));
        // The answer comes through a promise whose callback runs later from the event loop, so
        // this polls. Until then the property still holds "pending", which tells "no answer yet"
        // apart from a false answer.
        QTRY_COMPARE(probe->property("answer"), QVariant(false));
        QVERIFY(!dialog->property("visible").toBool());
    }

    // The confirming path, with a label of its own and in a narrow window, so that the button is
    // also shown to be reachable at 420 pixels.
    void confirmAccepted()
    {
        QmlHarness h;
        QQuickWindow *window = h.showShell(420);
        QObject *probe = h.loadInline(kProbe);
        QMetaObject::invokeMethod(probe, "ask", Q_ARG(QVariant, QStringLiteral("Replace all data?")),
                                  Q_ARG(QVariant, QStringLiteral("Everything in Hourwell will be replaced.")),
                                  Q_ARG(QVariant, QStringLiteral("Replace")));
        QmlHarness::settle(window);
        // The third argument was given this time, so it replaces the default "Delete".
        QCOMPARE(buttonText(item(h, "confirmOk")), QStringLiteral("Replace"));
        click(window, item(h, "confirmOk"));
        QTRY_COMPARE(probe->property("answer"), QVariant(true));
    }

    // A second question while one is open answers the first with false.
    void confirmReplacedByANewQuestion()
    {
        QmlHarness h;
        QQuickWindow *window = h.showShell(1280);
        // Two probes, each with its own `answer`, so that every reply can be traced to the
        // question it belongs to.
        QObject *first = h.loadInline(kProbe);
        QObject *second = h.loadInline(kProbe);
        QMetaObject::invokeMethod(first, "ask", Q_ARG(QVariant, "One?"), Q_ARG(QVariant, "m"), Q_ARG(QVariant, QVariant()));
        // Asked with no event processing in between, so the first question is still unanswered
        // when this one arrives.
        QMetaObject::invokeMethod(second, "ask", Q_ARG(QVariant, "Two?"), Q_ARG(QVariant, "m"), Q_ARG(QVariant, "Yes"));
        QmlHarness::settle(window);
        // Nobody has clicked anything yet: the new question alone must settle the first promise.
        // Were it left open, the first caller would wait for ever.
        QTRY_COMPARE(first->property("answer"), QVariant(false));
        // The dialog found under the same name now carries the second question, so the click on OK
        // below answers that one.
        QCOMPARE(h.find(QStringLiteral("confirmDialog"))->property("title").toString(), QStringLiteral("Two?"));
        click(window, item(h, "confirmOk"));
        QTRY_COMPARE(second->property("answer"), QVariant(true));
    }

    // Two toasts in quick succession: the second replaces the first at once, nothing queues.
    void toastsReplaceEachOther()
    {
        QmlHarness h;
        QQuickWindow *window = h.showShell(1280);
        QObject *probe = h.loadInline(kProbe);
        QObject *host = h.find(QStringLiteral("toastHost"));
        int undos = 0;
        // Pushed before the toast is raised, the order a view-model uses. The counter shows
        // whether the action ever runs.
        h.state->pushUndo([&undos] { ++undos; });
        QMetaObject::invokeMethod(probe, "toast", Q_ARG(QVariant, "Entry deleted"), Q_ARG(QVariant, true));
        QMetaObject::invokeMethod(probe, "toast", Q_ARG(QVariant, "Backup saved"), Q_ARG(QVariant, false));
        QmlHarness::settle(window);
        QCOMPARE(host->property("message").toString(), QStringLiteral("Backup saved"));
        QVERIFY(host->property("showing").toBool());
        // The second toast came without Undo, so the button left by the first must go too;
        // otherwise "Backup saved" would offer to undo the deletion.
        QVERIFY(!host->property("hasUndo").toBool());
        QVERIFY(!item(h, "toastUndo")->isVisible());
        // The replaced toast is gone for good: after the new one times out nothing is left.
        host->setProperty("timeoutMs", 20);
        // Raised after the timeout was cut to 20 ms, so the poll below sees it expire quickly.
        QMetaObject::invokeMethod(probe, "toast", Q_ARG(QVariant, "Copied"), Q_ARG(QVariant, false));
        QTRY_VERIFY(!host->property("showing").toBool());
        // Neither being replaced nor timing out may run the pushed action.
        QCOMPARE(undos, 0);
    }

    // A toast with Undo stays until dismissed; its button runs the action once and hides it.
    void undoToastStays()
    {
        QmlHarness h;
        QQuickWindow *window = h.showShell(420);
        QObject *probe = h.loadInline(kProbe);
        QObject *host = h.find(QStringLiteral("toastHost"));
        int undos = 0;
        h.state->pushUndo([&undos] { ++undos; });
        // Set before the toast is raised, so a toast that did time out would be gone within the
        // 100 ms wait further down.
        host->setProperty("timeoutMs", 20);
        QMetaObject::invokeMethod(probe, "toast", Q_ARG(QVariant, "Entry deleted"), Q_ARG(QVariant, true));
        QmlHarness::settle(window);
        QVERIFY(host->property("hasUndo").toBool());
        // Checks the cause as well as the effect: no countdown is running at all, rather than one
        // that has not finished yet.
        QVERIFY(!host->property("timing").toBool());
        QTest::qWait(100);  // five timeouts' worth: it must still be there
        QVERIFY(host->property("showing").toBool());
        QQuickItem *undo = item(h, "toastUndo");
        QVERIFY(undo->isVisible());
        QCOMPARE(buttonText(undo), QStringLiteral("Undo"));
        click(window, undo);
        // No polling is needed, since mouseClick has delivered the event, and the button's handler
        // has run, by the time it returns. A count of 1 also rules out the action running twice.
        QCOMPARE(undos, 1);
        QVERIFY(!host->property("showing").toBool());
    }

    // The other way out of an Undo toast: closing it hides it and leaves the action unused, so the
    // deletion stands.
    void undoToastDismissed()
    {
        QmlHarness h;
        QQuickWindow *window = h.showShell(1280);
        QObject *probe = h.loadInline(kProbe);
        QObject *host = h.find(QStringLiteral("toastHost"));
        int undos = 0;
        h.state->pushUndo([&undos] { ++undos; });
        QMetaObject::invokeMethod(probe, "toast", Q_ARG(QVariant, "Entry deleted"), Q_ARG(QVariant, true));
        QmlHarness::settle(window);
        click(window, item(h, "toastClose"));
        QVERIFY(!host->property("showing").toBool());
        QCOMPARE(undos, 0);
    }

    // The stamp shows the view-model's text; the box and the tone follow end and running.
    void stamp_data()
    {
        // The first three columns are set on the Stamp; `boxed` and `colour` are what it must then
        // show.
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("end");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("boxed");
        QTest::addColumn<QString>("colour");
        QTest::newRow("start") << "09:05" << false << false << true << "#d2491a";
        QTest::newRow("end") << "17:30" << true << false << true << "#1b1f2a";
        // The placeholder is ordinary text to the stamp: it keeps the box and the tone of any
        // other end.
        QTest::newRow("no instant") << "--:--" << true << false << true << "#1b1f2a";
        // `running` outweighs `end`: the box goes, and the tone is that of a start instead of the
        // dark one of an end.
        QTest::newRow("running end") << "running" << true << true << false << "#d2491a";
    }
    void stamp()
    {
        QFETCH(QString, time);
        QFETCH(bool, end);
        QFETCH(bool, running);
        QFETCH(bool, boxed);
        QFETCH(QString, colour);
        QmlHarness h;
        // The three values go in with a single arg() call, so a marker inside one value could not
        // be replaced by the next. The booleans are spelled as QML literals, while the time stands
        // inside quotes.
        QQuickWindow *window = h.showInline(QStringLiteral(
            "import QtQuick\nimport Hourwell\nWindow { width: 200; height: 100\n"
            "  Stamp { objectName: \"stamp\"; time: \"%1\"; end: %2; running: %3 } }")
                                                .arg(time, end ? "true" : "false", running ? "true" : "false")
                                                .toUtf8());
        QVERIFY(window);
        QObject *stamp = h.find(QStringLiteral("stamp"));
        // The box is looked up by name even when hidden, so the check is on visibility, not on
        // existence. isVisible() also depends on the parents, hence the window must be shown
        // first.
        QCOMPARE(item(h, "stampBox")->isVisible(), boxed);
        // QColor::name() gives lower-case #rrggbb, so the expected colours are written that way.
        QCOMPARE(stamp->property("tone").value<QColor>().name(), colour);
    }

    // The picker lists every offered project and shows the owner's choice (-1: none); a pick
    // reports the option's id, and the owner decides the selection.
    void projectDropdown()
    {
        // The option ids 4 and 9 differ from the row indexes 0 and 1, so reporting an index where
        // an id is due would fail.
        QmlHarness h;
        QQuickWindow *window = h.showInline(R"(
import QtQuick
import Hourwell
Window {
    width: 400; height: 300
    property var picked: null
    ListModel {
        id: options
        ListElement { optionId: 4; label: "Acme · Website" }
        ListElement { optionId: 9; label: "Northwind · A very long project name that does not fit" }
    }
    ProjectDropdown {
        objectName: "dropdown"
        width: 300
        projects: options
        onChosen: id => parent.Window.window.picked = id
    }
}
)");
        QVERIFY(window);
        QObject *dropdown = h.find(QStringLiteral("dropdown"));
        QCOMPARE(dropdown->property("label").toString(), QStringLiteral("Project"));
        QCOMPARE(dropdown->property("count").toInt(), 2);
        QCOMPARE(dropdown->property("currentIndex").toInt(), -1);
        // The test acts as the owner here: `selectedIndex` is the owner's input, and
        // `currentIndex` must follow it.
        dropdown->setProperty("selectedIndex", 1);
        QCOMPARE(dropdown->property("currentIndex").toInt(), 1);
        QCOMPARE(dropdown->property("displayText").toString(),
                 QStringLiteral("Northwind · A very long project name that does not fit"));

        // Emits the signal a user's pick would raise, for row 0, without opening the list. The
        // chosen handler then stores that row's id, 4, in the window's `picked`.
        QMetaObject::invokeMethod(dropdown, "activated", Q_ARG(int, 0));
        QCOMPARE(window->property("picked").toInt(), 4);
        QCOMPARE(dropdown->property("currentIndex").toInt(), 1);  // until the owner says so
        dropdown->setProperty("selectedIndex", 0);
        QCOMPARE(dropdown->property("currentIndex").toInt(), 0);
        // Going back to no selection must work after a choice too, not only at the start.
        dropdown->setProperty("selectedIndex", -1);
        QCOMPARE(dropdown->property("currentIndex").toInt(), -1);
    }

    // The drop-down's options show the `textRole` of a list model, or the strings of a plain
    // list, once its list opens.
    void comboBoxOptions_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("textRole");
        QTest::addColumn<QStringList>("shown");
        // Each element has a second role, `code`, so a list that read the wrong role would show
        // "GB" instead of "United Kingdom".
        QTest::newRow("roles") << R"(ListModel { ListElement { code: "GB"; name: "United Kingdom" }
                                                ListElement { code: "IN"; name: "India" } })"
                               << "name" << QStringList{"United Kingdom", "India"};
        QTest::newRow("strings") << R"(["GBP", "EUR"])" << "" << QStringList{"GBP", "EUR"};
    }
    void comboBoxOptions()
    {
        QFETCH(QString, model);
        QFETCH(QString, textRole);
        QFETCH(QStringList, shown);
        QmlHarness h;
        // The model is inserted as a QML expression and so stands without quotes, unlike the text
        // role.
        QQuickWindow *window = h.showInline(QStringLiteral(R"(
import QtQuick
import Hourwell
Window {
    width: 400; height: 400
    HwComboBox { objectName: "box"; width: 300; label: "Country"; textRole: "%1"; model: %2 }
}
)").arg(textRole, model).toUtf8());
        QVERIFY(window);
        // The popup is reached through the box's property, and opened before its options are read,
        // since the delegates are looked for only in the open list.
        QObject *popup = h.find(QStringLiteral("box"))->property("popup").value<QObject *>();
        QMetaObject::invokeMethod(popup, "open");
        QmlHarness::settle(window);
        QStringList texts;
        auto *list = popup->property("contentItem").value<QQuickItem *>();
        // The popup's content item is the list view, whose own content item holds the delegates.
        // Children without a `contentItem`, such as a highlight, give null and are skipped. The
        // texts are compared in order, so a swapped or extra row fails as well.
        for (QQuickItem *delegate : list->property("contentItem").value<QQuickItem *>()->childItems())
            if (auto *text = delegate->property("contentItem").value<QQuickItem *>())
                texts << text->property("text").toString();
        QCOMPARE(texts, shown);
    }

    void label()
    {
        QmlHarness h;
        QQuickWindow *window = h.showInline(
            "import QtQuick\nimport Hourwell\nWindow { width: 200; height: 100\n HwLabel { objectName: \"label\"; text: \"Project\" } }");
        QVERIFY(window);
        QObject *label = h.find(QStringLiteral("label"));
        const QFont font = label->property("font").value<QFont>();
        // The text itself stays "Project"; only the font draws it in capitals.
        QCOMPARE(font.capitalization(), QFont::AllUppercase);  // shows PROJECT
        QCOMPARE(font.pixelSize(), 12);
        QCOMPARE(label->property("color").value<QColor>().name(), QStringLiteral("#5b5f6b"));
    }

    // Views read the theme through Hw, which repeats each role of Theme by hand: a role missing
    // there, or read from the wrong source, would reach the views as undefined or as another value.
    void paletteRepeatsTheTheme()
    {
        QmlHarness h;
        // Holding Hw in a property of a small object makes the QML palette reachable from C++.
        QObject *probe = h.loadInline("import QtQuick\nimport Hourwell\nQtObject { property QtObject hw: Hw }");
        QVERIFY(probe);
        auto *hw = probe->property("hw").value<QObject *>();
        QVERIFY(hw);
        // A fresh Theme supplies the expected values, so no colour or size has to be repeated in
        // this test.
        Theme theme;
        const QMetaObject &roles = Theme::staticMetaObject;
        // Without this, a Theme with no properties of its own would skip the loop and pass with
        // nothing checked.
        QVERIFY(roles.propertyCount() > roles.propertyOffset());
        // Starting at propertyOffset() leaves out what Theme inherits, such as objectName. A role
        // added to Theme later is covered without touching this test.
        for (int i = roles.propertyOffset(); i < roles.propertyCount(); ++i) {
            const QMetaProperty role = roles.property(i);
            // A role missing from Hw reads as an invalid QVariant, which does not equal the
            // theme's value. The message names the role that failed.
            QVERIFY2(hw->property(role.name()) == role.read(&theme), role.name());
        }
    }

    // Margins and title size by width; actions beside the title when they fit, under it when not.
    void page_data()
    {
        // `width` and `actionWidth` build the page; the remaining columns are the layout expected
        // from them.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("actionWidth");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("titleSize");
        QTest::addColumn<bool>("actionsBelow");
        QTest::newRow("wide") << 1280 << 120 << 40 << 32 << 30 << false;
        // This row and the next pin the boundary: 760 still has the wide margins of 40, and 759
        // has the narrow ones of 16.
        QTest::newRow("760 is wide") << 760 << 120 << 40 << 32 << 30 << false;
        QTest::newRow("narrow") << 759 << 120 << 16 << 16 << 24 << false;
        // 420 less two margins of 16 leaves 388. An action 300 wide leaves 88 of that beside it,
        // too little for the title, so the action moves below.
        QTest::newRow("narrow, actions wrap") << 420 << 300 << 16 << 16 << 24 << true;
    }
    void page()
    {
        QFETCH(int, width);
        QFETCH(int, actionWidth);
        QFETCH(int, side);
        QFETCH(int, top);
        QFETCH(int, titleSize);
        QFETCH(bool, actionsBelow);
        QmlHarness h;
        QQuickWindow *window = h.showInline(QStringLiteral(R"(
import QtQuick
import Hourwell
Window {
    width: %1; height: 600
    HwPage {
        anchors.fill: parent
        title: "Invoices"
        actions: [Rectangle { objectName: "action"; implicitWidth: %2; implicitHeight: 40 }]
        Rectangle { objectName: "body"; implicitHeight: 50 }
    }
}
)").arg(width).arg(actionWidth).toUtf8());
        QVERIFY(window);
        QQuickItem *title = item(h, "pageTitle");
        QQuickItem *action = item(h, "action");
        QQuickItem *body = item(h, "body");
        const QPointF titlePos = title->mapToScene(QPointF(0, 0));
        QCOMPARE(titlePos.x(), qreal(side));
        QCOMPARE(title->property("font").value<QFont>().pixelSize(), titleSize);
        QCOMPARE(body->mapToScene(QPointF(0, 0)).x(), qreal(side));
        // The body fills the page between the margins: 1280 - 2 * 40 = 1200 when wide, 420 - 2 *
        // 16 = 388 when narrow.
        QCOMPARE(body->width(), qreal(width - 2 * side));
        const QPointF actionPos = action->mapToScene(QPointF(0, 0));
        if (actionsBelow) {
            QCOMPARE(actionPos.x(), qreal(side));
            // A wrapped action starts at the left margin, 12 pixels under the title's bottom edge.
            QCOMPARE(actionPos.y(), titlePos.y() + title->height() + 12);
        } else {
            // Beside the title, the action ends at the right margin: at 1280 its right edge is at
            // 1240, whatever its own width.
            QCOMPARE(actionPos.x() + action->width(), qreal(width - side));
            // Only a lower bound, so the title may sit further down than the margin, for instance
            // when centred against a taller action.
            QCOMPARE(title->mapToScene(QPointF(0, 0)).y() >= top, true);
        }
        // The gap of 24 is measured from the header's bottom edge, so the same check serves both
        // layouts.
        QCOMPARE(body->mapToScene(QPointF(0, 0)).y(), item(h, "pageHeader")->mapToScene(QPointF(0, item(h, "pageHeader")->height())).y() + 24);
    }

    // A stretched button keeps its icon and label in its middle; a button too narrow for its
    // label cuts the label instead of drawing past its edges.
    void buttonLabel_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("width");
        QTest::newRow("filled, stretched") << "FilledButton" << "" << 400;
        QTest::newRow("outlined with icon, stretched") << "OutlinedButton" << "add" << 300;
        QTest::newRow("text, stretched") << "TextButton" << "" << 240;
        // The only row under 100 pixels, the limit the last check of the test uses to expect a cut
        // label.
        QTest::newRow("outlined, too narrow") << "OutlinedButton" << "" << 90;
    }
    void buttonLabel()
    {
        QFETCH(QString, type);
        QFETCH(QString, icon);
        QFETCH(int, width);
        QmlHarness h;
        QQuickWindow *window = h.showInline(QStringLiteral(
            "import QtQuick\nimport Hourwell\nWindow { width: 500; height: 100\n"
            "  %1 { objectName: \"button\"; width: %2; text: \"Punch in for the day\"; iconName: \"%3\" } }")
                                                .arg(type).arg(width).arg(icon)
                                                .toUtf8());
        QVERIFY(window);
        QQuickItem *button = item(h, "button");
        QQuickItem *label = item(h, "buttonLabel");
        // The given width must hold even when the label wants more; the button may not grow to fit
        // it.
        QCOMPARE(button->width(), qreal(width));
        // The left edge is that of the label's parent, which holds the icon too, and the right
        // edge is the label's own. With a button of 400 and content of 160, left is 120 and right
        // 280, which leaves 120 on both sides.
        const qreal left = button->mapFromItem(label->parentItem(), QPointF(0, 0)).x();
        const qreal right = button->mapFromItem(label, QPointF(label->width(), 0)).x();
        // One pixel of difference is allowed, as an odd remainder cannot be split evenly on whole
        // pixels.
        QVERIFY2(qAbs(left - (button->width() - right)) <= 1, "as much space on either side, to the pixel");
        QVERIFY(left >= 0);
        QVERIFY(right <= button->width());
        QCOMPARE(label->property("truncated").toBool(), width < 100);
    }

    // A page or dialog whose file is missing or does not compile opens nothing: the user is told,
    // the error is logged once, and the caller gets null.
    void openingWhatCannotBeMade_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("file");
        // Two functions times two files make four rows, each named after its pair, such as
        // "showPage, missing file".
        for (const char *how : {"showPage", "showDialog"}) {
            QTest::addRow("%s, missing file", how) << how << "NoSuchPage.qml";
            QTest::addRow("%s, does not compile", how) << how << "Broken.qml";
        }
    }
    void openingWhatCannotBeMade()
    {
        QFETCH(QString, how);
        QFETCH(QString, file);
        QmlHarness h;
        QQuickWindow *window = h.showShell(420);
        QVERIFY(window);
        QString url = file;
        // The missing page is passed as a bare name. The broken one has to exist, so it is written
        // to the harness's temporary directory, which is removed with the harness, and passed as a
        // file URL.
        if (file == QLatin1String("Broken.qml")) {
            QFile broken(h.dir.filePath(file));
            QVERIFY(broken.open(QIODevice::WriteOnly));
            // `width:` without a value is a syntax error, so the file is found but cannot be
            // compiled.
            broken.write("import QtQuick\nItem { width: }\n");
            broken.close();
            url = QUrl::fromLocalFile(broken.fileName()).toString();
        }
        QObject *probe = h.loadInline(R"(
import QtQuick
import Hourwell
QtObject {
    function showPage(file) { return AppScope.showPage(file, "the page", {}) }
    function showDialog(file) { return AppScope.showDialog(AppScope.pageHost, file, "the page", {}) }
}
)");
        // The spy must be connected before the call, as it records only signals emitted after
        // that.
        QSignalSpy toasts(h.state.get(), &AppState::toastRequested);
        // Must come before the call, because the harness fails the test on any warning. One
        // ignoreMessage covers exactly one message: a second warning would fail the test, and so
        // would none at all. The file name is escaped so that its dot matches only a dot.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open .*" + QRegularExpression::escape(file)));
        QVariant result;
        QVERIFY(QMetaObject::invokeMethod(probe, how.toLatin1().constData(), Q_RETURN_ARG(QVariant, result),
                                          Q_ARG(QVariant, url)));
        // A null from QML may arrive as a null variant or as a variant holding a null object
        // pointer; both count as null.
        QVERIFY(result.isNull() || result.value<QObject *>() == nullptr);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("Couldn’t open the page."));
        QmlHarness::settle(window);
        QCOMPARE(h.find(QStringLiteral("toastHost"))->property("message").toString(),
                 QStringLiteral("Couldn’t open the page."));
        // Only the page that was there from the start is on the stack, so the failed attempt left
        // no empty page behind.
        QCOMPARE(h.find(QStringLiteral("pages"))->property("depth").toInt(), 1);
    }

    // The harness reports a QML warning (it fails any test that does not expect it).
    void warningsAreCaught()
    {
        QmlHarness h;
        // Keeps the expected warning from failing this test. The harness still records it, since
        // it listens to the engine's own warnings signal rather than to the message log.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("noSuchThing")));
        QObject *object = h.loadInline("import QtQuick\nItem { width: noSuchThing }");
        // A binding that fails at run time does not stop creation: the object exists, and the
        // recorded warning is the only sign of the error.
        QVERIFY(object);
        QCOMPARE(h.warnings.size(), 1);
        QVERIFY(h.warnings.first().contains(QLatin1String("noSuchThing")));
    }
};

QTEST_MAIN(TestCommonViews)
#include "test_common_views.moc"
