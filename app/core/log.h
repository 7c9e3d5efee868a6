#pragma once

// The program's logging categories: one line per failure, filterable with QT_LOGGING_RULES.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStore)     // hourwell.store: store operations that failed
Q_DECLARE_LOGGING_CATEGORY(lcBackup)    // hourwell.backup: daily, manual and restore copies
Q_DECLARE_LOGGING_CATEGORY(lcUi)        // hourwell.ui: view-model refreshes that failed, QML, fonts and icons
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)  // hourwell.platform: dialogs, theme, desktop services
