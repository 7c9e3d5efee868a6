/*
 * Turns two moments into a valid range of whole days for the editor.
 */
#include "ui/clients/invoice_range.h"

#include "core/client_rules.h"
#include "core/units.h"

InvoiceRange invoiceRangeFor(qint64 clientId, const QDateTime &since, const QDateTime &now)
{
    // Since 5 March 14:00, asked on 9 March: 5 March 00:00 to 10 March 00:00.
    return {true, clientId, dayOf(since).toMSecsSinceEpoch(), tomorrow(now).toMSecsSinceEpoch()};
}
