#pragma once

#include <QDateTime>
#include <optional>

// The program's one clock. Nothing else reads the system time, so tests can fix "now".
class Clock
{
public:
    static QDateTime now();
    // Fixes the clock at `at` (tests); std::nullopt returns to the system time.
    static void set(std::optional<QDateTime> at);
    // Moves a fixed clock forward (tests), and the elapsed time with it; set() moves only the
    // wall clock, as a user setting the system clock does.
    static void advance(qint64 ms);
    // Milliseconds on a clock that only goes forward (unmoved by changes of the system time),
    // from an arbitrary origin: for lengths the program measures itself.
    static qint64 elapsedMs();
};
