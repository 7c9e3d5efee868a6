#pragma once

#include "ui/settings/country_options.h"
#include "ui/settings/detail_fields.h"
#include "ui/common/view_model.h"

#include <QHash>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One section of the business details page: "business" (name, address, country, currency of new
// clients), "tax" (the country's tax IDs) or "bank" (its bank fields). Every field is saved,
// trimmed, as the user types; the fields follow the country, and values typed under another
// country's labels stay stored.
class InvoiceDetailsModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString section READ section WRITE setSection NOTIFY sectionChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString intro READ intro NOTIFY changed)
    // The section's text fields in order; a field that stays keeps its row.
    Q_PROPERTY(DetailFieldsModel *fields READ fields CONSTANT)
    Q_PROPERTY(bool businessChoices READ businessChoices NOTIFY changed)
    Q_PROPERTY(OptionsModel *countries READ countries CONSTANT)
    Q_PROPERTY(int countryIndex READ countryIndex NOTIFY changed)
    Q_PROPERTY(OptionsModel *currencies READ currencies CONSTANT)
    Q_PROPERTY(int currencyIndex READ currencyIndex NOTIFY changed)
    // The business section of a country row that stands for the whole EU: which member state,
    // which e-invoices must name. "" (not chosen) first, then by name.
    Q_PROPERTY(bool memberStateChoice READ memberStateChoice NOTIFY changed)
    Q_PROPERTY(OptionsModel *memberStates READ memberStates CONSTANT)
    Q_PROPERTY(int memberStateIndex READ memberStateIndex NOTIFY changed)
    Q_PROPERTY(QString memberStateLabel READ memberStateLabel NOTIFY changed)
    // The "einvoice" section (what XRechnung and Peppol ask besides): the scheme of the business's
    // electronic address, and what is wrong with the address as stored ("" when nothing).
    Q_PROPERTY(bool schemeChoice READ schemeChoice NOTIFY changed)
    Q_PROPERTY(OptionsModel *schemes READ schemes CONSTANT)
    Q_PROPERTY(int schemeIndex READ schemeIndex NOTIFY changed)
    Q_PROPERTY(QString endpointError READ endpointError NOTIFY changed)
    // The key of the identifier's field, for valueOf and setValue.
    Q_PROPERTY(QString endpointKey READ endpointKey CONSTANT)

public:
    enum Details { Business, Tax, Bank, EInvoice };
    Q_ENUM(Details)

    explicit InvoiceDetailsModel(AppState *state = nullptr, const QString &section = QString(),
                                 QObject *parent = nullptr);

    QString section() const;
    void setSection(const QString &section);
    QString title() const;
    QString intro() const;
    DetailFieldsModel *fields() const { return m_fields; }
    bool businessChoices() const { return m_section == Business; }
    OptionsModel *countries() const { return m_countries; }
    int countryIndex() const { return m_countryIndex; }
    OptionsModel *currencies() const { return m_currencyOptions; }
    int currencyIndex() const { return int(m_currencies.indexOf(m_currency)); }
    // The ISO country e-invoices need where the country table has no row of it: a member state
    // for the "EU" row, any country for "Other".
    bool memberStateChoice() const
    {
        return m_section == Business && (m_countryCode == QLatin1String("EU") || m_countryCode == QLatin1String("XX"));
    }
    QString memberStateLabel() const
    {
        return m_countryCode == QLatin1String("XX") ? QStringLiteral("Country (for e-invoices)")
                                                    : QStringLiteral("Member state (for e-invoices)");
    }
    OptionsModel *memberStates() const { return m_memberStates; }
    int memberStateIndex() const { return m_memberStateIndex; }

    bool schemeChoice() const { return m_section == EInvoice; }
    OptionsModel *schemes() const { return m_schemeOptions; }
    int schemeIndex() const;
    QString endpointError() const { return m_endpointError; }

    void load() override;

    // The text a field starts with: what was typed on this page (untrimmed), else the stored value.
    Q_INVOKABLE QString valueOf(const QString &key) const;
    static QString endpointKey() { return settings::BizEndpointId.key(); }
    // Saves the trimmed text under `key` at once.
    Q_INVOKABLE void setValue(const QString &key, const QString &text);
    Q_INVOKABLE void chooseCountry(const QString &code);
    Q_INVOKABLE void chooseCurrency(const QString &code);
    // Saves a member state's ISO code, or "" for none.
    Q_INVOKABLE void chooseMemberState(const QString &code);
    // Saves the electronic address's scheme: 0 = none, then einvoice::schemes() in order.
    Q_INVOKABLE void chooseScheme(int index);

signals:
    void changed();
    void sectionChanged();

private:
    void save(const QString &key, const QString &value);

    Details m_section = Business;
    QString m_countryName;
    QString m_countryCode;
    int m_memberStateIndex = 0;
    int m_countryIndex = 0;
    QString m_currency;
    QStringList m_currencies;
    OptionsModel *m_currencyOptions = new OptionsModel(this);
    OptionsModel *m_schemeOptions = new OptionsModel(this);
    DetailFieldsModel *m_fields = new DetailFieldsModel(this);
    OptionsModel *m_countries = new OptionsModel(this);
    OptionsModel *m_memberStates = new OptionsModel(this);
    QString m_scheme;
    QString m_endpointError;
    QHash<QString, QString> m_typed;
    QHash<QString, QString> m_stored;  // the shown fields' values as last read
};
