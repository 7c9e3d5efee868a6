#pragma once

#include "core/einvoice_format.h"
#include "ui/clients/tax_fields.h"
#include "ui/common/options_model.h"
#include "ui/common/view_model.h"

#include <QMap>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The dialog that adds or edits a client: name, invoice currency, address, country with its tax
// fields, payment link; and archiving an existing client. Validates only on save.
class ClientDialogModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY changed)
    Q_PROPERTY(QString payLink READ payLink WRITE setPayLink NOTIFY changed)
    Q_PROPERTY(OptionsModel *currencies READ currencies CONSTANT)
    Q_PROPERTY(int currencyIndex READ currencyIndex NOTIFY changed)
    Q_PROPERTY(OptionsModel *countries READ countries CONSTANT)
    Q_PROPERTY(int countryIndex READ countryIndex NOTIFY changed)
    Q_PROPERTY(TaxFieldsModel *taxFields READ taxFields CONSTANT)
    // The client's ISO country, asked only where e-invoices cannot tell it otherwise: the "Other"
    // row (every country), or the "EU" row without a VAT ID (a consumer: the member states).
    Q_PROPERTY(bool isoChoice READ isoChoice NOTIFY changed)
    Q_PROPERTY(QString isoLabel READ isoLabel NOTIFY changed)
    Q_PROPERTY(OptionsModel *isoCountries READ isoCountries CONSTANT)
    Q_PROPERTY(int isoIndex READ isoIndex NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString linkError READ linkError NOTIFY changed)
    Q_PROPERTY(QString archiveText READ archiveText NOTIFY changed)
    // The e-invoice format the client takes, and the details it asks for: shown only when the
    // chosen format needs them (XRechnung: street, post code, city, electronic address, Leitweg-ID
    // or other buyer reference; Peppol: electronic address and buyer reference, the address parts
    // too). Street, post code and city start from the billing address where they are empty.
    Q_PROPERTY(OptionsModel *formats READ formats CONSTANT)
    Q_PROPERTY(int formatIndex READ formatIndex NOTIFY changed)
    Q_PROPERTY(bool detailsShown READ detailsShown NOTIFY changed)
    Q_PROPERTY(QString street READ street WRITE setStreet NOTIFY changed)
    Q_PROPERTY(QString postCode READ postCode WRITE setPostCode NOTIFY changed)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY changed)
    Q_PROPERTY(OptionsModel *schemes READ schemes CONSTANT)
    Q_PROPERTY(int schemeIndex READ schemeIndex NOTIFY changed)
    Q_PROPERTY(QString endpointId READ endpointId WRITE setEndpointId NOTIFY changed)
    Q_PROPERTY(QString endpointError READ endpointError NOTIFY changed)
    Q_PROPERTY(QString buyerReference READ buyerReference WRITE setBuyerReference NOTIFY changed)
    Q_PROPERTY(QString referenceLabel READ referenceLabel NOTIFY changed)

public:
    explicit ClientDialogModel(AppState *state = nullptr, QObject *parent = nullptr);

    // Loads the client `clientId`, or starts a new one for -1.
    Q_INVOKABLE void open(qint64 clientId);

    QString title() const { return isNew() ? QStringLiteral("New client") : QStringLiteral("Edit client"); }
    bool isNew() const { return m_clientId < 0; }
    QString name() const { return m_name; }
    void setName(const QString &v);
    QString address() const { return m_address; }
    void setAddress(const QString &v);
    QString payLink() const { return m_payLink; }
    void setPayLink(const QString &v);
    OptionsModel *currencies() const { return m_currencyOptions; }
    int currencyIndex() const { return int(m_currencies.indexOf(m_currency)); }
    QString currency() const { return m_currency; }
    OptionsModel *countries() const { return m_countryOptions; }
    int countryIndex() const;
    QString country() const { return m_country; }
    TaxFieldsModel *taxFields() const { return m_taxFields; }
    bool isoChoice() const;
    QString isoLabel() const;
    OptionsModel *isoCountries() const { return m_isoOptions; }  // "Not chosen", then the countries by name
    int isoIndex() const;
    QString countryIso() const { return isoChoice() ? m_countryIso : QString(); }
    QString nameError() const { return m_nameError; }
    QString linkError() const { return m_linkError; }
    QString archiveText() const { return m_archived ? QStringLiteral("Restore") : QStringLiteral("Archive"); }

    OptionsModel *formats() const { return m_formatOptions; }
    int formatIndex() const;
    bool detailsShown() const;
    QString street() const { return m_street; }
    void setStreet(const QString &v) { m_street = v; }
    QString postCode() const { return m_postCode; }
    void setPostCode(const QString &v) { m_postCode = v; }
    QString city() const { return m_city; }
    void setCity(const QString &v) { m_city = v; }
    OptionsModel *schemes() const { return m_schemeOptions; }  // "None", the offered schemes, a stored one not among them
    int schemeIndex() const;
    QString endpointScheme() const { return m_scheme; }
    QString endpointId() const { return m_endpointId; }
    void setEndpointId(const QString &v) { m_endpointId = v; }
    QString endpointError() const { return m_endpointError; }
    QString buyerReference() const { return m_buyerReference; }
    void setBuyerReference(const QString &v) { m_buyerReference = v; }
    QString referenceLabel() const;

    Q_INVOKABLE void chooseFormat(int index);
    Q_INVOKABLE void chooseScheme(int index);
    Q_INVOKABLE void chooseCurrency(int index);
    Q_INVOKABLE void chooseCountry(int index);
    Q_INVOKABLE void chooseIso(int index);
    Q_INVOKABLE void setTaxValue(const QString &key, const QString &value);
    // Validates and writes; true when the dialog may close.
    Q_INVOKABLE bool save();
    // Archives or restores the client; true when done.
    Q_INVOKABLE bool toggleArchived();

signals:
    void changed();

protected:
    void load() override;

private:
    void applyDefaults();
    void rebuildTaxFields();
    // The ISO countries offered now, (code, name).
    QList<QPair<QString, QString>> isoOptions() const;
    // Brings the drop-downs' options to what the dialog offers now (after every change).
    void syncOptions();

    bool m_opened = false;
    qint64 m_clientId = -1;
    bool m_archived = false;
    bool m_currencyPicked = false;
    QString m_name;
    QString m_address;
    QString m_payLink;
    QString m_currency;
    QStringList m_currencies;
    OptionsModel *m_currencyOptions = new OptionsModel(this);
    OptionsModel *m_countryOptions = new OptionsModel(this);
    OptionsModel *m_isoOptions = new OptionsModel(this);
    OptionsModel *m_formatOptions = new OptionsModel(this);
    OptionsModel *m_schemeOptions = new OptionsModel(this);
    QString m_country;
    QMap<QString, QString> m_taxValues;  // by label, for every label shown so far
    QString m_countryIso;
    QString m_nameError;
    QString m_linkError;
    TaxFieldsModel *m_taxFields;
    QString m_formatCode;        // as stored ("" = the default) until a format is picked
    EInvoiceFormat m_defaultFormat = EInvoiceFormat::None;
    QString m_street, m_postCode, m_city;
    QString m_scheme, m_endpointId, m_endpointError, m_buyerReference;

    EInvoiceFormat format() const;
    // Street, post code and city from the billing address where all three are empty.
    void prefillAddressParts();
};
