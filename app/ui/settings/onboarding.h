#pragma once

#include "ui/settings/country_options.h"
#include "core/units.h"
#include "ui/common/view_model.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>


// The first-run screen: welcome, who sends the invoices, a first client with a project, and
// "You’re set". Nothing is stored until a step's button saves it; "Skip setup" stores only the
// flag that lets the shell in.
class OnboardingModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QString stepText READ stepText NOTIFY changed)
    Q_PROPERTY(bool fromHarvest READ fromHarvest NOTIFY changed)
    Q_PROPERTY(QString country READ country NOTIFY changed)
    Q_PROPERTY(QString currency READ currency NOTIFY changed)
    Q_PROPERTY(OptionsModel *countries READ countries CONSTANT)
    Q_PROPERTY(OptionsModel *currencies READ currencies CONSTANT)
    Q_PROPERTY(int currencyIndex READ currencyIndex NOTIFY changed)
    Q_PROPERTY(QString businessName READ businessName WRITE setBusinessName NOTIFY changed)
    Q_PROPERTY(QString clientName READ clientName WRITE setClientName NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName WRITE setProjectName NOTIFY changed)
    Q_PROPERTY(QString rate READ rate WRITE setRate NOTIFY changed)
    Q_PROPERTY(QString rateLabel READ rateLabel NOTIFY changed)
    Q_PROPERTY(QString rateUnderstood READ rateUnderstood NOTIFY changed)
    Q_PROPERTY(QString payLink READ payLink WRITE setPayLink NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    enum Step { Welcome, BusinessStep, ClientStep, Ready };
    Q_ENUM(Step)

    explicit OnboardingModel(AppState *state = nullptr, QObject *parent = nullptr);

    // The screen's state is its own; the store is only written by the actions. After the import
    // page was opened, a client in the store means onboarding is as good as done.
    void load() override;

    int step() const { return m_step; }
    QString stepText() const;
    bool fromHarvest() const { return m_fromHarvest; }
    QString country() const { return m_country; }
    QString currency() const { return m_currency; }
    OptionsModel *countries() const { return m_countries; }
    OptionsModel *currencies() const { return m_currencyOptions; }
    int currencyIndex() const { return m_currencyOptions->indexOfCode(m_currency); }
    QString businessName() const { return m_businessName; }
    void setBusinessName(const QString &text) { set(m_businessName, text); }
    QString clientName() const { return m_clientName; }
    void setClientName(const QString &text) { set(m_clientName, text); }
    QString projectName() const { return m_projectName; }
    void setProjectName(const QString &text) { set(m_projectName, text); }
    QString rate() const { return m_rate; }
    void setRate(const QString &text) { set(m_rate, text); }
    QString rateLabel() const { return QStringLiteral("Rate per hour (") + m_currency + u')'; }
    QString rateUnderstood() const { return ::rateUnderstood(m_rate, m_currency); }
    QString payLink() const { return m_payLink; }
    void setPayLink(const QString &text) { set(m_payLink, text); }
    QString error() const { return m_error; }

    // Welcome: "Set up in a minute" keeps the Harvest choice; "I’m moving from Harvest" sets it.
    Q_INVOKABLE void setUp();
    Q_INVOKABLE void movingFromHarvest();
    Q_INVOKABLE void back();
    // A country with a usual currency switches to it; "Other" keeps the currency.
    Q_INVOKABLE void chooseCountry(const QString &code);
    Q_INVOKABLE void chooseCurrency(const QString &code);
    // Business step "Continue": saves the business and goes on to the first client.
    Q_INVOKABLE bool continueBusiness();
    // "Import from Harvest" / "Continue to import": saves the business; true when the view should
    // now open the import page.
    Q_INVOKABLE bool startImport();
    // The import page was closed: with a client in the store, onboarding is as good as done.
    // (Also checked on every notification, so the view need not call it.)
    Q_INVOKABLE void importClosed();
    // First-client step "Continue": checks the form, creates the client and its project.
    Q_INVOKABLE bool saveClient();
    Q_INVOKABLE void skipClient();
    // "Skip setup" and "Start tracking": marks onboarding done and lets the shell in.
    Q_INVOKABLE void finish();

    // The usual currency of a country code, or "" when it has none.
    static QString usualCurrency(const QString &country);

signals:
    void changed();

private:
    void set(QString &field, const QString &text);
    void goTo(int step);
    bool saveBusiness();

    int m_step = Welcome;
    bool m_fromHarvest = false;
    bool m_importOpened = false;
    QString m_country = QStringLiteral("GB");
    QString m_currency = QStringLiteral("GBP");
    QString m_businessName;
    QString m_clientName;
    QString m_projectName;
    QString m_rate;
    QString m_payLink;
    QString m_error;
    void syncCurrencies();
    OptionsModel *m_countries;
    OptionsModel *m_currencyOptions = new OptionsModel(this);
};
