#pragma once

#include "ui/clients/tax_fields.h"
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
    Q_PROPERTY(QStringList currencies READ currencies NOTIFY changed)
    Q_PROPERTY(int currencyIndex READ currencyIndex NOTIFY changed)
    Q_PROPERTY(QStringList countries READ countries CONSTANT)
    Q_PROPERTY(int countryIndex READ countryIndex NOTIFY changed)
    Q_PROPERTY(TaxFieldsModel *taxFields READ taxFields CONSTANT)
    // The client's ISO country, asked only where e-invoices cannot tell it otherwise: the "Other"
    // row (every country), or the "EU" row without a VAT ID (a consumer: the member states).
    Q_PROPERTY(bool isoChoice READ isoChoice NOTIFY changed)
    Q_PROPERTY(QString isoLabel READ isoLabel NOTIFY changed)
    Q_PROPERTY(QStringList isoCountries READ isoCountries NOTIFY changed)
    Q_PROPERTY(int isoIndex READ isoIndex NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString linkError READ linkError NOTIFY changed)
    Q_PROPERTY(QString archiveText READ archiveText NOTIFY changed)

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
    QStringList currencies() const { return m_currencies; }
    int currencyIndex() const { return int(m_currencies.indexOf(m_currency)); }
    QString currency() const { return m_currency; }
    QStringList countries() const;
    int countryIndex() const;
    QString country() const { return m_country; }
    TaxFieldsModel *taxFields() const { return m_taxFields; }
    bool isoChoice() const;
    QString isoLabel() const;
    QStringList isoCountries() const;  // "Not chosen", then the countries by name
    int isoIndex() const;
    QString countryIso() const { return isoChoice() ? m_countryIso : QString(); }
    QString nameError() const { return m_nameError; }
    QString linkError() const { return m_linkError; }
    QString archiveText() const { return m_archived ? QStringLiteral("Restore") : QStringLiteral("Archive"); }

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

    bool m_opened = false;
    qint64 m_clientId = -1;
    bool m_archived = false;
    bool m_currencyPicked = false;
    QString m_name;
    QString m_address;
    QString m_payLink;
    QString m_currency;
    QStringList m_currencies;
    QString m_country;
    QMap<QString, QString> m_taxValues;  // by label, for every label shown so far
    QString m_countryIso;
    QString m_nameError;
    QString m_linkError;
    TaxFieldsModel *m_taxFields;
};
