#pragma once

#include "services/platform.h"
#include "ui/invoices/invoice_editor.h"  // complete for the QPointer and the property
#include "ui/common/view_model.h"

#include <QPointer>
#include <QTemporaryFile>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

Q_MOC_INCLUDE("ui/invoices/invoice_editor.h")

// The preview of an invoice's PDF: a stored invoice (`invoiceId`), which can also be printed, or
// the invoice editor's unsaved draft (`draft`), drawn from its current values with the lines that
// parse and nothing stored. The document is written to a private temporary file that Qt PDF's
// view reads (`source`); it lives as long as the page.
class InvoicePreviewModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 invoiceId READ invoiceId WRITE setInvoiceId NOTIFY invoiceIdChanged)
    Q_PROPERTY(InvoiceEditorModel *draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(Platform *platform READ platform WRITE setPlatform NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY sourceChanged)
    // Only a stored invoice prints from here; a draft's preview shows the pages alone.
    Q_PROPERTY(bool printable READ printable NOTIFY draftChanged)

public:
    explicit InvoicePreviewModel(AppState *state = nullptr, QObject *parent = nullptr);
    ~InvoicePreviewModel() override;

    qint64 invoiceId() const { return m_id; }
    void setInvoiceId(qint64 id);
    InvoiceEditorModel *draft() const { return m_draft; }
    void setDraft(InvoiceEditorModel *draft);
    Platform *platform() const { return m_platform; }
    void setPlatform(Platform *platform);

    QString title() const { return m_title; }
    QUrl source() const { return m_source; }
    bool ready() const { return !m_source.isEmpty(); }
    bool printable() const { return !m_draft; }
    // The document's name, also the print job's: "Invoice 2026-007 Acme Ltd.pdf".
    QString fileName() const { return m_fileName; }

    void load() override;

    // The system print dialog for the document shown; false when cancelled or not printed.
    Q_INVOKABLE bool printDocument();

signals:
    void invoiceIdChanged();
    void draftChanged();
    void changed();
    void sourceChanged();

private:
    void show(const Invoice &invoice, const Client &client, const QList<InvoiceLine> &lines);

    qint64 m_id = -1;
    QPointer<InvoiceEditorModel> m_draft;
    QPointer<Platform> m_platform;
    QString m_title, m_fileName;
    QByteArray m_bytes;
    std::unique_ptr<QTemporaryFile> m_file;
    QUrl m_source;
};
