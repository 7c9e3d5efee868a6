/*
 * Runs the first-run steps as a small state machine: m_step says which one shows, and the entries
 * live in members until a step's action writes them to the store. Changes to step or entries emit
 * changed(), which also refills the currency options. The business is saved either on the way to
 * the client step or before the import page opens; after an import, load() moves on to Ready once
 * the store has a client. finish() can end the run from whichever step is showing.
 */
#include "ui/settings/onboarding.h"

#include "core/country.h"
#include "core/currency_choice.h"
#include "core/units.h"
#include "services/analytics.h"

#include <QUrl>

OnboardingModel::OnboardingModel(AppState *state, QObject *parent)
    : ViewModel(parent), m_countries(new OptionsModel(this))
{
    m_countries->update(countryOptions());
    // Connected first, so the options are current before a view reads the index.
    connect(this, &OnboardingModel::changed, this, &OnboardingModel::syncCurrencies);
    // Called directly because changed() has not been emitted yet, and the options would otherwise
    // be empty at first.
    syncCurrencies();
    setState(state);
}

QString OnboardingModel::usualCurrency(const QString &country)
{
    static const QHash<QString, QString> usual{
        {QStringLiteral("IN"), QStringLiteral("INR")}, {QStringLiteral("GB"), QStringLiteral("GBP")},
        {QStringLiteral("US"), QStringLiteral("USD")}, {QStringLiteral("CA"), QStringLiteral("CAD")},
        {QStringLiteral("AU"), QStringLiteral("AUD")}, {QStringLiteral("NZ"), QStringLiteral("NZD")},
        {QStringLiteral("SG"), QStringLiteral("SGD")}, {QStringLiteral("AE"), QStringLiteral("AED")},
        {QStringLiteral("EU"), QStringLiteral("EUR")}};
    // A code outside the table, such as "XX", gives an empty string, which chooseCountry() takes
    // as "keep the currency".
    return usual.value(country);
}

QString OnboardingModel::stepText() const
{
    // The enum values double as the printed numbers: BusinessStep is 1 and ClientStep is 2. A step
    // added before them would shift the text.
    if (m_step == BusinessStep || m_step == ClientStep)
        return QStringLiteral("Step %1 of 2").arg(m_step);
    return QString();
}

void OnboardingModel::syncCurrencies()
{
    m_currencyOptions->update(OptionsModel::codes(currencyChoices(m_currency)));
}

void OnboardingModel::set(QString &field, const QString &text)
{
    // Setting the same text again emits nothing, so a view that writes back what it was just given
    // does not start another round of updates.
    if (field == text)
        return;
    field = text;
    emit changed();
}

void OnboardingModel::goTo(int step)
{
    m_step = step;
    emit changed();
}

void OnboardingModel::setUp()
{
    goTo(BusinessStep);
}

void OnboardingModel::movingFromHarvest()
{
    // Set before goTo(), whose single changed() then covers both the flag and the step.
    m_fromHarvest = true;
    goTo(BusinessStep);
}

void OnboardingModel::back()
{
    if (m_step > Welcome)
        goTo(m_step - 1);
}

void OnboardingModel::chooseCountry(const QString &code)
{
    m_country = countryOf(code).code;
    const QString usual = usualCurrency(m_country);
    // Assigned without set() so that country and currency change under one signal. This replaces a
    // currency picked earlier: USD followed by "IN" becomes INR.
    if (!usual.isEmpty())
        m_currency = usual;
    emit changed();
}

void OnboardingModel::chooseCurrency(const QString &code)
{
    set(m_currency, code);
}

bool OnboardingModel::saveBusiness()
{
    if (!state())
        return false;
    return state()->attempt(QStringLiteral("Your details weren\u2019t saved."), [this] {
        state()->repo().saveBusiness(m_businessName.trimmed(), m_country, m_currency);
    });
}

bool OnboardingModel::continueBusiness()
{
    if (!saveBusiness())
        return false;
    goTo(ClientStep);
    return true;
}

bool OnboardingModel::startImport()
{
    // The flag follows the latest save, so load() watches for imported clients only if the
    // business was stored and the import page may open.
    m_importOpened = saveBusiness();
    return m_importOpened;
}

void OnboardingModel::load()
{
    // Runs again on later notifications; the Ready test keeps it from emitting changed() each time
    // once that step is reached.
    if (m_importOpened && m_step != Ready)
        importClosed();
}

void OnboardingModel::importClosed()
{
    // An import closed without result leaves the store without clients, and the user stays on the
    // current step.
    if (state() && !state()->repo().clients().isEmpty())
        goTo(Ready);
}

bool OnboardingModel::saveClient()
{
    // Only from the client step: a second press (a key repeat, a double click, a key that
    // reaches the step's button as the next one shows) must not add the client again.
    if (m_step != ClientStep)
        return false;
    const QString name = m_clientName.trimmed();
    const QString link = m_payLink.trimmed();
    QString error;
    if (name.isEmpty()) {
        error = QStringLiteral("Give your client a name, or skip this step.");
    } else if (!link.isEmpty()) {
        // The link is optional and checked only when given. Strict parsing refuses malformed text,
        // and one pasted without its scheme fails the https comparison.
        const QUrl url(link, QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != QLatin1String("https"))
            error = QStringLiteral("Paste the full https:// link from Stripe or Razorpay.");
    }
    if (!error.isEmpty()) {
        set(m_error, error);
        return false;
    }
    if (!state())
        return false;
    Client client;
    client.name = name;
    client.currency = m_currency;
    client.country = m_country;
    client.payLink = link;
    const QString project = m_projectName.trimmed().isEmpty() ? QStringLiteral("General") : m_projectName.trimmed();
    // A rate that cannot be parsed does not stop the form; it is saved as 0.
    const qint64 rate = parseMoney(m_rate, m_currency).value_or(0);
    // Client and project go to the store in one call; if it fails, the step and the typed text
    // stay for another try.
    const bool saved = state()->attempt(QStringLiteral("Your client wasn\u2019t saved."), [&] {
        state()->repo().addClientWithProject(client, project, rate);
    });
    if (!saved)
        return false;
    // Cleared before goTo() so its changed() also takes the old message off the screen.
    m_error.clear();
    goTo(Ready);
    return true;
}

void OnboardingModel::skipClient()
{
    goTo(Ready);
}

void OnboardingModel::finish()
{
    if (!state())
        return;
    const bool saved = state()->attempt(QStringLiteral("Setup couldn\u2019t be finished."), [this] {
        state()->repo().set(settings::Onboarded, true);
    });
    if (!saved)
        return;
    // Sent only once the flag is stored. The step tells where setup ended: 3 from Ready, 0 when
    // skipped on the welcome step.
    Analytics::event(QStringLiteral("onboarding_done"), {{QStringLiteral("step"), m_step}});
    state()->notify();
}
