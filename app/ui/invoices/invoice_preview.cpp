/*
 * Keeps a temporary PDF in step with a stored invoice or an editor's draft. The setters for either
 * ask for a refresh, load() picks what to draw, and show() makes the bytes and swaps the file only
 * when they differ. printDocument() hands that same file to the platform.
 */
#include "ui/invoices/invoice_preview.h"

#include "documents/invoice_document.h"
#include "ui/invoices/invoice_editor.h"

#include <QDir>

#include <stdexcept>

InvoicePreviewModel::InvoicePreviewModel(AppState *state, QObject *parent) : ViewModel(parent)
{
    if (state)
        setState(state);
}

InvoicePreviewModel::~InvoicePreviewModel() = default;

void InvoicePreviewModel::setInvoiceId(qint64 id)
{
    if (id == m_id)
        return;
    m_id = id;
    emit invoiceIdChanged();
    refresh();
}

void InvoicePreviewModel::setDraft(InvoiceEditorModel *draft)
{
    if (draft == m_draft)
        return;
    m_draft = draft;
    emit draftChanged();
    refresh();
}

void InvoicePreviewModel::setPlatform(Platform *platform)
{
    if (platform == m_platform)
        return;
    // The pages don't depend on the platform, so there is no refresh.
    m_platform = platform;
    emit changed();
}

void InvoicePreviewModel::load()
{
    // A draft wins over an invoice id when both are set.
    if (m_draft) {
        const std::optional<Client> &client = m_draft->client();
        if (!client)
            return;  // the editor offers no preview before a client is chosen
        m_title = QStringLiteral("PDF preview");
        show(m_draft->previewInvoice(), *client, m_draft->validLines());
        return;
    }
    if (m_id <= 0)
        return;
    const std::optional<InvoiceRecord> record = state()->repo().invoiceRecord(m_id);
    if (!record)
        return;  // deleted meanwhile: the last document stays on screen
    m_title = QStringLiteral("Invoice ") + record->invoice.number;
    show(record->invoice, record->client, record->lines);
}

void InvoicePreviewModel::show(const Invoice &invoice, const Client &client, const QList<InvoiceLine> &lines)
{
    m_fileName = pdfFileName(invoice, client);
    // Sent before the PDF is made, so the title is current even if the bytes turn out the same or
    // writing fails.
    emit changed();

    const QByteArray bytes = invoicePdf(state()->repo(), invoice, client, lines);
    if (bytes == m_bytes && m_file)
        return;
    // A new file each time: the view reloads when its source changes.
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("hourwell-preview-XXXXXX.pdf")));
    // Thrown before any member is replaced, so after a failure the previous file and source stay
    // in place.
    if (!file->open() || file->write(bytes) != bytes.size() || !file->flush())
        throw std::runtime_error(file->errorString().toStdString());
    file->close();
    m_bytes = bytes;
    // This deletes the previous temporary file, so m_source must move to the new one.
    m_file = std::move(file);
    m_source = QUrl::fromLocalFile(m_file->fileName());
    emit sourceChanged();
}

bool InvoicePreviewModel::printDocument()
{
    bool printed = false;
    act(QStringLiteral("Couldn’t print the invoice."), [&] {
        if (!m_file)
            throw std::runtime_error("the document is not ready");
        if (!m_platform)
            throw std::runtime_error("no printing is available");
        // The one place that sets printed, so a throw above leaves it false.
        printed = m_platform->printPdf(m_file->fileName(), m_fileName);
    });
    return printed;
}
