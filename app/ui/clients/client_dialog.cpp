/*
 * Holds the state of the client form between opening and saving: edits go into plain members, and
 * nothing reaches the store until save() or toggleArchived(). open() copies a stored client into
 * those members, applyDefaults() fills gaps from the settings, and the choose methods change one
 * choice by its row in an option list. The index methods derive the selected row from the members
 * on each call. The changed() signal ties this together: syncOptions() rebuilds the option lists
 * that depend on the members, and is connected first so that views read indexes against current
 * lists.
 */
#include "ui/clients/client_dialog.h"

#include "core/client_rules.h"
#include "core/country.h"
#include "core/einvoice_parties.h"
#include "documents/invoice_document.h"

ClientDialogModel::ClientDialogModel(AppState *state, QObject *parent)
    : ViewModel(parent),
      m_taxFields(new TaxFieldsModel(this))
{
    QList<OptionsModel::Row> countries;
    for (const Country &k : ::countries())
        countries.append({0, k.name, k.code});
    m_countryOptions->update(countries);
    QList<OptionsModel::Row> formats;
    for (const einvoice::FormatInfo &f : einvoice::formats())
        formats.append({0, QLatin1String(f.name), QLatin1String(f.code)});
    m_formatOptions->update(formats);
    // Connected first, so the options are current before any view reads the indexes.
    connect(this, &ClientDialogModel::changed, this, &ClientDialogModel::syncOptions);
    // Nothing has emitted changed() yet, so the lists that depend on the members get their first
    // rows from a direct call.
    syncOptions();
    setState(state);
}

void ClientDialogModel::syncOptions()
{
    m_currencyOptions->update(OptionsModel::codes(m_currencies));
    // "Not chosen" takes row 0, so every country sits one row below its place in isoOptions();
    // isoIndex() and chooseIso() both allow for that shift.
    QList<OptionsModel::Row> iso{{0, QStringLiteral("Not chosen"), QString()}};
    for (const auto &[code, name] : isoOptions())
        iso.append({0, name, code});
    m_isoOptions->update(iso);
    m_schemeOptions->update(OptionsModel::places(einvoice::schemeChoices(QStringLiteral("None"), m_scheme)));
}

// A negative id opens the form for a new client and skips the read. The read comes before any
// member is assigned, so when it fails the form stays as it was.
void ClientDialogModel::open(qint64 clientId)
{
    if (!state())
        return;
    std::optional<Client> found;
    if (clientId >= 0
        && !act(QStringLiteral("Couldn\u2019t open the client."), [&] { found = state()->repo().client(clientId); }))
        return;
    m_opened = true;
    m_clientId = clientId;
    if (m_clientId >= 0) {
        if (found) {
            const Client &c = *found;
            m_name = c.name;
            m_address = c.address;
            m_payLink = c.payLink;
            m_currency = c.currency;
            m_country = c.country;
            m_taxValues = c.taxInfo;
            m_countryIso = c.countryIso;
            m_archived = c.archived;
            // A stored currency counts as picked, otherwise applyDefaults() would replace it with
            // the default one.
            m_currencyPicked = true;
            m_formatCode = c.eInvoiceFormat;
            m_street = c.street;
            m_postCode = c.postCode;
            m_city = c.city;
            m_scheme = c.endpointScheme;
            m_endpointId = c.endpointId;
            m_buyerReference = c.buyerReference;
        }
    }
    // Must come first: it may set the currency and the country, which the next two calls read.
    applyDefaults();
    m_currencies = offeredCurrencies(m_currency);
    rebuildTaxFields();
    emit changed();
}

// Brings an open form up to date without losing edits. The currency list is rebuilt only when it
// lacks the current currency, so otherwise its rows keep their places.
void ClientDialogModel::load()
{
    if (!m_opened)
        return;
    applyDefaults();
    if (!m_currencies.contains(m_currency))
        m_currencies = offeredCurrencies(m_currency);
    rebuildTaxFields();
    emit changed();
}

// A new client starts in the default currency, and any client without a country in the
// business's own; both are read again when the settings change while the dialog is open.
void ClientDialogModel::applyDefaults()
{
    const Repo &repo = state()->repo();
    if (!m_currencyPicked)
        m_currency = repo.get(settings::DefaultCurrency);
    if (m_country.isEmpty())
        m_country = repo.get(settings::BizCountry, QStringLiteral("XX"));
    // Asked with a blank client, so the answer does not depend on the one being edited. format()
    // passes it to formatOf() beside the client's own code, and prefillAddressParts() needs it
    // set, since detailsShown() goes through format().
    Client probe;
    m_defaultFormat = clientFormat(repo, probe);
    prefillAddressParts();
}

EInvoiceFormat ClientDialogModel::format() const
{
    return einvoice::formatOf(m_formatCode, m_defaultFormat);
}

// Matches on the resolved format and not on m_formatCode, so a format that comes from the default
// is found too. Without a match it gives row 0.
int ClientDialogModel::formatIndex() const
{
    const auto &all = einvoice::formats();
    for (int i = 0; i < all.size(); ++i)
        if (all[i].format == format())
            return i;
    return 0;
}

bool ClientDialogModel::detailsShown() const
{
    return einvoice::isXmlFile(format());
}

// Choosing the row already shown does nothing, so a client that merely follows the default is not
// given a format code of its own by that.
void ClientDialogModel::chooseFormat(int index)
{
    const auto &all = einvoice::formats();
    if (index < 0 || index >= all.size() || all[index].format == format())
        return;
    m_formatCode = QLatin1String(all[index].code);
    prefillAddressParts();
    emit changed();
}

// Splits the free-text address only while street, post code and city are all blank. A single
// filled part, say just a city, stops it, so typed parts are never mixed with guessed ones.
void ClientDialogModel::prefillAddressParts()
{
    if (!detailsShown() || !m_street.trimmed().isEmpty() || !m_postCode.trimmed().isEmpty()
        || !m_city.trimmed().isEmpty())
        return;
    const einvoice::AddressParts parts = einvoice::splitAddress(m_address);
    m_street = parts.street.join(u'\n');
    m_postCode = parts.postCode;
    m_city = parts.city;
}

int ClientDialogModel::schemeIndex() const
{
    return einvoice::schemeChoiceIndex(m_scheme);
}

void ClientDialogModel::chooseScheme(int index)
{
    if (const std::optional<QString> code = einvoice::schemeAtChoice(index))
        m_scheme = *code;
    // Sent even when the row gave no code and m_scheme stayed, so a view reads schemeIndex() again
    // and returns to the scheme in force.
    emit changed();
}

QString ClientDialogModel::referenceLabel() const
{
    return einvoice::isXRechnung(format()) ? QStringLiteral("Leitweg-ID or buyer reference")
                                           : QStringLiteral("Buyer reference (PO number, cost centre)");
}

// The labels come from the country, the texts from m_taxValues, which also keeps values typed
// under other countries' labels. Switching away and back therefore shows them again.
void ClientDialogModel::rebuildTaxFields()
{
    QList<TaxFieldsModel::Row> rows;
    for (const QString &label : countryOf(m_country).taxLabels)
        rows.append({label, label + QStringLiteral(" (optional)"), m_taxValues.value(label)});
    m_taxFields->update(rows);
}

// This setter and the two after it keep the text as typed and emit nothing; save() trims it.
void ClientDialogModel::setName(const QString &v)
{
    m_name = v;
}

void ClientDialogModel::setAddress(const QString &v)
{
    m_address = v;
}

void ClientDialogModel::setPayLink(const QString &v)
{
    m_payLink = v;
}

// Looks for the entry countryOf() resolves to, not for m_country itself, so the selected row
// agrees with the tax labels shown. Gives -1 when the table lacks it.
int ClientDialogModel::countryIndex() const
{
    const QList<Country> &table = ::countries();
    const QString shown = countryOf(m_country).code;
    for (int i = 0; i < table.size(); ++i)
        if (table[i].code == shown)
            return i;
    return -1;
}

void ClientDialogModel::chooseCurrency(int index)
{
    if (index < 0 || index >= m_currencies.size())
        return;
    m_currency = m_currencies[index];
    m_currencyPicked = true;
    emit changed();
}

// m_countryIso is left alone. A country picked under "XX" that is no member state is not found
// once "EU" is chosen, so isoIndex() gives 0 and save() writes none.
void ClientDialogModel::chooseCountry(int index)
{
    const QList<Country> &table = ::countries();
    if (index < 0 || index >= table.size())
        return;
    m_country = table[index].code;
    rebuildTaxFields();
    emit changed();
}

void ClientDialogModel::setTaxValue(const QString &key, const QString &value)
{
    // Read before the insert, to compare with the state after it. For "EU", the first character of
    // a VAT ID ends the choice and emits changed(); the second alters nothing there and emits
    // nothing.
    const bool asked = isoChoice();
    m_taxValues.insert(key, value);
    if (isoChoice() != asked)
        emit changed();
}

bool ClientDialogModel::isoChoice() const
{
    if (m_country == QLatin1String("XX"))
        return true;
    // A VAT ID's prefix names the member state; a consumer has none.
    return m_country == QLatin1String("EU") && m_taxValues.value(QStringLiteral("VAT ID")).trimmed().isEmpty();
}

QString ClientDialogModel::isoLabel() const
{
    return m_country == QLatin1String("EU") ? QStringLiteral("Member state (for e-invoices)")
                                            : QStringLiteral("Country (for e-invoices)");
}

// Empty when no choice is needed, which makes isoIndex() 0 and so keeps save() from writing a
// country. Both full lists are built once and reused.
QList<QPair<QString, QString>> ClientDialogModel::isoOptions() const
{
    if (!isoChoice())
        return {};
    static const auto all = einvoice::namedIsoCountries(false);
    static const auto eu = einvoice::namedIsoCountries(true);
    return m_country == QLatin1String("EU") ? eu : all;
}

int ClientDialogModel::isoIndex() const
{
    const auto options = isoOptions();
    for (int i = 0; i < options.size(); ++i)
        if (options[i].first == m_countryIso)
            return i + 1;
    return 0;
}

void ClientDialogModel::chooseIso(int index)
{
    const auto options = isoOptions();
    // The upper bound is inclusive because of row 0: with 3 options, rows 0 to 3 are valid and row
    // 3 is options[2].
    if (index < 0 || index > options.size())
        return;
    m_countryIso = index == 0 ? QString() : options[index - 1].first;
    emit changed();
}

// All three checks run before the return, so their errors appear together, and changed() goes out
// on success too, which clears errors from an earlier try.
bool ClientDialogModel::save()
{
    if (!state())
        return false;
    m_nameError = m_name.trimmed().isEmpty() ? QStringLiteral("Required") : QString();
    m_linkError = validLink(m_payLink.trimmed());
    m_endpointError = einvoice::endpointProblem(m_scheme, m_endpointId);
    emit changed();
    if (!m_nameError.isEmpty() || !m_linkError.isEmpty() || !m_endpointError.isEmpty())
        return false;

    // Only the current country's labels are written: values typed under another country's
    // labels were a detour and are dropped.
    QMap<QString, QString> tax;
    for (const QString &label : countryOf(m_country).taxLabels)
        tax.insert(label, m_taxValues.value(label).trimmed());
    Client c;
    c.id = m_clientId;
    c.name = m_name.trimmed();
    c.currency = m_currency;
    c.address = m_address.trimmed();
    c.payLink = m_payLink.trimmed();
    c.country = m_country;
    c.taxInfo = tax;
    // Only where it was asked for, and only a country the list offers (a member state for "EU").
    c.countryIso = isoIndex() > 0 ? countryIso() : QString();
    c.eInvoiceFormat = m_formatCode;
    c.street = m_street.trimmed();
    c.postCode = m_postCode.trimmed();
    c.city = m_city.trimmed();
    c.endpointScheme = m_scheme;
    c.endpointId = m_endpointId.trimmed();
    c.buyerReference = m_buyerReference.trimmed();
    AppState *app = state();
    return app->attempt(QStringLiteral("The client wasn’t saved."), [&] {
        if (isNew())
            app->repo().addClient(c);
        else
            app->repo().updateClient(c);
        // Reached only when the write did not throw, so others are not told of a change that
        // failed.
        app->notify();
    });
}

// A new client has no stored row to archive. m_archived flips only after the write succeeded, so a
// failed attempt leaves the form showing the stored state.
bool ClientDialogModel::toggleArchived()
{
    if (!state() || isNew())
        return false;
    AppState *app = state();
    const bool archive = !m_archived;
    const bool done = app->attempt(archive ? QStringLiteral("The client wasn’t archived.")
                                           : QStringLiteral("The client wasn’t restored."),
                                   [&] {
                                       app->repo().setClientArchived(m_clientId, archive);
                                       app->notify();
                                   });
    if (done) {
        m_archived = archive;
        app->toast(archive ? m_name.trimmed() + QStringLiteral(" archived: its time and invoices stay.")
                           : m_name.trimmed() + QStringLiteral(" restored."));
        emit changed();
    }
    return done;
}
