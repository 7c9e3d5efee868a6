#pragma once

#include "store/repo.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class AppState;
class HarvestRows;
class QObject;

// What an import running in the background shares with the screen that shows it.
struct ImportProgress {
    std::atomic<int> done{0};      // rows written so far
    int total = 0;                 // rows to write
    std::atomic<bool> stop{false};  // the program is quitting: abandon the import
};

// The counts of a completed import, or nothing and why nothing was imported (in plain words).
using ImportDone = std::function<void(const std::optional<ImportResult> &result, const QString &error)>;

// Imports `rows` into the data file of `state` off the window's thread, on a connection of its
// own, in one transaction, after the day's "pre-import" copy; the window stays responsive. `done`
// runs afterwards on the window's thread while `owner` lives; when `owner` is gone by then, a
// completed import still notifies `state`, so every screen shows the new time. Quitting the
// program stops a running import and waits for it: its transaction rolls back and its connection
// closes before the program ends, rather than the thread being cut off mid-write.
std::shared_ptr<const ImportProgress> importInBackground(AppState &state, const HarvestRows &rows, QObject *owner,
                                                         ImportDone done);
