#include "core/business.h"

Business Business::of(const SellerIdentity &seller)
{
    Business b;
    b.country = seller.country;
    b.name = seller.name;
    b.address = seller.address;
    QStringList lines = filledLines(b.country.taxLabels, seller.tax);
    if (!seller.freeTax.isEmpty())
        lines << seller.freeTax;
    b.taxText = lines.join(u'\n');
    for (const QString &label : b.country.bankLabels) {
        const QString value = seller.bank.value(label);
        if (!value.isEmpty())
            b.bankLines.append({label, value});
    }
    if (!seller.freeBank.isEmpty())
        b.bankLines.append({QString(), seller.freeBank});
    return b;
}
