/*
 * Turns facts about the seller, the client and the printed texts into rows of text, mark and fix,
 * and serves such rows to a view. The builder functions at the end are free functions that keep no
 * state. A caller joins the lists they return and hands them to update(), and the view reads them
 * back through data() by role. A fix is a plain word for the place to open, so rewording one here
 * also changes what the reader of FixRole receives.
 */
#include "ui/invoices/invoice_checks.h"

#include "core/business.h"
#include "core/records.h"
#include "documents/invoice_pdf.h"

// The list is flat, so a valid parent has no children.
int InvoiceChecksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InvoiceChecksModel::data(const QModelIndex &index, int role) const
{
    // Rejects an index that is out of range or from another model before m_rows.at(), which needs
    // a row that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows.at(index.row());
    switch (role) {
    case TextRole: return r.text;
    case MarkRole: return r.mark;
    case FixRole: return r.fix;
    default: return {};
    }
}

QHash<int, QByteArray> InvoiceChecksModel::roleNames() const
{
    return {{TextRole, "text"}, {MarkRole, "mark"}, {FixRole, "fix"}};
}

void InvoiceChecksModel::update(const QList<Row> &rows)
{
    syncByPlace(m_rows, rows);
}

namespace {

// Done wins over needed, and a done row loses its fix, so nothing is offered to open once the item
// is there.
InvoiceChecksModel::Row check(const QString &text, bool done, bool needed, const QString &fix)
{
    return {text, done ? QStringLiteral("done") : needed ? QStringLiteral("needed") : QStringLiteral("optional"),
            done ? QString() : fix};
}

// Where the user adds what an e-invoice lacks: the business page for the business's name, address
// and country, its tax page for its tax number, the client dialog for the client's details; the
// rest (number, lines) is on the sheet itself.
QString eInvoiceFix(const QString &lack)
{
    // Both lists must be tried before the "your " prefix below, which their entries match too:
    // "your city" gives "einvoice", while a seller gap in neither list falls through to "tax".
    static const QStringList business{QStringLiteral("your business name"), QStringLiteral("your address"),
                                      QStringLiteral("your country")};
    if (business.contains(lack))
        return QStringLiteral("business");
    static const QStringList eInvoice{QStringLiteral("your post code"), QStringLiteral("your city"),
                                      QStringLiteral("your contact name"), QStringLiteral("your contact phone"),
                                      QStringLiteral("your contact e-mail"), QStringLiteral("your electronic address")};
    if (eInvoice.contains(lack))
        return QStringLiteral("einvoice");
    if (lack.startsWith(QLatin1String("your ")))
        return QStringLiteral("tax");
    if (lack.startsWith(QLatin1String("the client")))
        return QStringLiteral("client");
    return QString();
}

} // namespace

QList<InvoiceChecksModel::Row> readinessChecks(const SellerIdentity &seller, const Client &client, bool payLinkFilled)
{
    const bool bank = !seller.bankLines().isEmpty();
    // The first label of the client's country names the row; a country without labels gives "tax
    // ID".
    const QString taxLabel = countryOf(client.country).taxLabels.value(0, QStringLiteral("tax ID"));
    return {
        check(QStringLiteral("Your name and address"), !seller.name.isEmpty(), true, QStringLiteral("business")),
        check(bank ? QStringLiteral("Your bank details") : QStringLiteral("Bank details, so the client knows how to pay"),
              bank, true, QStringLiteral("bank")),
        check(QStringLiteral("Client ") + taxLabel + QStringLiteral(" (optional)"), !client.taxLines().isEmpty(), false,
              QStringLiteral("client")),
        check(QStringLiteral("Card payment link (optional, in the box below)"), payLinkFilled, false, QString()),
    };
}

QList<InvoiceChecksModel::Row> unprintableChecks(const QList<UnprintableText> &texts)
{
    QList<InvoiceChecksModel::Row> rows;
    for (const UnprintableText &u : texts) {
        QString fix;  // the invoice's own texts are changed on the sheet
        switch (u.part) {
        case UnprintableText::Part::Business: fix = QStringLiteral("business"); break;
        case UnprintableText::Part::Tax: fix = QStringLiteral("tax"); break;
        case UnprintableText::Part::Bank: fix = QStringLiteral("bank"); break;
        case UnprintableText::Part::Client: fix = QStringLiteral("client"); break;
        case UnprintableText::Part::Invoice: break;
        }
        rows.append({u.message(), QStringLiteral("needed"), fix});
    }
    return rows;
}

QList<InvoiceChecksModel::Row> eInvoiceChecks(const QStringList &lacks)
{
    QList<InvoiceChecksModel::Row> rows;
    for (const QString &lack : lacks) {
        QString text = lack;
        // Capitalises a copy, because eInvoiceFix() compares the lower-case wording. An entry must
        // not be empty, as its first character is read.
        text[0] = text.at(0).toUpper();
        rows.append({text, QString(), eInvoiceFix(lack)});
    }
    return rows;
}
