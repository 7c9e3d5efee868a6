#include "start.h"

#include "app_state.h"
#include "services/desktop_platform.h"
#include "ui/qml_module.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QMessageBox>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTimer>

namespace {

constexpr int kBackupDelayMs = 800;

// Start-up cannot go on without its data: say why and where, in a plain window.
void showStartupError(const QString &error, const QString &folder)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Hourwell"),
                    QStringLiteral("Hourwell cannot open its data file."));
    box.setInformativeText(QStringLiteral("%1\n\nData folder: %2").arg(error, QDir::toNativeSeparators(folder)));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

}  // namespace

std::unique_ptr<AppState> openAppState(const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw std::runtime_error("The data folder cannot be created.");
    return std::make_unique<AppState>(Repo::open(folder), folder);
}

QQuickWindow *createMainWindow(QQmlEngine &engine, AppState &state, Platform &platform, const HostHooks &hooks)
{
    prepareEngine(engine, &state, &platform);
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(kRootQml)));
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    auto *window = qobject_cast<QQuickWindow *>(component.create());
    if (!window) {
        qWarning().noquote() << "the root is not a window:" << component.errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    window->setGeometry(10, 10, 1280, 820);

    // The day's backup, once, 800 ms after the first frame; a failure only reaches the log.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, &state, hooks, connection] {
        QObject::disconnect(*connection);
        if (hooks.firstFrame)
            hooks.firstFrame(*window);
        QTimer::singleShot(kBackupDelayMs, &state, [&state] {
            try {
                state.repo().backup(state.path());
            } catch (const std::exception &e) {
                qDebug().noquote() << QStringLiteral("backup failed: ") + QString::fromUtf8(e.what());
            }
        });
    }, Qt::QueuedConnection);
    return window;
}

int hourwellMain(int argc, char *argv[], const HostHooks &hooks)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hourwell"));
    QApplication::setApplicationDisplayName(QStringLiteral("Hourwell"));
    QApplication::setApplicationVersion(QStringLiteral("1.1.0"));
    registerHourwellQml();

    DesktopPlatform platform;
    const QString folder = platform.dataFolder();
    std::unique_ptr<AppState> state;
    try {
        state = openAppState(folder);
    } catch (const std::exception &e) {
        showStartupError(QString::fromUtf8(e.what()), folder);
        return 1;
    }

    QQmlEngine engine;
    QObject::connect(&engine, &QQmlEngine::quit, &app, &QCoreApplication::quit);
    QQuickWindow *window = createMainWindow(engine, *state, platform, hooks);
    if (!window)
        return 1;
    if (hooks.presence)
        hooks.presence(platform, *window);
    if (hooks.beforeShow)
        hooks.beforeShow(*window);
    window->show();
    const int code = app.exec();
    delete window;
    return code;
}
