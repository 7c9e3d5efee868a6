/*
 * Keeps the state of one invoice being written or changed, from reading the store to saving the
 * result. Opening fills the fields from a stored invoice, or from the proposed number, the
 * settings and a client's unbilled time. Typed values are held as text, and each edit ends in
 * touched(), which refreshes the cached totals and readiness before it tells the view. save() goes
 * ahead when ready() holds and writes through the repository in one guarded step. The client, the
 * lines and the seller's details are shared by all of this, so code that changes one of them must
 * call touched() afterwards.
 */
#include "ui/invoices/invoice_editor.h"

#include "core/einvoice_model.h"
#include "core/invoice_period.h"

#include "core/client_rules.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/units.h"
#include "documents/invoice_pdf.h"

#include <QGuiApplication>

namespace {

// "20.0" for 2000 bp, "7.5" for 750, "0.01" for 1: at least one decimal, no trailing zeros.
QString taxField(qint64 bp)
{
    // 750 gives "7" and "50", so "7.50", and loses one zero. 2000 gives "20.00" and stops at
    // "20.0". The padding keeps 1 as "0.01" instead of "0.1".
    QString s = QString::number(bp / 100) + QLatin1Char('.')
        + QString::number(bp % 100).rightJustified(2, QLatin1Char('0'));
    while (s.endsWith(QLatin1Char('0')) && !s.endsWith(QLatin1String(".0")))
        s.chop(1);
    return s;
}

} // namespace

InvoiceEditorModel::InvoiceEditorModel(QObject *parent) : ViewModel(parent)
{
    // The number of days doubles as the row's id, which lets termIndex() find the row from
    // termDays(). A term other than these has no row here.
    QList<OptionsModel::Row> terms;
    for (int days : {7, 14, 30})
        terms.append({days, QStringLiteral("Due in %1 days").arg(days)});
    m_terms->update(terms);
}

// This route never passes through classBegin(), so m_complete stays true and load() is not held
// back. The arguments are stored before setState() because open() reads them.
InvoiceEditorModel::InvoiceEditorModel(AppState *state, std::optional<Client> client, std::optional<QDateTime> from,
                                       std::optional<QDateTime> to, std::optional<Invoice> invoice, QObject *parent)
    : InvoiceEditorModel(parent)
{
    m_clientArg = std::move(client);
    m_invoice = std::move(invoice);
    const QDate today = Clock::now().date();
    const DayPeriod proposed = period::preset(period::proposedPreset(today), today);
    m_from = from.value_or(proposed.from());
    m_to = to.value_or(proposed.to());
    setState(state);
}

// QML sets the properties one by one after classBegin(), and load() does nothing until m_complete
// is true. Here the ids are turned into records and the period is settled before refresh(), so
// that open() starts from the full set of arguments.
void InvoiceEditorModel::componentComplete()
{
    m_complete = true;
    if (!state())
        return;
    const Repo &repo = state()->repo();
    if (m_invoiceIdArg >= 0)
        m_invoice = repo.invoice(m_invoiceIdArg);
    if (m_clientIdArg >= 0)
        m_clientArg = repo.client(m_clientIdArg);
    const QDate today = Clock::now().date();
    const DayPeriod proposed = period::preset(period::proposedPreset(today), today);
    // Each end falls back on its own: with fromMs set and toMs left at -1, the range runs from the
    // given moment to the end of the proposed period.
    m_from = m_fromArg >= 0 ? QDateTime::fromMSecsSinceEpoch(m_fromArg) : proposed.from();
    m_to = m_toArg >= 0 ? QDateTime::fromMSecsSinceEpoch(m_toArg) : proposed.to();
    refresh();
}

void InvoiceEditorModel::load()
{
    if (!state() || !m_complete)
        return;
    // The first load fills the whole sheet and later ones refresh what came from outside. The flag
    // is set before open(), so a load() arriving during it would not start over and wipe the
    // fields.
    if (!m_opened) {
        m_opened = true;
        open();
        return;
    }
    // After a readiness fix: new business details, the client's new address and tax lines; the
    // pay link stays.
    readBusiness();
    const Repo &repo = state()->repo();
    // Passing the chosen client's id keeps that client in the list even when it is archived.
    setClients(pickableClients(repo.clients(), m_client ? std::optional(m_client->id) : std::nullopt));
    // If the client is no longer stored, the copy already held stays, so the sheet does not lose
    // its client.
    if (m_client)
        if (std::optional<Client> now = repo.client(m_client->id))
            m_client = std::move(now);
    touched();
}

void InvoiceEditorModel::open()
{
    Repo &repo = state()->repo();
    readBusiness();
    // An archived client stays off the drop-down unless the invoice or the card is about it.
    std::optional<qint64> keep;
    // The invoice takes precedence over a client argument, since an edited invoice keeps its own
    // client.
    if (m_invoice)
        keep = m_invoice->clientId;
    else if (m_clientArg)
        keep = m_clientArg->id;
    setClients(pickableClients(repo.clients(), keep));
    if (m_invoice) {
        // The invoice as stored now, with its client and lines, by the loader every invoice
        // screen uses.
        const std::optional<InvoiceRecord> record = repo.invoiceRecord(m_invoice->id);
        // If the record can't be loaded, the invoice handed in still fills the fields, but there
        // is no client and no lines, so ready() is false and nothing can be saved.
        if (record) {
            m_invoice = record->invoice;
            m_client = record->client;
        }
        m_number = m_invoice->number;
        m_tax = taxField(m_invoice->taxBp);
        m_payLink = m_invoice->payLink;
        m_reference = m_invoice->buyerReference;
        m_notes = m_invoice->notes;
        m_issued = m_invoice->issued;
        m_due = m_invoice->due;
        QList<EditorLine> lines;
        for (const InvoiceLine &l : record ? record->lines : QList<InvoiceLine>())
            lines.append(EditorLine(l, m_invoice->currency));
        m_lines->update(lines, currency());
        touched();
        return;
    }
    const QDateTime now = Clock::now();
    // From here on it is a new invoice: the number is proposed for today's date, and tax and term
    // come from the settings.
    m_number = repo.proposedInvoiceNumber(now.date());
    m_tax = repo.get(settings::DefaultTax);
    m_issued = dayOf(now);
    const qint64 term = repo.get(settings::TermsDays);
    // A stored term too large for an int is replaced by the fallback, because the comparison with
    // its narrowed value fails; 14 passes unchanged. An invoice issued on 2 March with 14 days is
    // due at the start of 16 March.
    m_due = m_issued.date().addDays(term == int(term) ? term : settings::TermsDays.fallback).startOfDay();
    std::optional<Client> chosen = m_clientArg;
    // Without a client argument, the first client in list order with unbilled time in the period
    // is taken. If there is none, the sheet opens without a client.
    if (!chosen)
        for (const Client &c : m_clients)
            if (!repo.unbilled(c.id, m_from, m_to).isEmpty()) {
                chosen = c;
                break;
            }
    if (chosen) {
        m_client = chosen;
        m_payLink = chosen->payLink;
        m_reference = chosen->buyerReference;
        loadLines();
    }
    touched();
}

// Replaces all lines on the sheet, including ones typed by hand, and empties it when there is no
// client. It doesn't recompute totals, so callers follow it with touched().
void InvoiceEditorModel::loadLines()
{
    QList<EditorLine> lines;
    if (m_client)
        act(QStringLiteral("Couldn\u2019t read the unbilled time."), [&] {
            // The project id travels with the line so that save() can tell which projects the
            // invoice covers.
            for (const auto &[project, line] : state()->repo().unbilled(m_client->id, m_from, m_to))
                lines.append(EditorLine(line, m_client->currency, project.id));
        });
    m_lines->update(lines, currency());
}

QString InvoiceEditorModel::title() const
{
    // Shows the stored number, so the heading stays still while a new one is typed.
    return m_invoice ? QStringLiteral("Edit invoice ") + m_invoice->number : QStringLiteral("New invoice");
}

void InvoiceEditorModel::setClients(const QList<Client> &clients)
{
    // m_clients and the options are filled in the same order, because pickClient() uses the
    // position in the drop-down as an index into m_clients.
    m_clients = clients;
    QList<OptionsModel::Row> options;
    for (const Client &c : clients)
        options.append({c.id, c.name});
    m_clientOptions->update(options);
}

int InvoiceEditorModel::clientIndex() const
{
    // Compares ids, not whole records, as load() may have replaced the client with a newer copy.
    if (m_client)
        for (int i = 0; i < m_clients.size(); ++i)
            if (m_clients.at(i).id == m_client->id)
                return i;
    return -1;
}

QString InvoiceEditorModel::currency() const
{
    // A stored invoice keeps its own currency even if the client's has changed since; USD serves
    // while no client is chosen.
    if (m_invoice)
        return m_invoice->currency;
    return m_client ? m_client->currency : QStringLiteral("USD");
}

// Equal text returns early, so a field bound both ways doesn't set off another round of
// recomputing. The text is kept exactly as typed, spaces included; trimming waits until save() and
// previewInvoice().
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
HW_SETTER(setYourReference, m_reference)
#undef HW_SETTER

QList<InvoiceLine> InvoiceEditorModel::validLines() const
{
    // Rows that don't parse are left out, so the totals cover the readable lines while the user is
    // still typing. save() loses nothing by this, since ready() requires every row to parse.
    QList<InvoiceLine> out;
    for (const InvoiceLinesModel::Row &r : m_lines->rows())
        if (r.parsed)
            out.append(*r.parsed);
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
    const QList<InvoiceLinesModel::Row> &rows = m_lines->rows();
    // The empty check is needed because all_of is true for an empty list, which would let an
    // invoice without lines through.
    return m_client && !rows.isEmpty()
        && std::all_of(rows.begin(), rows.end(), [](const InvoiceLinesModel::Row &r) { return r.parsed.has_value(); })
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
    // An edited invoice can't change its client. For a new one, the pay link, the reference and
    // the lines are overwritten, even if they were typed.
    if (m_invoice || index < 0 || index >= m_clients.size())
        return;
    m_client = m_clients.at(index);
    m_payLink = m_client->payLink;
    m_reference = m_client->buyerReference;
    loadLines();
    touched();
}

void InvoiceEditorModel::setLineText(int row, InvoiceLinesModel::Field field, const QString &text)
{
    if (m_lines->setText(row, field, text, currency()))
        touched();
}

void InvoiceEditorModel::addLine()
{
    if (!m_client)
        return;
    const QList<InvoiceLine> valid = validLines();
    // The new line takes the rate of the first readable line, or 0 if there is none: after lines
    // at 9000 and 5000 it starts at 9000.
    const InvoiceLine line{QString(), 60, valid.isEmpty() ? 0 : valid.first().rateMinor};
    m_lines->append(EditorLine(line, currency()), currency());
    touched();
}

void InvoiceEditorModel::removeLine(int row)
{
    m_lines->remove(row);
    touched();
}

qint64 InvoiceEditorModel::save()
{
    if (!ready() || !state())
        return 0;
    Repo &repo = state()->repo();
    // Dereferencing is sound because ready() has already checked taxValid().
    const qint64 rate = *parsePercent(m_tax);
    const QList<InvoiceLine> lines = validLines();
    qint64 id = 0;
    // On a store error the transaction has rolled back and the editor stays open with
    // everything typed; the boundary tells the user.
    const bool saved = state()->attempt(QStringLiteral("The invoice was not saved."), [&] {
        if (m_invoice) {
            // The client and the period aren't passed on, as they are fixed once the invoice
            // exists. The return below leaves just the lambda.
            repo.updateInvoice(m_invoice->id, m_number.trimmed(), m_issued, m_due, lines, rate, m_payLink.trimmed(),
                               m_notes.trimmed(), m_reference.trimmed());
            id = m_invoice->id;
            return;
        }
        NewInvoice n;
        n.client = *m_client;
        n.number = m_number.trimmed();
        n.issued = m_issued;
        n.due = m_due;
        n.from = m_from;
        n.to = m_to;
        n.lines = lines;
        n.taxBp = rate;
        n.payLink = m_payLink.trimmed();
        n.notes = m_notes.trimmed();
        n.buyerReference = m_reference.trimmed();
        // Collects each project once and skips lines without an id: ids 3, 3, none and 5 give 3
        // and 5.
        for (const InvoiceLinesModel::Row &r : m_lines->rows())
            if (r.line.id && !n.projectIds.contains(*r.line.id))
                n.projectIds.append(*r.line.id);
        // What the editor remembers for the next invoice goes in the same transaction.
        n.defaultTax = m_tax.trimmed();
        n.termsDays = termDays();
        id = repo.createInvoice(n);
    });
    // The result of attempt() decides, not the id, which may already be set when a later step
    // fails.
    if (!saved)
        return 0;
    state()->notify();
    return id;
}

// Reads the cached m_totals, so it must run after they are refreshed; touched() keeps that order.
// A new invoice has id 0, and a tax rate that can't be read counts as 0.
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
    i.buyerReference = m_reference.trimmed();
    return i;
}

// Needs a state, which load() checks before either path gets here.
void InvoiceEditorModel::readBusiness()
{
    const Repo &repo = state()->repo();
    m_seller = repo.seller();
    QList<BankLinesModel::Row> bank;
    for (const auto &[label, value] : m_seller.bankLines())
        bank.append({label, value});
    m_bankLines->update(bank);
    m_facturXDefault = attachFacturX(m_seller, repo.stored(settings::AttachFacturX));
}

void InvoiceEditorModel::touched()
{
    // The edited invoice's own id is passed along, so keeping its number doesn't count as a
    // duplicate.
    if (state())
        m_numberUsed = state()->repo().invoiceNumberUsed(m_number, m_invoice ? std::optional(m_invoice->id) : std::nullopt);
    // Totals come before readiness, because updateReadiness() builds its draft from them. The
    // signal goes last, so the view reads finished values.
    m_totals = totalsFor(validLines(), parsePercent(m_tax).value_or(0));
    updateReadiness();
    emit changed();
}

void InvoiceEditorModel::updateReadiness()
{
    // The format and the wanted flag keep their old values here, which is why eInvoiceWanted()
    // also asks for a client.
    if (!m_client) {
        m_readiness->update({});
        m_eInvoiceRows->update({});
        return;
    }
    const Invoice draft = previewInvoice();
    // The client's e-invoice format decides what the card asks for; the PDF prints the tax case
    // whenever an e-invoice goes with it or beside it.
    m_format = einvoice::formatOf(m_client->eInvoiceFormat,
                                  m_facturXDefault ? EInvoiceFormat::FacturX : EInvoiceFormat::None);
    m_eInvoiceWanted = m_format != EInvoiceFormat::None;
    m_taxNote = printedTaxNote(m_seller, m_eInvoiceWanted, *m_client, draft);
    // Every line on the sheet is printed once it reads, so every description is checked; the
    // numbers are the sheet's own.
    QList<InvoiceLine> described;
    // Takes the rows that don't parse as well, unlike validLines(), so an unprintable character
    // shows up before the line's numbers are complete.
    for (const InvoiceLinesModel::Row &r : m_lines->rows())
        described.append({r.line.description, 0, 0});
    QList<InvoiceChecksModel::Row> rows = readinessChecks(m_seller, *m_client, payLinkFilled());
    QList<UnprintableText> unprintable;
    try {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))  // the fonts live in the GUI's font database; model tests run without one
            unprintable = unprintableTexts(invoiceModel(m_seller, *m_client, draft, described, m_format));
    } catch (const InvoicePdfError &e) {
        // Without its fonts no PDF is made at all, and making one says so; the sheet stays usable.
        qCWarning(lcUi) << "Printable characters not checked:" << e.what();
    }
    // Also false when the check was skipped or the fonts failed, as the list then stays empty.
    m_unprintable = !unprintable.isEmpty();
    rows += unprintableChecks(unprintable);
    m_readiness->update(rows);
    m_eInvoiceRows->update(m_eInvoiceWanted
                               ? eInvoiceChecks(einvoice::lacksFor(m_seller, *m_client, draft, validLines(), m_format))
                               : QList<InvoiceChecksModel::Row>());
}

QString InvoiceEditorModel::eInvoiceText() const
{
    if (!eInvoiceWanted())
        return QString();
    // A format saved as its own XML file doesn't depend on the PDF's fonts, so unprintable
    // characters matter just for the Factur-X texts further down.
    if (einvoice::isXmlFile(m_format)) {
        const QString name = QLatin1String(einvoice::info(m_format).short_);
        return m_eInvoiceRows->count() > 0
            ? QStringLiteral("For the %1 e-invoice, still add:").arg(name)
            : QStringLiteral("%1 e-invoice ready: save it from the invoice’s actions").arg(name);
    }
    // Missing details are reported before unprintable characters, so the heading fits the rows
    // listed under it.
    if (m_eInvoiceRows->count() > 0)
        return QStringLiteral("For the e-invoice data (Factur-X), still add:");
    // A PDF/A file must draw every character it holds.
    return m_unprintable ? QStringLiteral("No e-invoice data (Factur-X) while a character can’t be printed")
                         : QStringLiteral("E-invoice data (Factur-X) goes with the PDF");
}
