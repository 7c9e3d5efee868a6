/*
 * Prepares project lists for pickers, as id and label maps or as a filtered list.
 */
#include "ui/track_util.h"

namespace track {

QVariantList projectOptions(const QList<Project> &projects)
{
    QVariantList out;
    out.reserve(projects.size());
    for (const Project &p : projects)
        out.append(QVariantMap{{QStringLiteral("id"), p.id}, {QStringLiteral("label"), p.label()}});
    return out;
}

// Keeps the given order; a `keep` id that is not in the list adds nothing.
QList<Project> pickable(const QList<Project> &projects, std::optional<qint64> keep)
{
    QList<Project> out;
    out.reserve(projects.size());
    for (const Project &p : projects)
        if (p.active() || (keep && p.id == *keep))
            out.append(p);
    return out;
}

}  // namespace track
