#pragma once

// Loads the Hourwell QML module offscreen for a test: a temporary store, a fixed clock, the fake
// platform and one AppState, prepared exactly as start-up prepares the program's engine. Every
// warning while the harness lives (a QML binding error, an undefined property, a missing icon)
// fails the running test.
//
//     QmlHarness h;
//     QQuickWindow *w = h.showApp(1280, 820);
//     QObject *shell = h.find("shell");

#include "app_state.h"
#include "core/clock.h"
#include "services/fake_platform.h"
#include "ui/common/qml_module.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// The harness's data folder: a new temporary one, or, for pictures (HW_FIXED_DATA_FOLDER set),
// always the same path, so that screens that show the folder look the same in every run.
class HarnessFolder
{
public:
    HarnessFolder()
    {
        if (qEnvironmentVariableIsSet("HW_FIXED_DATA_FOLDER")) {
            m_fixed = QDir::temp().filePath(QStringLiteral("hourwell-shot/Hourwell"));
            QDir(m_fixed).removeRecursively();
            QDir().mkpath(m_fixed);
        }
    }
    ~HarnessFolder()
    {
        if (!m_fixed.isEmpty())
            QDir(m_fixed).removeRecursively();
    }
    QString path() const { return m_fixed.isEmpty() ? m_temp.path() : m_fixed; }
    QString filePath(const QString &name) const { return QDir(path()).filePath(name); }

private:
    QTemporaryDir m_temp;
    QString m_fixed;
};

class QmlHarness
{
public:
    explicit QmlHarness(const QDateTime &now = QDateTime(QDate(2024, 3, 12), QTime(10, 0)))
        : platform(dir.path())
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        Clock::set(now);
        static const bool software = [] {
            // Offscreen there is no GPU; the software renderer draws the same scene everywhere.
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            registerHourwellQml();
            return true;
        }();
        Q_UNUSED(software);
        state = std::make_unique<AppState>(Repo::open(dir.path()), dir.path());
        engine = std::make_unique<QQmlEngine>();
        QObject::connect(engine.get(), &QQmlEngine::warnings, engine.get(), [this](const QList<QQmlError> &list) {
            for (const QQmlError &e : list)
                warnings << e.toString();
        });
        prepareEngine(*engine, state.get(), &platform);
    }

    ~QmlHarness()
    {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            delete *it;
        engine.reset();
        state.reset();
        Clock::set(std::nullopt);
    }

    Repo &repo() { return state->repo(); }

    // Creates qrc:/Hourwell/<file>, or nullptr (with the error as a warning, failing the test).
    QObject *load(const QString &file, const QVariantMap &properties = {})
    {
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/Hourwell/") + file));
        return create(component, properties);
    }

    // Creates a QML snippet; it must import what it uses (`import Hourwell`).
    QObject *loadInline(const QByteArray &qml, const QVariantMap &properties = {})
    {
        QQmlComponent component(engine.get());
        component.setData(qml, QUrl(QStringLiteral("inline.qml")));
        return create(component, properties);
    }

    // The root window past the first-run gate (onboarding finished), for tests of what the
    // shell shows.
    QQuickWindow *showShell(int width, int height = 820)
    {
        repo().setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
        return showApp(width, height);
    }

    // The program's root window, shown offscreen at width x height and laid out.
    QQuickWindow *showApp(int width, int height = 820)
    {
        auto *window = qobject_cast<QQuickWindow *>(load(QStringLiteral("HourwellApp.qml")));
        if (!window)
            return nullptr;
        window->resize(width, height);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the window was not exposed");
        settle(window);
        return window;
    }

    // Shows a window created from a snippet (for components tested on their own).
    QQuickWindow *showInline(const QByteArray &qml)
    {
        auto *window = qobject_cast<QQuickWindow *>(loadInline(qml));
        if (!window)
            return nullptr;
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the window was not exposed");
        settle(window);
        return window;
    }

    // Runs pending events and lays out and renders one frame, so geometry and bindings are final.
    static void settle(QQuickWindow *window)
    {
        QCoreApplication::processEvents();
        // Screens a Loader replaced are deleted later; finish that so find() cannot meet them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->grabWindow();
        QCoreApplication::processEvents();
    }

    // Writes the window as a picture once the theme's colour blend has reached the platform's
    // light or dark palette, so that a dark picture never catches the blend part-way.
    bool saveShot(QQuickWindow *window, const QString &file)
    {
        // The palette is a QML singleton: a probe object reads its blend.
        QObject *probe = loadInline("import QtQuick\nimport Hourwell\nQtObject { readonly property real mix: Hw.mix }");
        const double target = platform.dark() ? 1.0 : 0.0;
        if (!probe || !QTest::qWaitFor([&] { return probe->property("mix").toDouble() == target; }, 5000))
            qWarning("the theme did not settle");
        // Nor a page or a dialog part-way in: every page stack done with its transition, every
        // shown popup fully open.
        const auto moving = [window] {
            for (QObject *o : window->findChildren<QObject *>()) {
                if (o->inherits("QQuickStackView") && o->property("busy").toBool())
                    return true;
                if (o->inherits("QQuickPopup") && o->property("visible").toBool() && !o->property("opened").toBool())
                    return true;
            }
            return false;
        };
        if (!QTest::qWaitFor([&] { return !moving(); }, 5000))
            qWarning("a page or dialog did not settle");
        settle(window);
        return window->grabWindow().save(file);
    }

    // Whether `item` is on screen and takes room.
    static bool shown(QQuickItem *item)
    {
        return item && item->isVisible() && item->width() > 0 && item->height() > 0;
    }

    // Clicks the control named `name` (below `root`, if given) and waits for what it opens.
    void click(QQuickWindow *window, const QString &name, QObject *root = nullptr)
    {
        QObject *target = find(name, root);
        QVERIFY2(target, qPrintable(name));
        QMetaObject::invokeMethod(target, "clicked");
        QTest::qWait(250);  // dialogs and pages animate in; not an assertion
        settle(window);
    }

    // The first object below `root` (or below any loaded object) named `name`.
    template <typename T = QObject>
    T *find(const QString &name, QObject *root = nullptr)
    {
        const auto search = [&](QObject *o) -> T * {
            if (o->objectName() == name && qobject_cast<T *>(o))
                return qobject_cast<T *>(o);
            if (auto *hit = o->findChild<T *>(name))
                return hit;
            // Items whose QObject parent differs from their visual parent (Loader content,
            // popups) are reached through the item tree.
            if (auto *item = qobject_cast<QQuickItem *>(o)) {
                for (QQuickItem *child : item->childItems())
                    if (T *hit = findIn<T>(child, name))
                        return hit;
            }
            if (auto *window = qobject_cast<QQuickWindow *>(o)) {
                QQuickItem *top = window->contentItem();
                while (top->parentItem())
                    top = top->parentItem();
                return findIn<T>(top, name);
            }
            return nullptr;
        };
        if (root)
            return search(root);
        for (QObject *o : objects)
            if (T *hit = search(o))
                return hit;
        return nullptr;
    }

    HarnessFolder dir;
    FakePlatform platform;
    std::unique_ptr<AppState> state;
    std::unique_ptr<QQmlEngine> engine;
    QStringList warnings;

private:
    template <typename T>
    static T *findIn(QQuickItem *item, const QString &name)
    {
        if (!item)
            return nullptr;
        if (item->objectName() == name && qobject_cast<T *>(item))
            return qobject_cast<T *>(item);
        if (auto *hit = item->findChild<T *>(name))
            return hit;
        for (QQuickItem *child : item->childItems())
            if (T *hit = findIn<T>(child, name))
                return hit;
        return nullptr;
    }

    QObject *create(QQmlComponent &component, const QVariantMap &properties)
    {
        if (!component.isReady()) {
            qWarning().noquote() << "cannot load QML:" << component.errorString();
            return nullptr;
        }
        QObject *object = component.createWithInitialProperties(properties);
        if (!object) {
            qWarning().noquote() << "cannot load QML:" << component.errorString();
            return nullptr;
        }
        objects.push_back(object);
        return object;
    }

    std::vector<QObject *> objects;
};

// The Accessible attached object of `item` (what a screen reader reads), or null when it has none.
inline QObject *accessibleOf(QObject *item)
{
    for (QObject *child : item->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    return nullptr;
}

// The name a screen reader announces for `item` (its Accessible.name), or "" when it has none.
inline QString accessibleName(QObject *item)
{
    QObject *accessible = accessibleOf(item);
    return accessible ? accessible->property("name").toString() : QString();
}
