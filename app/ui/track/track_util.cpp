/*
 * Turns project lists into picker rows and works out when a running clock next ticks.
 */
#include "ui/track/track_util.h"

#include "core/clock.h"

namespace track {

QList<OptionsModel::Row> projectOptions(const QList<Project> &projects)
{
    QList<OptionsModel::Row> out;
    out.reserve(projects.size());
    for (const Project &p : projects)
        out.append({p.id, p.label()});
    return out;
}

QList<Project> pickable(const QList<Project> &projects, std::optional<qint64> keep)
{
    QList<Project> out;
    out.reserve(projects.size());
    for (const Project &p : projects)
        if (p.active() || (keep && p.id == *keep))
            out.append(p);
    return out;
}

int msToNextSecond(qint64 startMs)
{
    const qint64 elapsed = Clock::now().toMSecsSinceEpoch() - startMs;
    // The inner sum keeps the remainder from going negative when startMs is in the future: elapsed
    // 2300 gives 700, -300 gives 300, and exactly 2000 gives 1000.
    return int(1000 - ((elapsed % 1000) + 1000) % 1000);
}

}  // namespace track
