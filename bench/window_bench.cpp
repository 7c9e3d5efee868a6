// The cost of having the window open, for bench/window_bench.py, which runs it on Xvfb:
//
//   window_bench prepare   makes the data folder (XDG_DATA_HOME) hold the ten-year store with two
//                          entries today and a timer that started 47 minutes ago
//   window_bench hourwell  starts Hourwell as the Linux host does
//
// It and window_reference (a bare Qt Quick window of the same size whose text changes every
// second, linked with nothing else) print "first-frame-ms N" when their first frame is on screen, N counted from
// HW_LAUNCH_NS (the launcher's CLOCK_REALTIME in nanoseconds, set just before it started the
// process), and end there when HW_QUIT_AT_FIRST_FRAME=1.

#include "support/first_frame.h"
#include "support/generate.h"

#include "core/clock.h"
#include "store/repo.h"
#include "start.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>

namespace {

int prepare(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Hourwell"));  // as hourwellMain names it
    // Where DesktopPlatform::dataFolder finds it (that one needs a display).
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    copyBenchStore(StoreSize::TenYears, folder);
    auto repo = Repo::open(folder);
    execScript(repo->db(), "DELETE FROM entries WHERE minutes IS NULL");
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 project = 79;  // a billable project of a client active at the store's end
    // Earlier today where there is room (a start just after midnight keeps its day).
    const QDateTime day = QDateTime(now.date(), QTime(0, 0));
    const qint64 room = day.secsTo(now) / 60 - 47;
    if (room > 2) {
        repo->addEntry(project, QStringLiteral("Morning review"), day.addSecs(60), int(std::min<qint64>(room / 2, 90)));
        repo->addEntry(project - 1, QStringLiteral("Calls"), day.addSecs(60 * (1 + room / 2)), int(std::min<qint64>(room / 2 - 1, 45)));
    }
    Clock::set(now.addSecs(-47 * 60));
    repo->start(project, QStringLiteral("Layout of the invoice page"));
    Clock::set(std::nullopt);
    repo->close();
    std::printf("%s\n", qPrintable(folder));
    return 0;
}

int hourwell(int argc, char *argv[])
{
    QGuiApplication::setDesktopFileName(QStringLiteral("app.hourwell.Hourwell"));
    HostHooks hooks;
    hooks.firstFrame = [](QQuickWindow &) { reportFirstFrame(); };
    return hourwellMain(argc, argv, hooks);
}

}  // namespace

int main(int argc, char *argv[])
{
    const char *mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "prepare") == 0)
        return prepare(argc, argv);
    if (std::strcmp(mode, "hourwell") == 0)
        return hourwell(argc, argv);
    std::fprintf(stderr, "usage: window_bench prepare|hourwell\n");
    return 2;
}
