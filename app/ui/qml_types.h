#pragma once

// Types from other layers that QML names (property types of the view-models and of AppScope).

#include "app_state.h"
#include "services/platform.h"

#include <QtQml/qqml.h>

struct AppStateForeign {
    Q_GADGET
    QML_FOREIGN(AppState)
    QML_NAMED_ELEMENT(AppState)
    QML_UNCREATABLE("The one AppState is made at start-up.")
};

struct PlatformForeign {
    Q_GADGET
    QML_FOREIGN(Platform)
    QML_NAMED_ELEMENT(Platform)
    QML_UNCREATABLE("The platform is made at start-up.")
};
