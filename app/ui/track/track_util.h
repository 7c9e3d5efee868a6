#pragma once

// Small conversions shared by the time-tracking view-models.

#include "core/records.h"
#include "ui/common/options_model.h"

namespace track {

// Options for ProjectDropdown, in the given order.
QList<OptionsModel::Row> projectOptions(const QList<Project> &projects);

// The projects a picker offers: those not archived (nor their client), plus `keep` (the project
// an existing entry is on) whatever its state.
QList<Project> pickable(const QList<Project> &projects, std::optional<qint64> keep = std::nullopt);

// Milliseconds from now until the clock of an entry that started at `startMs` next turns a
// second (1 to 1000). Both running clocks tick then, so they change in the same frame.
int msToNextSecond(qint64 startMs);

// Assigns and reports whether the value changed, so list properties notify only on real changes
// (a fresh list would rebuild every delegate that shows it).
template <typename T>
bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

}  // namespace track
