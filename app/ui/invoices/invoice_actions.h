#pragma once

#include "services/platform.h"
#include "ui/common/view_model.h"

#include <QDate>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

struct Invoice;
struct Client;

// Everything that can be done to one stored invoice (the actions dialog and the question "When
// did the money arrive?"): mark it paid or unpaid, save its PDF or its e-invoice, delete it. The
// invoice is read afresh on every refresh; when it is gone, `exists` turns false.
class InvoiceActionsModel : public ViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 invoiceId READ invoiceId WRITE setInvoiceId NOTIFY invoiceIdChanged)
    Q_PROPERTY(Platform *platform READ platform WRITE setPlatform NOTIFY changed)
    Q_PROPERTY(bool exists READ exists NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool paid READ paid NOTIFY changed)
    Q_PROPERTY(QString paidText READ paidText NOTIFY changed)
    Q_PROPERTY(QString questionTitle READ questionTitle NOTIFY changed)
    Q_PROPERTY(QString todayText READ todayText NOTIFY changed)
    Q_PROPERTY(QString yesterdayText READ yesterdayText NOTIFY changed)
    Q_PROPERTY(bool yesterdayOffered READ yesterdayOffered NOTIFY changed)
    // The days "Another day…" may pick, ISO dates; the picker starts at the last (today).
    Q_PROPERTY(QString firstPaidDay READ firstPaidDayIso NOTIFY changed)
    Q_PROPERTY(QString lastPaidDay READ lastPaidDayIso NOTIFY changed)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY changed)
    Q_PROPERTY(QString deleteMessage READ deleteMessage CONSTANT)
    // Why the PDF goes out without the e-invoice data although it is switched on, in the
    // editor's readiness words; "" when it goes with it or is off.
    Q_PROPERTY(QString pdfNote READ pdfNote NOTIFY changed)
    // "Save e-invoice (XRechnung CII)", … for the client's format; "(XML)" for the EN 16931 CII.
    Q_PROPERTY(QString xmlTitle READ xmlTitle NOTIFY changed)

public:
    explicit InvoiceActionsModel(AppState *state = nullptr, QObject *parent = nullptr);

    qint64 invoiceId() const { return m_id; }
    void setInvoiceId(qint64 id);
    Platform *platform() const { return m_platform; }
    void setPlatform(Platform *platform);

    bool exists() const { return m_exists; }
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    bool paid() const { return m_paid; }
    QString paidText() const { return m_paidText; }
    QString questionTitle() const { return m_question; }
    QString todayText() const { return m_todayText; }
    QString yesterdayText() const { return m_yesterdayText; }
    bool yesterdayOffered() const { return m_firstPaid.isValid() && m_today.addDays(-1) >= m_firstPaid; }
    QDate firstPaidDay() const { return m_firstPaid; }
    QDate lastPaidDay() const { return m_today; }
    QString firstPaidDayIso() const { return m_firstPaid.toString(Qt::ISODate); }
    QString lastPaidDayIso() const { return m_today.toString(Qt::ISODate); }
    QString deleteTitle() const { return m_deleteTitle; }
    QString deleteMessage() const;
    QString pdfNote() const { return m_pdfNote; }
    QString xmlTitle() const { return m_xmlTitle; }

    void load() override;

    // Stores the day the money arrived (its local midnight), offering Undo. A day outside
    // firstPaidDay … lastPaidDay is refused. Each returns whether the invoice is now marked.
    Q_INVOKABLE bool markPaidToday();
    Q_INVOKABLE bool markPaidYesterday();
    Q_INVOKABLE bool markPaidOn(int year, int month, int day);
    Q_INVOKABLE bool markUnpaid();
    // Deletes the invoice (its time becomes unbilled again); the caller has asked first.
    Q_INVOKABLE bool deleteInvoice();

    // Asks where to save the PDF, proposing fileName() made safe for a file system, and writes
    // it; then a toast offers to show the folder. Cancelling the save dialog changes nothing.
    Q_INVOKABLE bool savePdf();
    // The same for the e-invoice XML; when the invoice lacks what an e-invoice needs, a toast
    // says what and nothing is asked or saved.
    Q_INVOKABLE bool saveXml();

    // The document's name, "Invoice 2026-007 Acme Ltd.pdf", with the client's current name.
    QString fileName() const;

    // `name` with the characters file systems refuse (\ / : * ? " < > | and control
    // characters) replaced by "_": "A/7" would otherwise name a folder.
    static QString safeFileName(const QString &name);

signals:
    void invoiceIdChanged();
    void changed();

private:
    using Document = InvoiceRecord;
    Document document() const;
    bool setPaid(std::optional<QDate> day, const QString &done);
    // `note` follows "Saved …" in the toast.
    bool save(FileKind kind, const QString &title, const QString &name, const QString &filter, const QByteArray &bytes,
              const QString &note = QString());

    qint64 m_id = -1;
    QPointer<Platform> m_platform;
    bool m_exists = false;
    bool m_paid = false;
    QString m_number;
    QString m_title, m_subtitle, m_paidText, m_question, m_todayText, m_yesterdayText, m_deleteTitle, m_pdfNote;
    QString m_xmlTitle = QStringLiteral("Save e-invoice (XML)");
    QDate m_today, m_firstPaid;
};
