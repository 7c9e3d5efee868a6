/*
 * Answers small questions for client screens: dates, labels, link checks and picker contents. The
 * functions are independent and keep no state; each works from its arguments alone.
 */
#include "core/client_rules.h"

#include "core/country.h"
#include "core/units.h"

#include <QUrl>

QDateTime tomorrow(const QDateTime &now)
{
    // Counts from the start of the day, so 00:01 and 23:59 on one date give the same result.
    return addDays(dayOf(now), 1);
}

QString place(const Client &client)
{
    if (client.country.isEmpty())
        return client.currency;
    return countryOf(client.country).name + QStringLiteral(" · ") + client.currency;
}

QString projectCount(int n)
{
    return n == 1 ? QStringLiteral("1 project") : QString::number(n) + QStringLiteral(" projects");
}

QString validLink(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
        return {};
    return QStringLiteral("Paste the full https:// link from Stripe or Razorpay");
}

QStringList offeredCurrencies(const QString &selected)
{
    QStringList out{QStringLiteral("GBP"), QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("INR"),
                    QStringLiteral("AUD"), QStringLiteral("CAD"), QStringLiteral("NZD"), QStringLiteral("SGD"),
                    QStringLiteral("ZAR"), QStringLiteral("AED"), QStringLiteral("CHF"), QStringLiteral("SEK"),
                    QStringLiteral("JPY")};
    // The match is exact: "EUR" leaves the list at thirteen, while "PLN" becomes the fourteenth.
    if (!selected.isEmpty() && !out.contains(selected))
        out.append(selected);
    return out;
}

QList<Client> pickableClients(const QList<Client> &clients, std::optional<qint64> keep)
{
    QList<Client> out;
    out.reserve(clients.size());
    for (const Client &c : clients)
        if (!c.archived || (keep && c.id == *keep))
            out.append(c);
    return out;
}
