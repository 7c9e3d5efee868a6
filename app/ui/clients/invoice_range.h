#pragma once

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the invoice editor opens on for a client's unbilled time: the client and the days, as
// local-time instants in milliseconds since the epoch. Not valid when there is nothing to invoice.
struct InvoiceRange {
    Q_GADGET
    QML_VALUE_TYPE(invoiceRange)
    Q_PROPERTY(bool valid MEMBER valid)
    Q_PROPERTY(qint64 clientId MEMBER clientId)
    Q_PROPERTY(qint64 fromMs MEMBER fromMs)
    Q_PROPERTY(qint64 toMs MEMBER toMs)

public:
    bool valid = false;
    qint64 clientId = -1;
    qint64 fromMs = -1;
    qint64 toMs = -1;

    bool operator==(const InvoiceRange &) const = default;
};

// The range for invoicing the time of `clientId` since `since`: from the start of that day up to
// the start of tomorrow, so today's time is in it.
InvoiceRange invoiceRangeFor(qint64 clientId, const QDateTime &since, const QDateTime &now);
