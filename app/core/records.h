#pragma once

// The store's records: plain immutable values built from query rows. They live in core because
// the pure rules (tax lines, invoice arithmetic, the PDF) take them as inputs.

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

struct Client {
    qint64 id = 0;
    QString name;
    QString currency;
    QString address;
    QString payLink;
    QString country;                 // '' when not chosen
    // ISO 3166 alpha-2 code where the country table cannot tell it: the "Other" row, or the "EU"
    // row without a VAT ID to read it from. '' when not given.
    QString countryIso;
    QMap<QString, QString> taxInfo;  // tax-field label -> value
    // The structured details e-invoices need, beside the free address the PDF prints ('' when not
    // given): street lines (line feeds between them), post code, city; the electronic address
    // (a scheme of the Peppol list, "0208", "0204", "EM", …, and the identifier in it); the buyer
    // reference its invoices carry unless one says otherwise; the e-invoice format it takes (see
    // EInvoiceFormat in core/einvoice_format.h; '' = the program's default).
    QString street;
    QString postCode;
    QString city;
    QString endpointScheme;
    QString endpointId;
    QString buyerReference;
    QString eInvoiceFormat;
    bool archived = false;           // hidden from the clients list and the pickers

    // The client's filled tax lines ("VAT number: GB123"), in the order of its country's labels.
    QStringList taxLines() const;
};

struct Project {
    qint64 id = 0;
    qint64 clientId = 0;
    qint64 rateMinor = 0;  // per hour, minor units of `currency`
    QString name;
    QString clientName;
    QString currency;
    bool billable = true;
    bool archived = false;        // the project's own flag
    bool clientArchived = false;  // its client's flag

    // Offered in the project pickers: neither it nor its client is archived.
    bool active() const { return !archived && !clientArchived; }

    // "Client · Project", the caption of a project everywhere.
    QString label() const { return clientName + QStringLiteral(" · ") + name; }
};

struct Entry {
    qint64 id = 0;
    qint64 projectId = 0;
    QString task;
    QDateTime start;
    std::optional<int> minutes;        // absent for the running entry
    std::optional<qint64> invoiceId;   // absent while unbilled
    bool billedElsewhere = false;      // imported as already invoiced in another program

    // Billed time is protected: an invoice of this program or of the one it came from holds it.
    bool billed() const { return invoiceId.has_value() || billedElsewhere; }

    bool running() const { return !minutes.has_value(); }
    // start + minutes; absent while running.
    std::optional<QDateTime> end() const
    {
        if (!minutes)
            return std::nullopt;
        return start.addSecs(qint64(*minutes) * 60);
    }
    // `minutes`, or for the running entry the whole minutes from start to now (truncated).
    int minutesAt(const QDateTime &now) const
    {
        if (minutes)
            return *minutes;
        return int(start.msecsTo(now) / 60000);
    }
};

struct Invoice {
    qint64 id = 0;
    qint64 clientId = 0;
    qint64 taxBp = 0;
    qint64 subtotal = 0;
    qint64 tax = 0;
    qint64 total = 0;
    QString number;
    QString clientName;
    QString currency;
    QString payLink;
    QString notes;
    QString buyerReference;  // "Your reference" (BT-10): the client's reference for this invoice
    QDateTime issued;
    QDateTime due;
    std::optional<QDateTime> paid;  // absent while unpaid
    // The service period it bills, [from, to) local midnights in its time zone; both invalid
    // when it has none (an old invoice without billed time).
    QDateTime periodFrom;
    QDateTime periodTo;
    QString timeZone;  // IANA id of the zone its days are counted in; '' = the computer's

    // Unpaid and past its due day: due on a date, it turns overdue at the start of the next day.
    bool overdueAt(const QDateTime &now) const;
};

// What a list of invoices shows of one, with its instants as stored (ms since the epoch): a list
// of years of invoices converts only the dates it puts on screen.
struct InvoiceSummary {
    qint64 id = 0;
    qint64 total = 0;
    QString number;
    QString clientName;
    QString currency;
    qint64 issuedMs = 0;
    qint64 dueMs = 0;
    std::optional<qint64> paidMs;  // absent while unpaid

    bool operator==(const InvoiceSummary &) const = default;
};

struct InvoiceLine {
    QString description;
    int minutes = 0;
    qint64 rateMinor = 0;
    std::optional<qint64> projectId;  // the project whose time it bills; none when typed by hand
    // The days its billed entries start on, [from, to) local midnights; invalid when it bills
    // none. Written by the store from the entries, never by the editor.
    QDateTime periodFrom;
    QDateTime periodTo;

    friend bool operator==(const InvoiceLine &, const InvoiceLine &) = default;
};

// One finished entry with the names and numbers the CSV export writes (Repo::exportRows).
struct ExportRow {
    QDateTime start;
    int minutes = 0;
    QString client;
    QString project;
    QString task;
    QString currency;
    qint64 rateMinor = 0;
    bool billable = true;
    bool invoiced = false;
    QString invoiceNumber;  // of the invoice that billed it
};
