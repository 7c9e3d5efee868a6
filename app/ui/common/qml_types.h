#pragma once

// Types from other layers that QML names. The one AppState and the platform are singletons of
// the module (`AppState.toast(...)`, `Platform.dark`), handed over by start-up: prepareEngine()
// sets the instances before the engine loads anything, and each engine is bound to them when it
// is prepared. AppScope.state and AppScope.platform are the same objects.

#include "app_state.h"
#include "services/platform.h"

#include <QJSEngine>
#include <QPointer>
#include <QtQml/qqml.h>

struct AppStateForeign {
    Q_GADGET
    QML_FOREIGN(AppState)
    QML_NAMED_ELEMENT(AppState)
    QML_SINGLETON

public:
    static inline QPointer<AppState> s_instance;
    static AppState *create(QQmlEngine *, QJSEngine *)
    {
        if (s_instance)
            QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
        return s_instance;
    }
};

struct PlatformForeign {
    Q_GADGET
    QML_FOREIGN(Platform)
    QML_NAMED_ELEMENT(Platform)
    QML_SINGLETON

public:
    static inline QPointer<Platform> s_instance;
    static Platform *create(QQmlEngine *, QJSEngine *)
    {
        if (s_instance)
            QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
        return s_instance;
    }
};
