// Renders Hourwell's window offscreen to PNG files for a person to look at: every destination,
// light and dark, wide (1280 x 820) and narrow (420 x 820), on a small sample store.
// With --icon FILE it writes the Windows icon (the logo at seven sizes) instead.
//
//     hw_shots OUT_DIR            hw_shots --icon host/win32/hourwell.ico

#include "app_state.h"
#include "core/clock.h"
#include "services/fake_platform.h"
#include "ui/common/qml_module.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLockFile>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>

namespace {

// Runs the event loop for at least `ms` milliseconds. A plain sleep would stop the timers,
// bindings and painting that the pictures wait for.
void wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Entry times hang on Clock::now(), which main() sets before the first picture: "today" is 12
// March 2024, and the last entry falls on the 11th.
void seed(Repo &repo)
{
    repo.setSetting(QStringLiteral("onboarded"), QStringLiteral("1"));
    const qint64 acme = repo.addClient(QStringLiteral("Acme Studio"), QStringLiteral("GBP"));
    const qint64 north = repo.addClient(QStringLiteral("Northwind"), QStringLiteral("EUR"));
    const qint64 site = repo.addProject(acme, QStringLiteral("Website"), 9000);
    const qint64 app = repo.addProject(north, QStringLiteral("Mobile app"), 11000);
    const QDate today = Clock::now().date();
    repo.addEntry(site, QStringLiteral("Homepage layout"), QDateTime(today, QTime(8, 30)), 75);
    repo.addEntry(app, QStringLiteral("Sprint review"), QDateTime(today, QTime(9, 50)), 40);
    repo.addEntry(site, QStringLiteral("Copy edits"), QDateTime(today.addDays(-1), QTime(14, 0)), 120);
}

// main() fills these by position, so a field added or moved here shifts the values in its list.
struct Shot {
    QString name;
    int destination;  // shell index
    bool week = false;
    bool fresh = false;  // an empty store: the first-run screen
    // Must be statements that can stand inside a Component.onCompleted block.
    QByteArray script;   // run in QML before the shot (opens a dialog or a toast)
};

// Builds store, state, engine and window anew for each picture, so nothing carries over from the
// one before. False means no window or no file; a failing script is only printed and the picture
// is still taken.
bool render(const Shot &shot, bool dark, int width, int height, const QString &outDir)
{
    // Always the same folder, so that Settings shows the same path in every picture.
    struct Folder {
        QString path = QDir::temp().filePath(QStringLiteral("hourwell-shot/Hourwell"));
        QLockFile lock{QDir::temp().filePath(QStringLiteral("hourwell-shot.lock"))};  // one user of it at a time
        Folder()
        {
            // Turns off expiry by age (30 seconds by default), so a long run keeps its lock and a
            // second one waits in lock().
            lock.setStaleLockTime(0);
            lock.lock();
            // Clears what a run that ended without its destructor left behind; done only once the
            // lock is held.
            QDir(path).removeRecursively();
            QDir().mkpath(path);
        }
        // The body runs before the lock member is destroyed, so the folder goes while the lock is
        // still held. `dir` is declared first in render(), so this comes after the state and
        // engine are gone.
        ~Folder() { QDir(path).removeRecursively(); }
    } dir;
    FakePlatform platform(dir.path);
    platform.setDark(dark);
    AppState state(Repo::open(dir.path), dir.path);
    if (!shot.fresh)
        seed(state.repo());

    // Declared after the platform and state it is given, so it is destroyed before them.
    QQmlEngine engine;
    prepareEngine(engine, &state, &platform);
    QQmlComponent component(&engine, QUrl(QString::fromLatin1(kRootQml)));
    std::unique_ptr<QObject> root(component.create());
    // Null both when create() failed and when the root is some other type.
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return false;
    }
    window->resize(width, height);
    window->show();
    if (QObject *shell = window->findChild<QObject *>(QStringLiteral("shell"))) {
        QMetaObject::invokeMethod(shell->property("model").value<QObject *>(), "select", Q_ARG(int, shot.destination));
        // Lets the chosen screen come up before trackScreen is looked for by name.
        wait(50);
        if (shot.week)
            if (QObject *track = window->findChild<QObject *>(QStringLiteral("trackScreen")))
                track->setProperty("week", true);
    }
    // Kept until render() returns, so the script's object still exists when the picture is taken.
    std::unique_ptr<QObject> action;
    if (!shot.script.isEmpty()) {
        wait(100);
        QQmlComponent run(&engine);
        // The script is pasted in as source and runs during create(), before the wait below.
        run.setData("import QtQuick\nimport Hourwell\nQtObject { Component.onCompleted: { " + shot.script + " } }",
                    QUrl(QStringLiteral("shot.qml")));
        action.reset(run.create());
        if (!action)
            std::fprintf(stderr, "%s\n", qPrintable(run.errorString()));
    }
    wait(400);  // layout, images and any running animation
    // The theme's colours blend in over a moment: a dark picture waits until the blend is done.
    QQmlComponent probeComponent(&engine);
    probeComponent.setData("import QtQuick\nimport Hourwell\nQtObject { readonly property real mix: Hw.mix }",
                           QUrl(QStringLiteral("probe.qml")));
    std::unique_ptr<QObject> probe(probeComponent.create());
    // Dark waits for a mix of exactly 1, light for 0, at most 100 times 50 ms (5 seconds); after
    // that, or without a probe, the picture is taken as it stands.
    for (int i = 0; probe && i < 100 && probe->property("mix").toDouble() != (dark ? 1.0 : 0.0); ++i)
        wait(50);
    const QImage image = window->grabWindow();
    // For example track-day-dark-420x820.png.
    const QString file = QStringLiteral("%1/%2-%3-%4x%5.png")
                             .arg(outDir, shot.name, dark ? QStringLiteral("dark") : QStringLiteral("light"))
                             .arg(width)
                             .arg(height);
    if (!image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// An .ico holding PNG images (Windows Vista and later read them).
bool writeIcon(const QString &file)
{
    QTemporaryDir dir;
    FakePlatform platform(dir.path());
    AppState state(Repo::open(dir.path()), dir.path());
    QQmlEngine engine;
    prepareEngine(engine, &state, &platform);

    const QList<int> sides = {16, 24, 32, 48, 64, 128, 256};
    QList<QByteArray> pngs;
    // Each size is drawn by its own window instead of being scaled from one picture.
    for (int side : sides) {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Hourwell\n"
                                         "Window { width: %1; height: %1; color: \"transparent\"\n"
                                         "  HwLogo { side: %1 } }")
                              .arg(side)
                              .toUtf8(),
                          QUrl(QStringLiteral("icon.qml")));
        std::unique_ptr<QObject> root(component.create());
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        if (!window) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return false;
        }
        window->show();
        wait(100);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        window->grabWindow().save(&buffer, "PNG");
        // Same order as `sides`: the directory below pairs the two by index.
        pngs << png;
    }

    QByteArray ico;
    // Low byte first, as the format wants: 256 is written as 00 01.
    const auto put16 = [&ico](quint16 v) { ico.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto put32 = [&](quint32 v) { put16(quint16(v & 0xFFFF)); put16(quint16(v >> 16)); };
    put16(0);
    put16(1);  // icon
    put16(quint16(sides.size()));
    // Pictures start after the 6-byte header and one 16-byte entry per size: 6 + 16 * 7 = 118 for
    // the first.
    quint32 offset = 6 + 16 * quint32(sides.size());
    for (int i = 0; i < sides.size(); ++i) {
        // Width and height have one byte each, which cannot hold 256; the format uses 0 for it.
        ico.append(char(sides[i] >= 256 ? 0 : sides[i])).append(char(sides[i] >= 256 ? 0 : sides[i]));
        ico.append(char(0)).append(char(0));  // no palette, reserved
        put16(1);                              // planes
        put16(32);                             // bits per pixel
        put32(quint32(pngs[i].size()));
        put32(offset);
        // The next picture follows directly, so the data must be appended in entry order with no
        // gaps.
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray &png : pngs)
        ico.append(png);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(ico) != ico.size())
        return false;
    std::printf("%s\n", qPrintable(file));
    return true;
}

}  // namespace

// Exits with 0 when everything was written, 1 when something failed and 2 for wrong arguments.
int main(int argc, char *argv[])
{
    // Read when the application object is made, so it has to be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Draws without a GPU; has to be chosen before the first window is made.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    registerHourwellQml();
    Clock::set(QDateTime(QDate(2024, 3, 12), QTime(10, 0)));

    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--icon"))
        return writeIcon(args[2]) ? 0 : 1;
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: hw_shots OUT_DIR | hw_shots --icon FILE.ico\n");
        return 2;
    }
    const QString outDir = args[1];
    QDir().mkpath(outDir);

    // Eight shots, each in two themes and two widths, give 32 files.
    const QList<Shot> shots = {{QStringLiteral("track-day"), 0},
                               {QStringLiteral("track-week"), 0, true},
                               {QStringLiteral("clients"), 1},
                               {QStringLiteral("invoices"), 2},
                               {QStringLiteral("settings"), 3},
                               {QStringLiteral("onboarding"), 0, false, true},
                               {QStringLiteral("confirm"), 2, false, false,
                                "AppScope.confirm('Delete invoice INV-0007?', 'The time on it can be invoiced again.')"},
                               {QStringLiteral("toast"), 1, false, false, "AppScope.toast('Entry deleted', function() {})"}};
    bool ok = true;
    // render() stands left of && so that it still runs after an earlier failure; one bad picture
    // does not stop the rest.
    for (const Shot &shot : shots)
        for (bool dark : {false, true})
            for (int width : {1280, 420})
                ok = render(shot, dark, width, 820, outDir) && ok;
    return ok ? 0 : 1;
}
