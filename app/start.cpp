#include "start.h"

#include "app_state.h"
#include "core/log.h"
#include "data/schema.h"
#include "services/desktop_platform.h"
#include "single_instance.h"
#include "ui/common/product.h"
#include "ui/common/qml_module.h"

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
    box.setInformativeText(startupProblemText(error, folder));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

}  // namespace

QString startupProblemText(const QString &error, const QString &folder)
{
    QString text = QStringLiteral("%1\n\nData folder: %2").arg(error, QDir::toNativeSeparators(folder));
    // Nothing is replaced for the user: the file may still hold what they need, and only they
    // can tell. They are shown the way back instead.
    if (const std::optional<QString> copy = Repo::newestGoodCopy(folder))
        text += QStringLiteral("\n\nThe newest intact copy of your data is %1. To go back to it, quit, "
                               "keep hourwell.db somewhere safe, and put a copy of that file in its place "
                               "under the name hourwell.db.")
                    .arg(*copy);
    else
        text += QStringLiteral("\n\nNo intact copy was found in the backups folder.");
    return text;
}

std::unique_ptr<AppState> openAppState(const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw std::runtime_error("The data folder cannot be created.");
    std::unique_ptr<Repo> repo = Repo::open(folder);
    repo->verify();  // damage is found now, not at the first click
    return std::make_unique<AppState>(std::move(repo), folder);
}

QQuickWindow *createMainWindow(QQmlEngine &engine, AppState &state, Platform &platform, const HostHooks &hooks)
{
    prepareEngine(engine, &state, &platform);
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(kRootQml)));
    if (!component.isReady()) {
        qCWarning(lcUi).noquote() << component.errorString();
        return nullptr;
    }
    auto *window = qobject_cast<QQuickWindow *>(component.create());
    if (!window) {
        qCWarning(lcUi).noquote() << "the root is not a window:" << component.errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    window->setGeometry(10, 10, 1280, 820);

    // The day's backup, once, 800 ms after the first frame, in the background; a failure only
    // reaches the log. Frames swapped before the first one is handled queue more calls: the flag
    // lets only the first through.
    auto fired = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, &state, hooks, fired] {
        if (std::exchange(*fired, true))
            return;
        if (hooks.firstFrame)
            hooks.firstFrame(*window);
        QTimer::singleShot(kBackupDelayMs, &state, [&state] {
            state.backupInBackground(QString(), [](const QString &, const QString &error) {
                if (!error.isEmpty())
                    qCWarning(lcBackup).noquote() << QStringLiteral("backup failed: ") + error;
            });
        });
    }, Qt::QueuedConnection);
    return window;
}

int hourwellMain(int argc, char *argv[], const HostHooks &hooks)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hourwell"));
    QApplication::setApplicationDisplayName(QStringLiteral("Hourwell"));
    QApplication::setApplicationVersion(product::version);
    registerHourwellQml();

    DesktopPlatform platform;
    const QString folder = platform.dataFolder();
    SingleInstance instance(folder);
    instance.setHostGuard(hooks.holdInstance);
    QDir().mkpath(folder);  // a folder that cannot be made is reported by openAppState below
    if (!instance.claim())
        return 0;  // the running one has been asked to come forward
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
    QObject::connect(&instance, &SingleInstance::raiseRequested, window, [window] {
        if (window->windowState() & Qt::WindowMinimized)
            window->showNormal();
        else
            window->show();
        window->raise();
        window->requestActivate();
    });
    window->show();
    const int code = app.exec();
    delete window;
    return code;
}
