#pragma once

// The supported countries with the labels of their tax-ID and bank-detail fields. The labels
// double as storage keys (client tax values, "biz_tax:"/"biz_bank:" settings), so a label is
// never reworded without migrating what is stored under it.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct Country {
    QString code;  // two letters; "EU" and "XX" are ours, not ISO
    QString name;
    QStringList taxLabels;
    QStringList bankLabels;
};

// Every country in the order of the country choice lists; "XX" (Other) last.
const QList<Country> &countries();
// The row of `code` (case-sensitive); any other code, the empty one included, gives "XX".
const Country &countryOf(const QString &code);
// "Label: value" for each label whose value (trimmed) is not empty, in the order of `labels`.
QStringList filledLines(const QStringList &labels, const QMap<QString, QString> &values);
