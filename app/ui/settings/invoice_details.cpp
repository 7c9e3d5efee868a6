/*
 * Shows and edits one section of the business details over the settings store. load() reads the
 * country first, because it decides the labels, the member state list and the intro text, then
 * builds the section's rows and the values behind them. Edits go the other way: the choose methods
 * and setValue() end in save(), which writes one key and then notifies the app state. Two maps sit
 * between store and view: m_stored is rebuilt by each load, while m_typed keeps the raw text typed
 * on this page and wins over it in valueOf().
 */
#include "ui/settings/invoice_details.h"

#include "core/country.h"
#include "core/currency_choice.h"
#include "core/einvoice.h"
#include "core/einvoice_format.h"
#include "core/einvoice_parties.h"

#include <QLocale>
#include <algorithm>

namespace {

DetailFieldsModel::Row field(const QString &key, const QString &label, int lines = 1, const QString &hint = QString())
{
    return {key, label, lines, hint};
}

// "Not chosen", then the EU's member states by name, or every ISO country for the "Other" row.
QList<OptionsModel::Row> isoRows(bool euOnly)
{
    // The row with the empty code must stay first: load() falls back to index 0, and
    // chooseMemberState() accepts as a country only a position above 0.
    QList<OptionsModel::Row> out{{0, QStringLiteral("Not chosen"), QString()}};
    for (const auto &[code, name] : einvoice::namedIsoCountries(euOnly))
        out.append({0, name, code});
    return out;
}

}  // namespace

InvoiceDetailsModel::InvoiceDetailsModel(AppState *state, const QString &section, QObject *parent)
    : ViewModel(parent)
{
    // The country list and the section are in place before the state is set, so the first load
    // that has a store can look up the country's index and build the right rows.
    m_countries->update(countryOptions());
    setSection(section);
    setState(state);
}

QString InvoiceDetailsModel::section() const
{
    // With no default label, a compiler that checks enum switches can point here when a section is
    // added; Business leaves the switch for the shared return below.
    switch (m_section) {
    case Tax:
        return QStringLiteral("tax");
    case Bank:
        return QStringLiteral("bank");
    case EInvoice:
        return QStringLiteral("einvoice");
    case Business:
        break;
    }
    return QStringLiteral("business");
}

void InvoiceDetailsModel::setSection(const QString &section)
{
    // Unknown names, and the empty default of the constructor, fall through to Business.
    const Details next = section == QLatin1String("tax")        ? Tax
                       : section == QLatin1String("bank")     ? Bank
                       : section == QLatin1String("einvoice") ? EInvoice
                                                              : Business;
    // The row count matters on the first call: m_section already starts as Business, so comparing
    // sections alone would return before any field was built.
    if (next == m_section && m_fields->count() > 0)
        return;
    m_section = next;
    emit sectionChanged();
    refresh();
}

QString InvoiceDetailsModel::title() const
{
    switch (m_section) {
    case Tax:
        return QStringLiteral("Tax IDs");
    case Bank:
        return QStringLiteral("Bank details");
    case EInvoice:
        return QStringLiteral("E-invoice details");
    case Business:
        break;
    }
    return QStringLiteral("Your business");
}

QString InvoiceDetailsModel::intro() const
{
    switch (m_section) {
    case Tax:
        return QStringLiteral("Fields for ") + m_countryName
            + QStringLiteral(". Leave blank what you don\u2019t have; they print under your address.");
    case Bank:
        return QStringLiteral("How clients pay you in ") + m_countryName + QStringLiteral(". Shown in the invoice footer.");
    case EInvoice:
        return QStringLiteral("What XRechnung and Peppol e-invoices need besides your address: its parts on their own "
                              "(read from your address until you change them), a contact, and your electronic "
                              "address. The PDF keeps printing your address as it is.");
    case Business:
        break;
    }
    return QStringLiteral("At the top of every invoice. Your country picks the tax and bank fields.");
}

void InvoiceDetailsModel::load()
{
    if (!state())
        return;
    const Repo &repo = state()->repo();
    const Country &country = countryOf(repo.get(settings::BizCountry));
    m_countryName = country.name;
    m_countryCode = country.code;
    // "XX" is the "Other" row and gets every ISO country; the other countries get the member
    // states, though memberStateChoice() shows the list just for "EU" and "XX".
    m_memberStates->update(isoRows(country.code != QLatin1String("XX")));
    const QString memberState = repo.get(settings::BizCountryIso).trimmed().toUpper();
    // A lookup that finds nothing must not reach the view as a negative index; 0 selects "Not
    // chosen" here. A stored " de " is looked up as "DE".
    m_memberStateIndex = std::max(0, m_memberStates->indexOfCode(memberState));
    m_countryIndex = std::max(0, m_countries->indexOfCode(country.code));
    m_currency = repo.get(settings::DefaultCurrency);
    // currencyIndex() searches m_currencies while the view shows m_currencyOptions, so both are
    // filled from the same list to keep their positions equal.
    m_currencies = currencyChoices(m_currency);
    m_currencyOptions->update(OptionsModel::codes(m_currencies));

    QList<DetailFieldsModel::Row> fields;
    switch (m_section) {
    case Business:
        fields << field(settings::BizName.key(), QStringLiteral("Business or your name"))
               << field(settings::BizAddress.key(), QStringLiteral("Address"), 2);
        break;
    case Tax:
        // The key is made from the label, so countries that use the same label share one stored
        // value, and a change of country leaves values under other labels alone.
        for (const QString &label : country.taxLabels)
            fields << field(settings::BizTax.key(label), label);
        fields << field(settings::BizTaxFree.key(), QStringLiteral("Anything else"), 1,
                        QStringLiteral("e.g. Reverse charge applies"));
        break;
    case Bank:
        for (const QString &label : country.bankLabels)
            fields << field(settings::BizBank.key(label), label);
        fields << field(settings::BizBankFree.key(), QStringLiteral("Other ways to pay"), 1,
                        QStringLiteral("e.g. UPI or PayPal"));
        break;
    case EInvoice:
        fields << field(settings::BizStreet.key(), QStringLiteral("Street and house number"), 2)
               << field(settings::BizPostCode.key(), QStringLiteral("Post code"))
               << field(settings::BizCity.key(), QStringLiteral("City"))
               << field(settings::BizContactName.key(), QStringLiteral("Contact name"))
               << field(settings::BizContactPhone.key(), QStringLiteral("Contact phone"), 1,
                        QStringLiteral("e.g. +49 30 1234567"))
               << field(settings::BizContactEmail.key(), QStringLiteral("Contact e-mail"));
        break;
    }
    m_scheme = repo.get(settings::BizEndpointScheme).trimmed();
    m_schemeOptions->update(OptionsModel::places(einvoice::schemeChoices(QStringLiteral("None (your contact e-mail)"), m_scheme)));
    // Judged on the stored scheme and identifier, not on text in the view, so the message changes
    // with the load that follows a save.
    m_endpointError = m_section == EInvoice
        ? einvoice::endpointProblem(m_scheme, repo.get(settings::BizEndpointId))
        : QString();
    // The stored values are read here, under the refresh's guard, so the view's fields never
    // reach the store themselves.
    m_stored.clear();
    for (const DetailFieldsModel::Row &f : std::as_const(fields))
        m_stored.insert(f.key, repo.setting(f.key));
    if (m_section == EInvoice) {
        // The identifier has its own field, under the scheme choice.
        m_stored.insert(settings::BizEndpointId.key(), repo.get(settings::BizEndpointId));
        // Until they are given, the parts are what e-invoices read from the address, shown as such.
        const QString street = settings::BizStreet.key(), postCode = settings::BizPostCode.key(),
                      city = settings::BizCity.key();
        // One given part is enough to stop the fallback: with only the city stored, street and
        // post code show as empty instead of being read from the address. The split parts go into
        // m_stored only; nothing is written to the store until the user edits a field.
        if (m_stored.value(street).isEmpty() && m_stored.value(postCode).isEmpty() && m_stored.value(city).isEmpty()) {
            const einvoice::AddressParts parts = einvoice::splitAddress(repo.get(settings::BizAddress));
            m_stored.insert(street, parts.street.join(u'\n'));
            m_stored.insert(postCode, parts.postCode);
            m_stored.insert(city, parts.city);
        }
    }
    // The rows change only after m_stored is complete, since a field that appears with the update
    // may ask valueOf() for its text straight away.
    m_fields->update(fields);
    emit changed();
}

QString InvoiceDetailsModel::valueOf(const QString &key) const
{
    // Typed text wins even when it is empty, so a cleared field is not refilled from m_stored.
    // After typing "Acme " the store holds "Acme", but the field keeps its trailing space and the
    // next word can follow. Entries stay for the model's lifetime, so a later change of the same
    // key elsewhere does not replace them.
    if (const auto it = m_typed.constFind(key); it != m_typed.constEnd())
        return *it;
    return m_stored.value(key);
}

void InvoiceDetailsModel::save(const QString &key, const QString &value)
{
    if (!state())
        return;
    // Listeners are notified only after a successful write, so what they reread is the new value;
    // a failed one leaves them as they were.
    if (state()->attempt(QStringLiteral("Not saved."), [&] { state()->repo().setSetting(key, value); }))
        state()->notify();
}

void InvoiceDetailsModel::setValue(const QString &key, const QString &text)
{
    // Recorded before saving, because the notification in save() can lead the view back to
    // valueOf(), which must already find the untrimmed text.
    m_typed.insert(key, text);
    save(key, text.trimmed());
}

void InvoiceDetailsModel::chooseCountry(const QString &code)
{
    // Stores the code of the row countryOf() returns, not the argument as given.
    save(settings::BizCountry.key(), countryOf(code).code);
}

void InvoiceDetailsModel::chooseCurrency(const QString &code)
{
    if (!code.isEmpty())
        save(settings::DefaultCurrency.key(), code);
}

void InvoiceDetailsModel::chooseMemberState(const QString &code)
{
    const QString iso = code.trimmed().toUpper();
    // An empty code is let through to clear the choice. Otherwise the position must be above 0,
    // which rules out codes missing from the current list: "US" is refused while the list holds
    // only member states.
    if (iso.isEmpty() || m_memberStates->indexOfCode(iso) > 0)
        save(settings::BizCountryIso.key(), iso);
}

int InvoiceDetailsModel::schemeIndex() const
{
    return einvoice::schemeChoiceIndex(m_scheme);
}

void InvoiceDetailsModel::chooseScheme(int index)
{
    // An index without a scheme gives no value and saves nothing. An empty code is still a value,
    // so "None" can be stored over an earlier scheme.
    if (const std::optional<QString> code = einvoice::schemeAtChoice(index))
        save(settings::BizEndpointScheme.key(), *code);
}
