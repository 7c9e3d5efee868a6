// The reference of window_bench.py: a bare Qt Quick window of Hourwell's size whose text changes
// every second, linked with Qt Quick alone. Prints "first-frame-ms N" at its first frame, N
// counted from HW_LAUNCH_NS, and ends there when HW_QUIT_AT_FIRST_FRAME=1.

#include "support/first_frame.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"qml(
import QtQuick
Window {
    id: window
    width: 1280
    height: 820
    title: "Reference"
    color: "#F6F3EE"
    property int seconds: 0
    Text {
        anchors.centerIn: parent
        font.pixelSize: 52
        text: {
            const s = window.seconds
            const two = n => (n < 10 ? "0" : "") + n
            return two(Math.floor(s / 3600)) + ":" + two(Math.floor(s / 60) % 60) + ":" + two(s % 60)
        }
    }
    Timer {
        interval: 1000
        repeat: true
        running: true
        onTriggered: window.seconds++
    }
}
)qml",
                      QUrl());
    auto *window = qobject_cast<QQuickWindow *>(component.create());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    window->setGeometry(10, 10, 1280, 820);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, reportFirstFrame, Qt::SingleShotConnection);
    window->show();
    const int code = app.exec();
    delete window;
    return code;
}
