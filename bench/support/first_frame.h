#pragma once

// The first-frame report of window_bench and window_reference, for window_bench.py: prints
// "first-frame-ms N", N counted from HW_LAUNCH_NS (the launcher's CLOCK_REALTIME in nanoseconds),
// and ends the program there when HW_QUIT_AT_FIRST_FRAME=1. Header only, so the reference links
// with Qt Quick alone.

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>

inline void reportFirstFrame()
{
    const QByteArray launch = qgetenv("HW_LAUNCH_NS");
    if (!launch.isEmpty()) {
        const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        std::printf("first-frame-ms %.3f\n", double(now - launch.toLongLong()) / 1e6);
        std::fflush(stdout);
    }
    if (qgetenv("HW_QUIT_AT_FIRST_FRAME") == "1")
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
}
