#pragma once

// The product's version and its website, in one place (the About rows of Settings, --version).

#include "hourwell_version.h"

#include <QString>

namespace product {

inline const QString version = QStringLiteral(HOURWELL_VERSION);
inline const QString commit = QStringLiteral(HOURWELL_COMMIT);
inline const QString site = QStringLiteral("hourwell.app");
inline const QString homeUrl = QStringLiteral("https://hourwell.app/");
inline const QString privacyUrl = QStringLiteral("https://hourwell.app/privacy");

// What `hourwell --version` prints and Settings' version row shows, so a report of either names
// the same build: "Hourwell 1.1.0 (commit 308360c)".
inline QString versionLine()
{
    return QStringLiteral("Hourwell %1 (commit %2)").arg(version, commit);
}

}  // namespace product
