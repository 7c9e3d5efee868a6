#include "ui/invoices/invoice_editor.h"

#include "core/client_rules.h"
#include "core/clock.h"
#include "core/units.h"


namespace {

QDateTime startOf(const QDate &date)
{
    return date.startOfDay();
}

// "20.0" for 2000 bp, "7.5" for 750, "0.01" for 1: at least one decimal, no trailing zeros.
QString taxField(qint64 bp)
{
    QString s = QString::number(bp / 100) + QLatin1Char('.')
        + QString::number(bp % 100).rightJustified(2, QLatin1Char('0'));
    while (s.endsWith(QLatin1Char('0')) && !s.endsWith(QLatin1String(".0")))
        s.chop(1);
    return s;
}

} // namespace

// ---- InvoiceLinesModel ----

int InvoiceLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant InvoiceLinesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Item &it = m_items.at(index.row());
    switch (role) {
    case DescriptionRole: return it.line.description;
    case TimeRole: return it.line.time;
    case RateRole: return it.line.rate;
    case AmountTextRole:
        return it.parsed ? fmtMoney(amountFor(it.parsed->minutes, it.parsed->rateMinor), m_currency) : QStringLiteral("—");
    case DescriptionValidRole: return !it.line.description.trimmed().isEmpty();
    case TimeValidRole: return parseDuration(it.line.time).has_value();
    case RateValidRole: {
        const std::optional<qint64> rate = parseMoney(it.line.rate, m_currency);
        return rate && *rate <= maxTypedMoney(m_currency);
    }
    default: return {};
    }
}

QHash<int, QByteArray> InvoiceLinesModel::roleNames() const
{
    return {{DescriptionRole, "description"}, {TimeRole, "time"}, {RateRole, "rate"}, {AmountTextRole, "amountText"},
            {DescriptionValidRole, "descriptionValid"}, {TimeValidRole, "timeValid"}, {RateValidRole, "rateValid"}};
}

void InvoiceLinesModel::reset(const QList<EditorLine> &lines, const QString &currency)
{
    const bool countChange = lines.size() != m_items.size();
    beginResetModel();
    m_currency = currency;
    m_items.clear();
    for (const EditorLine &l : lines)
        m_items.append({l, l.parse(currency)});
    endResetModel();
    if (countChange)
        emit countChanged();
}

void InvoiceLinesModel::append(const EditorLine &line, const QString &currency)
{
    m_currency = currency;
    beginInsertRows({}, int(m_items.size()), int(m_items.size()));
    m_items.append({line, line.parse(currency)});
    endInsertRows();
    emit countChanged();
}

void InvoiceLinesModel::remove(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    beginRemoveRows({}, row, row);
    m_items.removeAt(row);
    endRemoveRows();
    emit countChanged();
}

void InvoiceLinesModel::setText(int row, int role, const QString &text, const QString &currency)
{
    if (row < 0 || row >= m_items.size())
        return;
    Item &it = m_items[row];
    QString &field = role == DescriptionRole ? it.line.description : role == TimeRole ? it.line.time : it.line.rate;
    if (field == text)
        return;
    field = text;
    m_currency = currency;
    it.parsed = it.line.parse(currency);
    emit dataChanged(index(row), index(row));
}

// ---- InvoiceEditorModel ----

InvoiceEditorModel::InvoiceEditorModel(QObject *parent)
    : ViewModel(parent)
    , m_lines(new InvoiceLinesModel(this))
    , m_readiness(new MapListModel({QStringLiteral("text"), QStringLiteral("mark"), QStringLiteral("fix")}, this))
    , m_eInvoiceRows(new MapListModel({QStringLiteral("text"), QStringLiteral("fix")}, this))
{
}

InvoiceEditorModel::InvoiceEditorModel(AppState *state, std::optional<Client> client, std::optional<QDateTime> from,
                                       std::optional<QDateTime> to, std::optional<Invoice> invoice, QObject *parent)
    : InvoiceEditorModel(parent)
{
    m_clientArg = std::move(client);
    m_invoice = std::move(invoice);
    const QDate today = Clock::now().date();
    m_from = from.value_or(startOf(QDate(today.year(), today.month(), 1)));
    m_to = to.value_or(startOf(today.addDays(1)));
    setState(state);
}

void InvoiceEditorModel::componentComplete()
{
    m_complete = true;
    if (!state())
        return;
    const Repo &repo = state()->repo();
    if (m_invoiceIdArg >= 0)
        for (const Invoice &i : repo.invoices())
            if (i.id == qint64(m_invoiceIdArg))
                m_invoice = i;
    if (m_clientIdArg >= 0)
        for (const Client &c : repo.clients())
            if (c.id == qint64(m_clientIdArg))
                m_clientArg = c;
    const QDate today = Clock::now().date();
    m_from = m_fromArg >= 0 ? QDateTime::fromMSecsSinceEpoch(qint64(m_fromArg)) : startOf(QDate(today.year(), today.month(), 1));
    m_to = m_toArg >= 0 ? QDateTime::fromMSecsSinceEpoch(qint64(m_toArg)) : startOf(today.addDays(1));
    refresh();
}

void InvoiceEditorModel::load()
{
    if (!state() || !m_complete)
        return;
    if (!m_opened) {
        m_opened = true;
        open();
        return;
    }
    // After a readiness fix: new business details, the client's new address and tax lines; the
    // pay link stays.
    readBusiness();
    setClients(pickableClients(state()->repo().clients(), m_client ? std::optional(m_client->id) : std::nullopt));
    if (m_client)
        for (const Client &c : m_clients)
            if (c.id == m_client->id)
                m_client = c;
    touched();
}

void InvoiceEditorModel::open()
{
    Repo &repo = state()->repo();
    readBusiness();
    // An archived client stays off the drop-down unless the invoice or the card is about it.
    std::optional<qint64> keep;
    if (m_invoice)
        keep = m_invoice->clientId;
    else if (m_clientArg)
        keep = m_clientArg->id;
    setClients(pickableClients(repo.clients(), keep));
    if (m_invoice) {
        for (const Client &c : m_clients)
            if (c.id == m_invoice->clientId)
                m_client = c;
        m_number = m_invoice->number;
        m_tax = taxField(m_invoice->taxBp);
        m_payLink = m_invoice->payLink;
        m_notes = m_invoice->notes;
        m_issued = m_invoice->issued;
        m_due = m_invoice->due;
        QList<EditorLine> lines;
        for (const InvoiceLine &l : repo.invoiceLines(m_invoice->id))
            lines.append(EditorLine(l, m_invoice->currency));
        m_lines->reset(lines, currency());
        touched();
        return;
    }
    const QDateTime now = Clock::now();
    m_number = nextInvoiceNumber(repo.setting(QStringLiteral("last_invoice_number")), now.date().year());
    m_tax = repo.setting(QStringLiteral("default_tax"), QStringLiteral("0"));
    m_issued = dayOf(now);
    bool ok = false;
    const int term = repo.setting(QStringLiteral("terms_days"), QStringLiteral("14")).trimmed().toInt(&ok);
    m_due = startOf(m_issued.date().addDays(ok ? term : 14));
    std::optional<Client> chosen = m_clientArg;
    if (!chosen)
        for (const Client &c : m_clients)
            if (!repo.unbilled(c.id, m_from, m_to).isEmpty()) {
                chosen = c;
                break;
            }
    if (chosen) {
        m_client = chosen;
        m_payLink = chosen->payLink;
        loadLines();
    }
    touched();
}

void InvoiceEditorModel::loadLines()
{
    QList<EditorLine> lines;
    if (m_client)
        act(QStringLiteral("Couldn\u2019t read the unbilled time."), [&] {
            for (const auto &[project, line] : state()->repo().unbilled(m_client->id, m_from, m_to))
                lines.append(EditorLine(line, m_client->currency, project.id));
        });
    m_lines->reset(lines, currency());
}

QString InvoiceEditorModel::title() const
{
    return m_invoice ? QStringLiteral("Edit invoice ") + m_invoice->number : QStringLiteral("New invoice");
}

void InvoiceEditorModel::setClients(const QList<Client> &clients)
{
    m_clients = clients;
    QList<OptionsModel::Row> options;
    for (const Client &c : clients)
        options.append({c.id, c.name});
    m_clientOptions->update(options);
}

int InvoiceEditorModel::clientIndex() const
{
    if (m_client)
        for (int i = 0; i < m_clients.size(); ++i)
            if (m_clients.at(i).id == m_client->id)
                return i;
    return -1;
}

QString InvoiceEditorModel::currency() const
{
    if (m_invoice)
        return m_invoice->currency;
    return m_client ? m_client->currency : QStringLiteral("USD");
}

QString InvoiceEditorModel::rangeText() const
{
    return QStringLiteral("Time from ") + fmtDate(m_from, DatePattern::MediumDate) + QStringLiteral(" – ")
        + fmtDate(m_to.date().addDays(-1), DatePattern::MediumDate);
}

QString InvoiceEditorModel::issuedText() const
{
    return fmtDate(m_issued, DatePattern::DayMonthYear);
}

QString InvoiceEditorModel::dueText() const
{
    return fmtDate(m_due, DatePattern::DayMonthYear);
}

int InvoiceEditorModel::termDays() const
{
    return daysBetween(m_issued, m_due);
}

#define HW_SETTER(name, member)                                                                    \
    void InvoiceEditorModel::name(const QString &s)                                                \
    {                                                                                              \
        if (member == s)                                                                           \
            return;                                                                                \
        member = s;                                                                                \
        touched();                                                                            \
    }
HW_SETTER(setNumber, m_number)
HW_SETTER(setTaxText, m_tax)
HW_SETTER(setPayLink, m_payLink)
HW_SETTER(setNotes, m_notes)
#undef HW_SETTER

QList<InvoiceLine> InvoiceEditorModel::validLines() const
{
    QList<InvoiceLine> out;
    for (const auto &it : m_lines->items())
        if (it.parsed)
            out.append(*it.parsed);
    return out;
}

QString InvoiceEditorModel::subtotalText() const
{
    return fmtMoney(m_totals.subtotal, currency());
}

QString InvoiceEditorModel::taxAmountText() const
{
    return fmtMoney(m_totals.tax, currency());
}

QString InvoiceEditorModel::totalText() const
{
    return fmtMoney(m_totals.total, currency());
}

bool InvoiceEditorModel::ready() const
{
    const auto &items = m_lines->items();
    return m_client && !items.isEmpty()
        && std::all_of(items.begin(), items.end(), [](const auto &it) { return it.parsed.has_value(); })
        && numberValid() && taxValid();
}

QString InvoiceEditorModel::noLinesText() const
{
    if (!m_client || m_lines->rowCount() > 0)
        return QString();
    return QStringLiteral("No unbilled time for ") + m_client->name + QStringLiteral(" in this range. Add a line below.");
}

void InvoiceEditorModel::pickClient(int index)
{
    if (m_invoice || index < 0 || index >= m_clients.size())
        return;
    m_client = m_clients.at(index);
    m_payLink = m_client->payLink;
    loadLines();
    touched();
}

void InvoiceEditorModel::pickRange(const QDate &first, const QDate &last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return;
    m_from = startOf(first);
    m_to = startOf(last.addDays(1));
    if (m_client)
        loadLines();
    touched();
}

void InvoiceEditorModel::pickIssued(const QDate &date)
{
    if (!date.isValid())
        return;
    m_issued = startOf(date);
    touched();
}

void InvoiceEditorModel::pickDue(const QDate &date)
{
    if (!date.isValid())
        return;
    m_due = startOf(date);
    touched();
}

void InvoiceEditorModel::setTerm(int days)
{
    m_due = startOf(m_issued.date().addDays(days));
    touched();
}

void InvoiceEditorModel::setLineText(int row, const QString &field, const QString &text)
{
    const int role = field == QLatin1String("description") ? InvoiceLinesModel::DescriptionRole
        : field == QLatin1String("time")                    ? InvoiceLinesModel::TimeRole
                                                            : InvoiceLinesModel::RateRole;
    m_lines->setText(row, role, text, currency());
    touched();
}

void InvoiceEditorModel::addLine()
{
    if (!m_client)
        return;
    const QList<InvoiceLine> valid = validLines();
    const InvoiceLine line{QString(), 60, valid.isEmpty() ? 0 : valid.first().rateMinor};
    EditorLine l(line, currency());
    m_lines->append(l, currency());
    touched();
}

void InvoiceEditorModel::removeLine(int row)
{
    m_lines->remove(row);
    touched();
}

double InvoiceEditorModel::save()
{
    if (!ready() || !state())
        return 0;
    Repo &repo = state()->repo();
    const qint64 rate = *parsePercent(m_tax);
    const QList<InvoiceLine> lines = validLines();
    qint64 id = 0;
    // On a store error the transaction has rolled back and the editor stays open with
    // everything typed; the boundary tells the user.
    const bool saved = state()->attempt(QStringLiteral("The invoice was not saved."), [&] {
        if (m_invoice) {
            repo.updateInvoice(m_invoice->id, m_number.trimmed(), m_issued, m_due, lines, rate, m_payLink.trimmed(),
                               m_notes.trimmed());
            id = m_invoice->id;
            return;
        }
        QList<qint64> projectIds;
        for (const auto &it : m_lines->items())
            if (it.line.id && !projectIds.contains(*it.line.id))
                projectIds.append(*it.line.id);
        id = repo.createInvoice(*m_client, m_number.trimmed(), m_issued, m_due, m_from, m_to, lines, rate,
                                m_payLink.trimmed(), m_notes.trimmed(), projectIds);
        repo.setSetting(QStringLiteral("default_tax"), m_tax.trimmed());
        repo.setSetting(QStringLiteral("terms_days"), QString::number(termDays()));
    });
    if (!saved)
        return 0;
    state()->notify();
    return double(id);
}

Invoice InvoiceEditorModel::previewInvoice() const
{
    Invoice i;
    i.id = m_invoice ? m_invoice->id : 0;
    i.number = m_number.trimmed();
    if (m_client) {
        i.clientId = m_client->id;
        i.clientName = m_client->name;
    }
    i.issued = m_issued;
    i.due = m_due;
    i.currency = currency();
    i.taxBp = parsePercent(m_tax).value_or(0);
    const InvoiceTotals &t = m_totals;
    i.subtotal = t.subtotal;
    i.tax = t.tax;
    i.total = t.total;
    i.payLink = m_payLink.trimmed();
    i.notes = m_notes.trimmed();
    return i;
}

void InvoiceEditorModel::readBusiness()
{
    const Repo &repo = state()->repo();
    m_business = Business::of(repo);
    QList<BankLinesModel::Row> bank;
    for (const auto &[label, value] : m_business.bankLines)
        bank.append({label, value});
    m_bankLines->update(bank);
    m_seller = SellerIdentity::of(repo);
    m_eInvoiceWanted = attachFacturX(m_seller, [&repo](const QString &key) { return repo.setting(key); });
}

void InvoiceEditorModel::touched()
{
    m_totals = totalsFor(validLines(), parsePercent(m_tax).value_or(0));
    updateReadiness();
    emit changed();
}

namespace {

QVariantMap readyRow(const QString &text, bool done, bool needed, const QString &fix)
{
    return {{QStringLiteral("text"), text},
            {QStringLiteral("mark"), done ? QStringLiteral("done") : needed ? QStringLiteral("needed") : QStringLiteral("optional")},
            {QStringLiteral("fix"), done ? QString() : fix}};
}

// Where the user adds what an e-invoice lacks: the business page for the business's name, address
// and country, its tax page for its tax number, the client dialog for the client's details; the
// rest (number, lines) is on the sheet itself.
QString eInvoiceFix(const QString &lack)
{
    static const QStringList business{QStringLiteral("your business name"), QStringLiteral("your address"),
                                      QStringLiteral("your country")};
    if (business.contains(lack))
        return QStringLiteral("business");
    if (lack.startsWith(QLatin1String("your ")))
        return QStringLiteral("tax");
    if (lack.startsWith(QLatin1String("the client")))
        return QStringLiteral("client");
    return QString();
}

} // namespace

void InvoiceEditorModel::updateReadiness()
{
    if (!m_client) {
        m_readiness->setRows({});
        m_eInvoiceRows->setRows({});
        return;
    }
    const bool bank = !m_business.bankLines.isEmpty();
    const QString taxLabel = countryOf(m_client->country).taxLabels.value(0, QStringLiteral("tax ID"));
    m_readiness->setRows({
        readyRow(QStringLiteral("Your name and address"), !m_business.name.isEmpty(), true, QStringLiteral("business")),
        readyRow(bank ? QStringLiteral("Your bank details") : QStringLiteral("Bank details, so the client knows how to pay"),
                 bank, true, QStringLiteral("bank")),
        readyRow(QStringLiteral("Client ") + taxLabel + QStringLiteral(" (optional)"), !m_client->taxLines().isEmpty(),
                 false, QStringLiteral("client")),
        readyRow(QStringLiteral("Card payment link (optional, in the box below)"), payLinkFilled(), false, QString()),
    });
    QList<QVariantMap> lacking;
    if (m_eInvoiceWanted)
        for (const QString &lack : eInvoiceLacks(m_seller, *m_client, previewInvoice(), validLines())) {
            QString text = lack;
            text[0] = text.at(0).toUpper();
            lacking.append({{QStringLiteral("text"), text}, {QStringLiteral("fix"), eInvoiceFix(lack)}});
        }
    m_eInvoiceRows->setRows(lacking);
}

QString InvoiceEditorModel::eInvoiceText() const
{
    if (!eInvoiceWanted())
        return QString();
    return m_eInvoiceRows->count() == 0 ? QStringLiteral("E-invoice data (Factur-X) goes with the PDF")
                                        : QStringLiteral("For the e-invoice data (Factur-X), still add:");
}

QVariantList InvoiceEditorModel::periodDays() const
{
    const QDate a = m_from.date(), b = m_to.date().addDays(-1);
    return {a.year(), a.month(), a.day(), b.year(), b.month(), b.day()};
}

QVariantList InvoiceEditorModel::issuedDay() const
{
    const QDate d = m_issued.date();
    return {d.year(), d.month(), d.day()};
}

QVariantList InvoiceEditorModel::dueDay() const
{
    const QDate d = m_due.date();
    return {d.year(), d.month(), d.day()};
}


void InvoiceEditorModel::pickRangeDays(const QVariantList &ends)
{
    if (ends.size() != 6)
        return;
    pickRange(QDate(ends[0].toInt(), ends[1].toInt(), ends[2].toInt()), QDate(ends[3].toInt(), ends[4].toInt(), ends[5].toInt()));
}

void InvoiceEditorModel::pickIssuedDay(int year, int month, int day)
{
    pickIssued(QDate(year, month, day));
}

void InvoiceEditorModel::pickDueDay(int year, int month, int day)
{
    pickDue(QDate(year, month, day));
}
