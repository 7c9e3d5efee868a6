#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The numbers on the time picker's wheels, two digits each, as a clock shows them.
class TimeWheel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "00", "01", … up to `count` - 1 ("23" for the hours, "59" for the minutes).
    Q_INVOKABLE static QStringList labels(int count);
};
