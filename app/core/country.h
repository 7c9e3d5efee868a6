#pragma once

// Placeholder until the country table lands: the declarations other code builds against.
#include <QMap>
#include <QString>
#include <QStringList>

struct Country {
    QString code;
    QString name;
    QStringList taxLabels;
    QStringList bankLabels;
};

const Country &countryOf(const QString &code);
QStringList filledLines(const QStringList &labels, const QMap<QString, QString> &values);
