#pragma once

// Small rules of the clients screens: where a client is, and the end of the unbilled period.

#include "core/records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The local midnight that starts the calendar day after `now`.
QDateTime tomorrow(const QDateTime &now);

// "India · INR", or the currency alone for a client without a country.
QString place(const Client &client);

// "1 project", "0 projects", "7 projects".
QString projectCount(int n);

// The message under a payment-link field, or empty when the link is usable: empty, or an https
// address with a host.
QString validLink(const QString &text);

// The invoice currencies offered, in order, with `selected` appended when it is not among them
// (a currency that came from an import stays shown and kept).
QStringList offeredCurrencies(const QString &selected);

// The clients a client picker offers: those not archived, plus `keep` (the client an invoice or
// a card's "Invoice" is already about) whatever its state.
QList<Client> pickableClients(const QList<Client> &clients, std::optional<qint64> keep = std::nullopt);
