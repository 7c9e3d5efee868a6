#pragma once

class AppState;
class Platform;
class QQmlEngine;

// The QML module "Hourwell" (qrc:/Hourwell/). Start-up and the UI tests prepare their engine the
// same way, so a screen that loads in a test loads in the program.

// Registers the module's types and the four fonts, and selects the Basic style. Call once,
// after the application object exists and before any engine loads QML.
void registerHourwellQml();

// Lets `engine` import the module and hands it the one AppState and the platform (AppScope).
void prepareEngine(QQmlEngine &engine, AppState *state, Platform *platform);

// The root window's URL (HourwellApp.qml).
inline constexpr const char *kRootQml = "qrc:/Hourwell/HourwellApp.qml";
