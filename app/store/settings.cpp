// The settings table's rows: typed reads and writes, the business identity.

#include "store/repo.h"

#include "store/sqlite.h"

namespace {

// Keeps apart two cases that setting() merges: no row gives nullopt, while a row holding an empty
// text gives an empty QString. The Text reads below rely on this to use their fallback only when
// the row is missing.
std::optional<QString> row(sqlite3 *db, const QString &key)
{
    Stmt q(db, "SELECT value FROM settings WHERE key = ?1");
    q.bind(1, key);
    if (!q.step())
        return std::nullopt;
    return q.text(0);
}

} // namespace

QString Repo::setting(const QString &key) const
{
    return row(m_db, key).value_or(QString());
}

void Repo::setSetting(const QString &key, const QString &value)
{
    // Insert and update are one statement, so nothing has to be read first to learn whether the
    // key exists; `excluded.value` is the text bound to ?2.
    Stmt q(m_db, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    q.bind(1, key).bind(2, value).exec();
}

QString Repo::get(const settings::Text &key) const
{
    // A stored empty text wins over the fallback: with DefaultCurrency saved as '' this gives '',
    // and "GBP" only when there is no row.
    return row(m_db, key.key()).value_or(QLatin1String(key.fallback));
}

QString Repo::get(const settings::Text &key, const QString &fallback) const
{
    return row(m_db, key.key()).value_or(fallback);
}

std::optional<qint64> Repo::stored(const settings::Int &key) const
{
    const std::optional<QString> value = row(m_db, key.key());
    if (!value)
        return std::nullopt;
    bool ok = false;
    // The whole trimmed text must parse: " 14 " gives 14, while "14 days" or an empty text gives
    // nullopt, so get() falls back as it does for a missing row.
    const qint64 n = value->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

qint64 Repo::get(const settings::Int &key) const
{
    return stored(key).value_or(key.fallback);
}

std::optional<bool> Repo::stored(const settings::Flag &key) const
{
    const std::optional<QString> value = row(m_db, key.key());
    if (!value)
        return std::nullopt;
    const QString v = value->trimmed();
    if (v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("0"))
        return false;
    // Other texts, such as "true" or an empty one, count as no stored answer, so get() uses the
    // fallback.
    return std::nullopt;
}

bool Repo::get(const settings::Flag &key) const
{
    return stored(key).value_or(key.fallback);
}

QString Repo::get(const settings::Labelled &key, const QString &label) const
{
    return setting(key.key(label));
}

void Repo::set(const settings::Text &key, const QString &value)
{
    setSetting(key.key(), value);
}

void Repo::set(const settings::Int &key, qint64 value)
{
    setSetting(key.key(), QString::number(value));
}

void Repo::set(const settings::Flag &key, bool value)
{
    setSetting(key.key(), value ? QStringLiteral("1") : QStringLiteral("0"));
}

void Repo::set(const settings::Labelled &key, const QString &label, const QString &value)
{
    setSetting(key.key(label), value);
}

void Repo::saveBusiness(const QString &name, const QString &country, const QString &currency)
{
    // The three rows change together: when a set() throws, `tx` is destroyed uncommitted and rolls
    // back those already written.
    Transaction tx(m_db);
    set(settings::BizName, name);
    set(settings::BizCountry, country);
    set(settings::DefaultCurrency, currency);
    tx.commit();
}

SellerIdentity Repo::seller() const
{
    return settings::sellerFrom([this](const QString &key) { return setting(key); });
}

SellerIdentity settings::sellerFrom(const std::function<QString(const QString &key)> &setting)
{
    SellerIdentity s;
    // Comes first because the loops below walk this country's tax and bank labels.
    s.country = countryOf(setting(BizCountry.key()));
    // Upper-cased as well as trimmed, so " de " becomes "DE".
    s.countryIso = setting(BizCountryIso.key()).trimmed().toUpper();
    s.name = setting(BizName.key()).trimmed();
    s.address = setting(BizAddress.key()).trimmed();
    // Only the current country's labels are read; values under another country's labels stay
    // stored and come back when the country is switched back.
    for (const QString &label : s.country.taxLabels)
        s.tax.insert(label, setting(BizTax.key(label)).trimmed());
    s.freeTax = setting(BizTaxFree.key()).trimmed();
    // As with the tax labels, a label without a stored row is still inserted, with an empty text.
    for (const QString &label : s.country.bankLabels)
        s.bank.insert(label, setting(BizBank.key(label)).trimmed());
    s.freeBank = setting(BizBankFree.key()).trimmed();
    s.street = setting(BizStreet.key()).trimmed();
    s.postCode = setting(BizPostCode.key()).trimmed();
    s.city = setting(BizCity.key()).trimmed();
    s.contactName = setting(BizContactName.key()).trimmed();
    s.contactPhone = setting(BizContactPhone.key()).trimmed();
    s.contactEmail = setting(BizContactEmail.key()).trimmed();
    s.endpointScheme = setting(BizEndpointScheme.key()).trimmed();
    s.endpointId = setting(BizEndpointId.key()).trimmed();
    return s;
}
