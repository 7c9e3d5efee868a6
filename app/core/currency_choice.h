#pragma once

// The currencies the forms offer for a client or for the user's own business.

#include <QString>
#include <QStringList>

// The offered currencies in the order of every currency drop-down.
const QStringList &offeredCurrencies();
// The offered currencies, with `current` appended when it is not among them (a currency brought
// in by an import stays choosable).
QStringList currencyChoices(const QString &current);
