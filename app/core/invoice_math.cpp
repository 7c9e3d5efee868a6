/*
 * Does the arithmetic and text conversion behind an invoice. Amounts stay in integer minor units
 * and the tax rate in hundredths of a percent, so rounding happens at defined points. Typed text
 * is turned into numbers here, and input that cannot be read gives an empty optional, not a zero.
 */
#include "core/invoice_math.h"

#include "core/decimal.h"
#include "core/units.h"

#include <QtNumeric>
#include <cmath>

InvoiceTotals totalsFor(const QList<InvoiceLine> &lines, qint64 rateBp)
{
    InvoiceTotals t;
    for (const InvoiceLine &line : lines)
        t.subtotal += amountFor(line.minutes, line.rateMinor);
    // Integer rounding of subtotal x rate / 10000: the same result as doing it in doubles while
    // the product is exact, and still exact beyond 2^53.
    qint64 product = 0;
    // Only a product outside the qint64 range comes here; the double result is then an
    // approximation.
    if (qMulOverflow(t.subtotal, rateBp, &product)) {
        t.tax = std::llround(double(t.subtotal) * double(rateBp) / 10000.0);
        t.total = t.subtotal + t.tax;
        return t;
    }
    const qint64 q = product / 10000;
    const qint64 r = product % 10000;
    // Division truncates toward zero, so the remainder has the product's sign and each sign needs
    // its own test. A product of 5000 gives q 0, r 5000 and tax 1; -5000 gives -1.
    t.tax = r >= 5000 ? q + 1 : r <= -5000 ? q - 1 : q;
    t.total = t.subtotal + t.tax;
    return t;
}

std::optional<qint64> parsePercent(const QString &text)
{
    QString t = text.trimmed();
    t.remove(u'%');
    t.replace(u',', u'.');
    // The second trim drops the space left before the removed sign: "7,5 %" becomes "7.5 " and
    // then "7.5".
    const std::optional<Decimal> d = Decimal::parse(t.trimmed());
    if (!d)
        return std::nullopt;
    const double value = d->toDouble();
    // Written as a negated range so that a NaN would be refused too.
    if (!(value >= 0.0 && value <= 100.0))
        return std::nullopt;
    // Rounded on the typed digits: 12.345 % is 1235 bp.
    return d->scaledRound(1, 2);
}

QString nextInvoiceNumber(const QString &last, int year)
{
    if (last.isEmpty())
        return QString::number(year) + QStringLiteral("-001");
    qsizetype start = last.size();
    while (start > 0 && last[start - 1] >= u'0' && last[start - 1] <= u'9')
        --start;
    if (start == last.size())
        return last + QStringLiteral("-2");

    // Add one to the digit run as text, so a run of any length counts on.
    QString run = last.mid(start);
    // Trailing nines turn to zero until a digit can take the carry: "099" becomes "100". When all
    // are nines, i ends at -1 and a 1 goes in front: "999" becomes "1000".
    qsizetype i = run.size() - 1;
    while (i >= 0 && run[i] == u'9')
        run[i--] = u'0';
    if (i >= 0)
        run[i] = QChar(run[i].unicode() + 1);
    else
        run.prepend(u'1');
    return last.left(start) + run;
}

// A project id passed in wins over the line's own.
EditorLine::EditorLine(const InvoiceLine &line, const QString &currency, std::optional<qint64> projectId)
    : id(projectId ? projectId : line.projectId), description(line.description), time(fmtHm(line.minutes)),
      rate(moneyInput(line.rateMinor, currency))
{
}

std::optional<InvoiceLine> EditorLine::parse(const QString &currency) const
{
    const QString desc = description.trimmed();
    const std::optional<int> minutes = parseDuration(time);
    const std::optional<qint64> rateMinor = parseMoney(rate, currency);
    if (desc.isEmpty() || !minutes || !rateMinor || *rateMinor > maxTypedMoney(currency))
        return std::nullopt;
    return InvoiceLine{desc, *minutes, *rateMinor, id, {}, {}};
}
