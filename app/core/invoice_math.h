#pragma once

// Invoice arithmetic: totals, the typed tax percentage, the proposed next number, and one
// editable line of the invoice editor.

#include "core/records.h"

#include <QString>
#include <optional>

struct InvoiceTotals {
    qint64 subtotal = 0;
    qint64 tax = 0;
    qint64 total = 0;  // always subtotal + tax
    friend bool operator==(const InvoiceTotals &, const InvoiceTotals &) = default;
};

// Each line's amountFor rounded on its own and summed; tax = subtotal x rateBp / 10000 rounded
// half away from zero.
InvoiceTotals totalsFor(const QList<InvoiceLine> &lines, qint64 rateBp);

// "20" -> 2000, "7,5 %" -> 750; nothing unless a number from 0 to 100.
std::optional<qint64> parsePercent(const QString &text);

// The proposal after `last`: its trailing digit run plus one, keeping its width ("INV-099" ->
// "INV-100"); `last` + "-2" when it ends in no digit; year + "-001" when it is empty.
QString nextInvoiceNumber(const QString &last, int year);

// One editable line of the invoice editor: three texts as typed. The editor's view-model owns
// the fields; this is the value they are read from and written to.
struct EditorLine {
    std::optional<qint64> id;  // the project its unbilled time came from; none when added by hand
    QString description;
    QString time;  // as fmtHm writes it, or anything parseDuration reads
    QString rate;  // as moneyInput writes it, or anything parseMoney reads

    EditorLine() = default;
    EditorLine(const InvoiceLine &line, const QString &currency, std::optional<qint64> projectId = std::nullopt);

    // The stored line, or nothing when the description is blank, a number does not read or the
    // rate is above maxTypedMoney.
    std::optional<InvoiceLine> parse(const QString &currency) const;

    friend bool operator==(const EditorLine &, const EditorLine &) = default;
};
