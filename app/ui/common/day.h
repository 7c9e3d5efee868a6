#pragma once

#include <QDate>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// A calendar day as the views and the date pickers read it: year, month (1..12) and day.
struct Day {
    Q_GADGET
    QML_VALUE_TYPE(day)
    Q_PROPERTY(int year MEMBER year CONSTANT)
    Q_PROPERTY(int month MEMBER month CONSTANT)
    Q_PROPERTY(int day MEMBER day CONSTANT)

public:
    int year = 0;
    int month = 0;
    int day = 0;

    static Day of(const QDate &date) { return {date.year(), date.month(), date.day()}; }
    bool operator==(const Day &) const = default;
};
