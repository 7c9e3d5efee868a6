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
    // Moves a fixed clock forward (tests).
    static void advance(qint64 ms);
};
