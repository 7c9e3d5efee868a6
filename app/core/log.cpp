/*
 * Defines the category objects that log.h declares, once for the program.
 */
#include "core/log.h"

Q_LOGGING_CATEGORY(lcStore, "hourwell.store")
Q_LOGGING_CATEGORY(lcBackup, "hourwell.backup")
Q_LOGGING_CATEGORY(lcUi, "hourwell.ui")
Q_LOGGING_CATEGORY(lcPlatform, "hourwell.platform")
