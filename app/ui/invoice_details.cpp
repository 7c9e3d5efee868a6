/*
 * Supplies the settings form for the sender's details on invoices, one section at a time:
 * business, tax or bank. The stored country decides which tax and bank fields load builds, and
 * load copies their stored values into m_stored. Edits go the other way: setValue keeps the raw
 * text in m_typed and writes a trimmed copy through save. valueOf prefers the typed text, so what
 * a user enters outlives a reload.
 */
#include "ui/invoice_details.h"

#include "core/country.h"
#include "core/currency_choice.h"
#include "core/einvoice.h"
#include "core/einvoice_parties.h"

#include <QLocale>
#include <algorithm>

namespace {

// Describes one text field for the view. The key is also the name of the setting it edits; the
// value is left out, so typing does not make the field list differ.
QVariantMap field(const QString &key, const QString &label, int lines = 1, const QString &hint = QString())
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("label"), label}, {QStringLiteral("lines"), lines},
            {QStringLiteral("hint"), hint}};
}

}  // namespace

InvoiceDetailsModel::InvoiceDetailsModel(AppState *state, const QString &section, QObject *parent)
    : ViewModel(parent)
{
    // The section is set first, while there is no state and load returns at once. The fields are
    // then built for the right section when the state arrives.
    setSection(section);
    setState(state);
}

QString InvoiceDetailsModel::section() const
{
    switch (m_section) {
    case Tax:
        return QStringLiteral("tax");
    case Bank:
        return QStringLiteral("bank");
    case Business:
        break;
    }
    return QStringLiteral("business");
}

void InvoiceDetailsModel::setSection(const QString &section)
{
    // Names other than "tax" and "bank" select the business section.
    const Details next = section == QLatin1String("tax") ? Tax : section == QLatin1String("bank") ? Bank : Business;
    // An empty field list means nothing has been loaded yet, so the same section is let through to
    // refresh.
    if (next == m_section && !m_fields.isEmpty())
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
    case Business:
        break;
    }
    return QStringLiteral("At the top of every invoice. Your country picks the tax and bank fields.");
}

QVariantList InvoiceDetailsModel::countries() const
{
    QVariantList out;
    for (const Country &c : ::countries())
        out << QVariantMap{{QStringLiteral("code"), c.code}, {QStringLiteral("name"), c.name}};
    return out;
}

void InvoiceDetailsModel::load()
{
    if (!state())
        return;
    const Repo &repo = state()->repo();
    // The code is looked up in the country table, and the entry found is used from here on instead
    // of the raw setting.
    const Country &country = countryOf(repo.setting(QStringLiteral("biz_country")));
    m_countryName = country.name;
    m_countryCode = country.code;
    const QString memberState = repo.setting(QLatin1String(EInvoiceKeys::CountryIso)).trimmed().toUpper();
    m_memberStateIndex = 0;
    const QVariantList states = memberStates();
    // Entry 0 is "Not chosen", so the search starts at 1 and an empty or unknown code leaves the
    // index at 0.
    for (qsizetype i = 1; i < states.size(); ++i)
        if (states[i].toMap().value(QStringLiteral("code")).toString() == memberState)
            m_memberStateIndex = int(i);
    m_countryIndex = 0;
    for (qsizetype i = 0; i < ::countries().size(); ++i)
        if (::countries()[i].code == country.code)
            m_countryIndex = int(i);
    m_currency = repo.setting(QStringLiteral("default_currency"), QStringLiteral("GBP"));
    // The current currency is passed in along with the request for choices, so the list is made
    // again whenever the setting is read.
    m_currencies = currencyChoices(m_currency);

    QVariantList fields;
    switch (m_section) {
    case Business:
        fields << field(QStringLiteral("biz_name"), QStringLiteral("Business or your name"))
               << field(QStringLiteral("biz_address"), QStringLiteral("Address"), 2);
        break;
    case Tax:
        for (const QString &label : country.taxLabels)
            fields << field(QStringLiteral("biz_tax:") + label, label);
        fields << field(QStringLiteral("biz_tax_id"), QStringLiteral("Anything else"), 1,
                        QStringLiteral("e.g. Reverse charge applies"));
        break;
    case Bank:
        for (const QString &label : country.bankLabels)
            fields << field(QStringLiteral("biz_bank:") + label, label);
        fields << field(QStringLiteral("biz_bank"), QStringLiteral("Other ways to pay"), 1,
                        QStringLiteral("e.g. UPI or PayPal"));
        break;
    }
    // The stored values are read here, under the refresh's guard, so the view's fields never
    // reach the store themselves.
    m_stored.clear();
    for (const QVariant &f : std::as_const(fields)) {
        const QString key = f.toMap().value(QStringLiteral("key")).toString();
        m_stored.insert(key, repo.setting(key));
    }
    // The view recreates its text fields when the list changes: only when the labels did.
    if (fields != m_fields) {
        m_fields = fields;
        emit fieldsChanged();
    }
    emit changed();
}

QString InvoiceDetailsModel::valueOf(const QString &key) const
{
    // A key that was typed and then emptied is still found here and gives the empty text, not the
    // stored one.
    if (const auto it = m_typed.constFind(key); it != m_typed.constEnd())
        return *it;
    return m_stored.value(key);
}

void InvoiceDetailsModel::save(const QString &key, const QString &value)
{
    if (!state())
        return;
    // Listeners are told only after the write went through.
    if (state()->attempt(QStringLiteral("Not saved."), [&] { state()->repo().setSetting(key, value); }))
        state()->notify();
}

void InvoiceDetailsModel::setValue(const QString &key, const QString &text)
{
    // The untrimmed text is remembered before saving, because a reload set off by the save may ask
    // for it. Typing "Acme " on the way to "Acme Ltd" stores "Acme" but keeps the space in the
    // field.
    m_typed.insert(key, text);
    save(key, text.trimmed());
}

void InvoiceDetailsModel::chooseCountry(const QString &code)
{
    // Stores the code of the entry found in the table, not the text passed in.
    save(QStringLiteral("biz_country"), countryOf(code).code);
}

void InvoiceDetailsModel::chooseCurrency(const QString &code)
{
    if (!code.isEmpty())
        save(QStringLiteral("default_currency"), code);
}

QVariantList InvoiceDetailsModel::memberStates() const
{
    // Built on the first call and shared by all later ones. The codes are filtered through the
    // same membership test that chooseMemberState applies, so an offered code is one it accepts.
    static const QVariantList states = [] {
        QList<QPair<QString, QString>> named;
        for (const QString &code : QStringLiteral("AT BE BG CY CZ DE DK EE ES FI FR GR HR HU IE IT LT LU LV MT NL PL PT RO SE SI SK")
                                       .split(u' ')) {
            if (einvoice::isEuMember(code))
                named.append({QLocale::territoryToString(QLocale::codeToTerritory(code)), code});
        }
        // Pairs compare by their first part, so the list runs by territory name, not by code. "Not
        // chosen" is put in front afterwards to stay at index 0.
        std::sort(named.begin(), named.end());
        QVariantList out{QVariantMap{{QStringLiteral("code"), QString()}, {QStringLiteral("name"), QStringLiteral("Not chosen")}}};
        for (const auto &[name, code] : named)
            out.append(QVariantMap{{QStringLiteral("code"), code}, {QStringLiteral("name"), name}});
        return out;
    }();
    return states;
}

void InvoiceDetailsModel::chooseMemberState(const QString &code)
{
    const QString iso = code.trimmed().toUpper();
    // An empty code is written too, which clears the choice; a code outside the EU is ignored.
    if (iso.isEmpty() || einvoice::isEuMember(iso))
        save(QLatin1String(EInvoiceKeys::CountryIso), iso);
}
