#pragma once

#include <QString>
#include <QVariantMap>

// The analytics sink: records nothing, writes nothing, sends nothing. Kept so that the places
// that would report an event say so in the code.
namespace Analytics {

inline void event(const QString &name, const QVariantMap &parameters = {})
{
    Q_UNUSED(name);
    Q_UNUSED(parameters);
}

}  // namespace Analytics
