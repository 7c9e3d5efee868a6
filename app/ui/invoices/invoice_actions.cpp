/*
 * Backs the actions on one stored invoice: marking it paid or unpaid, deleting it, and saving it
 * as a PDF or an XML e-invoice. load() turns the stored record into the texts and date limits a
 * view shows, while each action reads the record again through document(), so it works on what the
 * store holds at that moment. Actions run inside act(), where a thrown exception becomes a toast;
 * the local flags they return tell a finished action from a cancelled one. Changes to the store
 * end in notify(), which brings load() round again.
 */
#include "ui/invoices/invoice_actions.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/units.h"
#include "documents/invoice_document.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <stdexcept>

namespace {

// Thrown when the invoice disappeared between the tap and the action (deleted elsewhere).
struct InvoiceGone : std::runtime_error {
    InvoiceGone() : std::runtime_error("The invoice no longer exists.") {}
};

} // namespace

InvoiceActionsModel::InvoiceActionsModel(AppState *state, QObject *parent) : ViewModel(parent)
{
    // setState() refreshes at once and so calls load(), which is pure virtual in the base; that
    // works here because the base part is already constructed.
    if (state)
        setState(state);
}

void InvoiceActionsModel::setInvoiceId(qint64 id)
{
    if (id == m_id)
        return;
    // Stored before the refresh, because load() looks the invoice up by this id.
    m_id = id;
    emit invoiceIdChanged();
    refresh();
}

void InvoiceActionsModel::setPlatform(Platform *platform)
{
    if (platform == m_platform)
        return;
    m_platform = platform;
    emit changed();
}

QString InvoiceActionsModel::deleteMessage() const
{
    return QStringLiteral("The time on it can be invoiced again.");
}

void InvoiceActionsModel::load()
{
    const Repo &repo = state()->repo();
    // An id of 0 or below means no invoice is chosen, and the store isn't asked.
    const std::optional<InvoiceRecord> found = m_id > 0 ? repo.invoiceRecord(m_id) : std::nullopt;
    // markPaidOn() and markUnpaid() refuse while this is false, so the texts left from an earlier
    // invoice can't lead to a change.
    m_exists = found.has_value();
    const QDateTime now = Clock::now();
    m_today = now.date();
    if (!found) {
        m_firstPaid = {};
        emit changed();
        return;
    }
    const Invoice &i = found->invoice;
    const Client &c = found->client;
    const QString total = fmtMoney(i.total, i.currency);
    m_number = i.number;
    m_title = QStringLiteral("Invoice ") + i.number;
    m_subtitle = i.clientName + QStringLiteral(" · ") + total;
    m_paid = i.paid.has_value();
    m_paidText = m_paid ? QStringLiteral("Paid ") + fmtDate(*i.paid, DatePattern::MediumDate) : QString();
    // For example, issued 20 March with today 10 March gives 10 March, so the range up to today
    // holds one day; issued 3 March gives 3 to 10 March.
    m_question = QStringLiteral("When did ") + total + QStringLiteral(" arrive?");
    // No paid day before the issue day; an invoice dated ahead can only be paid today.
    m_firstPaid = std::min(i.issued.date(), m_today);
    m_todayText = QStringLiteral("Today · ") + fmtDate(m_today, DatePattern::DayMonth);
    m_yesterdayText = QStringLiteral("Yesterday · ") + fmtDate(m_today.addDays(-1), DatePattern::DayMonth);
    m_deleteTitle = QStringLiteral("Delete invoice ") + i.number + QStringLiteral("?");
    // Cleared first so that a plan that can't be made doesn't leave the previous invoice's note
    // showing.
    m_pdfNote.clear();
    m_xmlTitle = QStringLiteral("Save e-invoice (XML)");
    const EInvoiceFormat format = xmlFormat(repo, c);
    if (einvoice::isXmlFile(format))
        m_xmlTitle = QStringLiteral("Save e-invoice (%1)").arg(QLatin1String(einvoice::info(format).short_));
    try {
        m_pdfNote = pdfPlan(repo, i, c, found->lines).plainReason();
    } catch (const InvoicePdfError &e) {
        // No fonts, no PDF: saving it says so.
        qCWarning(lcUi) << "PDF plan not made:" << e.what();
    }
    emit changed();
}

InvoiceActionsModel::Document InvoiceActionsModel::document() const
{
    std::optional<InvoiceRecord> record = state()->repo().invoiceRecord(m_id);
    if (!record)
        throw InvoiceGone();
    return std::move(*record);
}

QString InvoiceActionsModel::fileName() const
{
    if (!state())
        return {};
    const Document d = document();
    return pdfFileName(d.invoice, d.client);
}

// Swaps each character a file system may refuse, and each control character, for one underscore,
// so the length stays the same: "Invoice 2026/007.pdf" becomes "Invoice 2026_007.pdf".
QString InvoiceActionsModel::safeFileName(const QString &name)
{
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (const QChar c : name)
        out += refused.contains(c) || c.category() == QChar::Other_Control ? QLatin1Char('_') : c;
    return out;
}

// Writes the start of `day` as the paid time, or clears it when `day` is empty. `done` is the end
// of the toast's sentence, after the invoice number.
bool InvoiceActionsModel::setPaid(std::optional<QDate> day, const QString &done)
{
    bool marked = false;
    act(day ? QStringLiteral("Couldn’t mark the invoice paid.") : QStringLiteral("Couldn’t mark the invoice unpaid."),
        [&] {
            const Document d = document();
            AppState *app = state();
            const qint64 id = m_id;
            // Read before the write, so undo restores the exact earlier value, whether that was
            // another day or unpaid.
            const std::optional<QDateTime> before = d.invoice.paid;
            app->repo().setInvoicePaid(id, day ? std::optional<QDateTime>(day->startOfDay()) : std::nullopt);
            // Captures the app state and a copy of the id instead of this model, which may be gone
            // or show another invoice by the time the user undoes.
            app->pushUndo([app, id, before] { app->repo().setInvoicePaid(id, before); });
            marked = true;
            app->notify();
            app->toast(QStringLiteral("Invoice ") + d.invoice.number + done, true);
        });
    return marked;
}

// Uses the day of the last load(), not the clock, so just after midnight the invoice still gets
// the day its label showed.
bool InvoiceActionsModel::markPaidToday()
{
    return markPaidOn(m_today.year(), m_today.month(), m_today.day());
}

bool InvoiceActionsModel::markPaidYesterday()
{
    if (!yesterdayOffered())
        return false;
    const QDate yesterday = m_today.addDays(-1);
    return markPaidOn(yesterday.year(), yesterday.month(), yesterday.day());
}

// Accepts a real calendar day from m_firstPaid to m_today, both included; anything else, such as
// 30 February, returns false without a toast.
bool InvoiceActionsModel::markPaidOn(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!m_exists || !date.isValid() || date < m_firstPaid || date > m_today)
        return false;
    return setPaid(date, QStringLiteral(" marked as paid."));
}

bool InvoiceActionsModel::markUnpaid()
{
    return m_exists && setPaid(std::nullopt, QStringLiteral(" marked as unpaid."));
}

bool InvoiceActionsModel::deleteInvoice()
{
    bool deleted = false;
    act(QStringLiteral("Couldn’t delete the invoice."), [&] {
        // Read before the deletion, since the toast needs the number afterwards; it also throws if
        // the invoice is already gone.
        const Document d = document();
        state()->repo().deleteInvoice(m_id);
        deleted = true;
        state()->notify();
        state()->toast(QStringLiteral("Invoice ") + d.invoice.number + QStringLiteral(" deleted. Its time can be invoiced again."));
    });
    return deleted;
}

// Asks for a path and writes `bytes` there. Returns false when the dialog is cancelled and throws
// when writing fails, so callers run it inside act(). A `note` that isn't empty is added to the
// toast.
bool InvoiceActionsModel::save(FileKind kind, const QString &title, const QString &name, const QString &filter,
                               const QByteArray &bytes, const QString &note)
{
    if (!m_platform)
        throw std::runtime_error("No save dialog is available.");
    const QString path = m_platform->saveFile(kind, title, safeFileName(name), {filter});
    if (path.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit(), so a failed or
    // short write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(file.errorString().toStdString());
    const QString folder = QFileInfo(path).absolutePath();
    // The toast's button can be pressed after the platform object is destroyed; the QPointer then
    // reads as null and the press does nothing.
    QPointer<Platform> platform = m_platform;
    // Taken from the chosen path, because the user may have changed the suggested name in the
    // dialog.
    const QString saved = QStringLiteral("Saved ") + QFileInfo(path).fileName();
    state()->toastWithAction(note.isEmpty() ? saved : saved + QStringLiteral(". ") + note, QStringLiteral("Show folder"),
                             [platform, folder] {
                                 if (platform && !platform->openUrl(QUrl::fromLocalFile(folder)))
                                     throw std::runtime_error("The folder could not be opened.");
                             });
    return true;
}

bool InvoiceActionsModel::savePdf()
{
    bool saved = false;
    act(QStringLiteral("Couldn’t save the PDF."), [&] {
        const Document d = document();
        const PdfPlan plan = pdfPlan(state()->repo(), d.invoice, d.client, d.lines);
        // Built before the dialog opens, so a document that can't be made fails before the user
        // picks a place for it.
        const QByteArray bytes = invoicePdf(plan);
        saved = save(FileKind::Pdf, QStringLiteral("Save invoice PDF"), pdfFileName(d.invoice, d.client),
                     QStringLiteral("PDF files (*.pdf)"), bytes, plan.plainReason());
    });
    return saved;
}

bool InvoiceActionsModel::saveXml()
{
    bool saved = false;
    act(QStringLiteral("Couldn’t save the e-invoice."), [&] {
        const Document d = document();
        const QStringList lacks = eInvoiceLacks(state()->repo(), d.invoice, d.client, d.lines);
        if (!lacks.isEmpty()) {
            // Missing details are an answer, not an error: the lambda returns normally and `saved`
            // stays false, so the user sees this list instead of the failure toast.
            state()->toast(QStringLiteral("The e-invoice still needs ") + lacks.join(QStringLiteral(", "))
                           + QStringLiteral(". Nothing was saved."));
            return;
        }
        const QByteArray xml = eInvoiceXml(state()->repo(), d.invoice, d.client, d.lines);
        const EInvoiceFormat format = xmlFormat(state()->repo(), d.client);
        saved = save(FileKind::Xml, QStringLiteral("Save e-invoice"), xmlFileName(d.invoice, d.client, format),
                     QStringLiteral("XML files (*.xml)"), xml);
    });
    return saved;
}
