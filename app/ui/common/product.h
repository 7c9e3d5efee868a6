#pragma once

// The product's version and its website, in one place (the About rows of Settings).

#include "hourwell_version.h"

#include <QString>

namespace product {

inline const QString version = QStringLiteral(HOURWELL_VERSION);
inline const QString site = QStringLiteral("hourwell.app");
inline const QString homeUrl = QStringLiteral("https://hourwell.app/");
inline const QString privacyUrl = QStringLiteral("https://hourwell.app/privacy");

}  // namespace product
