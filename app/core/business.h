#pragma once

// The user's own business identity as printed on invoices, assembled on demand from the
// settings. Core cannot see the store, so `of` takes anything with the store's
// `setting(key, fallback)` lookup.

#include "core/country.h"

#include <QList>
#include <QPair>
#include <QString>
#include <concepts>
#include <functional>

struct Business {
    Country country;  // "Other" when no country is set
    QString name;     // trimmed, may be empty
    QString address;  // trimmed, may hold several lines
    QString taxText;  // tax lines joined with "\n"; empty when there are none
    // (label, value) in the country's order; the free-form "biz_bank" text last, with an empty label.
    QList<QPair<QString, QString>> bankLines;

    // Builds the identity from a settings lookup that answers "" for a missing key.
    static Business fromSettings(const std::function<QString(const QString &key)> &setting);

    template <class Store>
        requires requires(const Store &store, const QString &key) {
            { store.setting(key, QString()) } -> std::convertible_to<QString>;
        }
    static Business of(const Store &store)
    {
        return fromSettings([&store](const QString &key) { return QString(store.setting(key, QString())); });
    }
};
