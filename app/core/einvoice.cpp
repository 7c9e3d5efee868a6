/*
 * Turns the seller's identity and a client record into the parties and bank account of an
 * electronic invoice, picks its VAT category and lists what still blocks it. Both sides run
 * through party(), which sorts the labelled tax values by role, settles the ISO country and only
 * then builds the VAT identifier, and through structure(), which fills the address parts. The
 * category and the list of gaps are worked out from these same parties, so they agree on country
 * and VAT number. Apart from constant tables nothing is shared between calls.
 */
#include "core/einvoice.h"

#include "core/einvoice_format.h"
#include "core/einvoice_parties.h"
#include "core/invoice_math.h"
#include "core/units.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace einvoice {
namespace {

// The code lists of the norm's validation rules (country codes, currency codes).
const QString kIsoCountries = QStringLiteral(
    " 1A AD AE AF AG AI AL AM AN AO AQ AR AS AT AU AW AX AZ BA BB BD BE BF BG BH BI BL BJ BM BN BO BQ BR BS BT BV BW"
    " BY BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CW CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK"
    " FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR IS"
    " IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD ME MF MG MH MK ML MM"
    " MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL PM PN PR PS"
    " PT PW PY QA RE RO RS RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR ST SV SX SY SZ TC TD TF TG TH TJ TK TL"
    " TM TN TO TR TT TV TW TZ UA UG UM US UY UZ VA VC VE VG VI VN VU WF WS XI YE YT ZA ZM ZW ");
const QString kIsoCurrencies = QStringLiteral(
    " AED AFN ALL AMD AOA ARS AUD AWG AZN BAM BBD BDT BHD BIF BMD BND BOB BOV BRL BSD BTN BWP BYN BZD CAD CDF CHE CHF"
    " CHW CLF CLP CNH CNY COP COU CRC CUP CVE CZK DJF DKK DOP DZD EGP ERN ETB EUR FJD FKP GBP GEL GHS GIP GMD GNF GTQ"
    " GYD HKD HNL HTG HUF IDR ILS INR IQD IRR ISK JMD JOD JPY KES KGS KHR KMF KPW KRW KWD KYD KZT LAK LBP LKR LRD LSL"
    " LYD MAD MDL MGA MKD MMK MNT MOP MRU MUR MVR MWK MXN MXV MYR MZN NAD NGN NIO NOK NPR NZD OMR PAB PEN PGK PHP PKR"
    " PLN PYG QAR RON RSD RUB RWF SAR SBD SCR SDG SEK SGD SHP SLE SOS SRD SSP STD SVC SYP SZL THB TJS TMT TND TOP TRY"
    " TTD TWD TZS UAH UGX USD USN UYI UYU UYW UZS VES VED VND VUV WST XAF XAG XAU XBA XBB XBC XBD XCD XCG XDR XOF XPD"
    " XPF XPT XSU XTS XUA XXX YER ZAR ZMW ZWG ");
const QString kEuMembers = QStringLiteral(
    " AT BE BG CY CZ DE DK EE ES FI FR GR HR HU IE IT LT LU LV MT NL PL PT RO SE SI SK ");

// Codes are searched with a blank on both sides, which is why each list starts and ends with one:
// "DE" is looked up as " DE ". A code with a blank inside is refused, since "DE DJ" would
// otherwise match across two neighbours. Case counts.
bool listed(const QString &list, const QString &code)
{
    return !code.isEmpty() && !code.contains(u' ') && list.contains(u' ' + code + u' ');
}

// What a tax label of the country table holds, for the XML's purposes.
enum class TaxRole { Vat, Registration, Legal, Subdivision, None };

// The label must match exactly. One reworded in the country table but not here falls to None, and
// its value then fills no identifier of the party.
TaxRole roleOf(const QString &label)
{
    static const QMap<QString, TaxRole> roles{
        {QStringLiteral("VAT number"), TaxRole::Vat},
        {QStringLiteral("VAT ID"), TaxRole::Vat},
        {QStringLiteral("GSTIN"), TaxRole::Registration},
        {QStringLiteral("PAN"), TaxRole::Registration},
        {QStringLiteral("EIN / Tax ID"), TaxRole::Registration},
        {QStringLiteral("GST/HST number"), TaxRole::Registration},
        {QStringLiteral("ABN"), TaxRole::Registration},
        {QStringLiteral("GST number"), TaxRole::Registration},
        {QStringLiteral("GST reg. no."), TaxRole::Registration},
        {QStringLiteral("TRN"), TaxRole::Registration},
        {QStringLiteral("Tax ID"), TaxRole::Registration},
        {QStringLiteral("Company number"), TaxRole::Legal},
        {QStringLiteral("NZBN"), TaxRole::Legal},
        {QStringLiteral("UEN"), TaxRole::Legal},
        {QStringLiteral("State"), TaxRole::Subdivision},
        {QStringLiteral("Province"), TaxRole::Subdivision},
    };
    return roles.value(label, TaxRole::None);
}

// A VAT identifier as written by the user, without the blanks, dots and dashes people group it with.
QString compactVat(const QString &typed)
{
    // "de 123.456-789" becomes "DE123456789". The upper case matters as much as the removal,
    // because the code lists hold capitals.
    static const QRegularExpression grouping(QStringLiteral("[\\s.\\-]"));
    return QString(typed).remove(grouping).toUpper();
}

// At least one character must follow the two letters, so a bare "DE" is not a prefix. The limit of
// 128 keeps out letters such as "Ä", which isLetter() accepts but no country code contains.
bool hasLetterPrefix(const QString &vat)
{
    return vat.size() > 2 && vat.at(0).isLetter() && vat.at(1).isLetter() && vat.at(0).unicode() < 128
        && vat.at(1).unicode() < 128;
}

// The ISO country of a row of the country table; "" for the rows that are not one country.
QString tableIso(const Country &country)
{
    return country.code == QLatin1String("EU") || country.code == QLatin1String("XX") ? QString() : country.code;
}

// One value per role; an empty string means that no filled label had that role.
struct Sorted {
    QString vat, registration, legal, subdivision;
};

// The labelled values of a party sorted by role; the first filled label of a role wins.
Sorted sortTaxValues(const Country &country, const std::function<QString(const QString &)> &value)
{
    Sorted s;
    for (const QString &label : country.taxLabels) {
        // Trimmed before the test, so a value of blanks alone cannot take the slot from a later
        // label of the same role.
        const QString v = value(label).trimmed();
        if (v.isEmpty())
            continue;
        QString *slot = nullptr;
        switch (roleOf(label)) {
        case TaxRole::Vat: slot = &s.vat; break;
        case TaxRole::Registration: slot = &s.registration; break;
        case TaxRole::Legal: slot = &s.legal; break;
        case TaxRole::Subdivision: slot = &s.subdivision; break;
        case TaxRole::None: break;
        }
        if (slot && slot->isEmpty())
            *slot = v;
    }
    return s;
}

// The VAT identifier with its prefix: the typed one, or the party's country code in front (Greece
// writes "EL"); "" when neither is there.
QString prefixedVat(const QString &typed, const QString &iso)
{
    const QString vat = compactVat(typed);
    // The order of the tests decides: letters in front are judged as typed and never get a second
    // prefix. "ZZ123" gives an empty result because ZZ is not listed.
    if (hasLetterPrefix(vat))
        return vatCountry(vat).isEmpty() ? QString() : vat;  // a prefix that names no country is no VAT ID
    if (vat.isEmpty())
        return vat;
    if (iso.isEmpty())
        return QString();
    // "123456789" becomes "DE123456789" for DE and "EL123456789" for GR, the reverse of the
    // mapping in vatCountry().
    return (iso == QLatin1String("GR") ? QStringLiteral("EL") : iso) + vat;
}

// Trimming also removes the CR that a CRLF break leaves behind after the split at LF. An address
// of blank lines gives an empty list, which eInvoiceLacks() reports as missing.
QStringList lines(const QString &address)
{
    QStringList out;
    for (const QString &line : address.split(u'\n')) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

Party party(const QString &name, const QString &address, const Country &country, const QString &explicitIso,
            const std::function<QString(const QString &)> &value)
{
    const Sorted s = sortTaxValues(country, value);
    Party p;
    p.name = name.trimmed();
    p.address = address.trimmed();
    p.addressLines = lines(address);
    p.subdivision = s.subdivision;
    p.taxRegistration = s.registration;
    p.legalId = s.legal;
    p.iso = tableIso(country);
    if (p.iso.isEmpty() && country.code == QLatin1String("EU")) {
        // One row stands for every member state: the VAT number's prefix says which.
        const QString fromVat = vatCountry(compactVat(s.vat));
        // "EL123456789" gives GR here. A number without a prefix leaves the choice to explicitIso,
        // which counts only when it is a member state; otherwise the country stays empty.
        p.iso = isEuMember(fromVat) ? fromVat : (isEuMember(explicitIso) ? explicitIso : QString());
    } else if (p.iso.isEmpty() && isIsoCountry(explicitIso)) {
        // Reached only by the "XX" row, which accepts every listed country. A row that is a
        // country itself keeps its own code, whatever explicitIso says.
        p.iso = explicitIso;
    }
    // Needs the country settled above, since a number typed without a prefix takes it from there.
    p.vatId = prefixedVat(s.vat, p.iso);
    return p;
}

// The structured address: what was given, each part on its own, else the free address's reading.
void structure(Party &p, const QString &address, const QString &street, const QString &postCode, const QString &city)
{
    const AddressParts read = splitAddress(address);
    p.streetLines = street.trimmed().isEmpty() ? read.street : lines(street);
    p.postCode = postCode.trimmed().isEmpty() ? read.postCode : postCode.trimmed();
    p.city = city.trimmed().isEmpty() ? read.city : city.trimmed();
}

} // namespace

// Greece is listed as GR, so a VAT prefix has to pass through vatCountry() first; "EL" itself is
// no member here.
bool isEuMember(const QString &iso)
{
    return listed(kEuMembers, iso);
}

bool isIsoCountry(const QString &code)
{
    return listed(kIsoCountries, code);
}

QList<QPair<QString, QString>> namedIsoCountries(bool euOnly)
{
    QList<QPair<QString, QString>> out;
    // The blanks at both ends of the lists would otherwise yield empty codes.
    for (const QString &code : (euOnly ? kEuMembers : kIsoCountries).split(u' ', Qt::SkipEmptyParts)) {
        const QLocale::Territory territory = QLocale::codeToTerritory(code);
        // Codes of the list that name no present-day country of their own (Kosovo's "1A", the
        // Netherlands Antilles, Northern Ireland) are left to the country table's rows.
        if (territory == QLocale::AnyTerritory || code == QLatin1String("AN") || code == QLatin1String("XI"))
            continue;
        out.append({code, QLocale::territoryToString(territory)});
    }
    // The lists run by code, where DE stands before DK; by name Denmark comes before Germany.
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return QString::localeAwareCompare(a.second, b.second) < 0;
    });
    return out;
}

bool isIsoCurrency(const QString &code)
{
    return listed(kIsoCurrencies, code);
}

// Expects an identifier without grouping marks, as compactVat() leaves it: a blank in front or
// between the two letters hides the prefix and gives an empty result. The digits themselves are
// not checked.
QString vatCountry(const QString &vatId)
{
    if (!hasLetterPrefix(vatId))
        return QString();
    const QString prefix = vatId.left(2).toUpper();
    if (prefix == QLatin1String("EL"))
        return QStringLiteral("GR");
    return isIsoCountry(prefix) ? prefix : QString();
}

Party seller(const SellerIdentity &identity)
{
    Party p = party(identity.name, identity.address, identity.country, identity.countryIso,
                    [&identity](const QString &label) { return identity.tax.value(label); });
    structure(p, identity.address, identity.street, identity.postCode, identity.city);
    p.taxLines = identity.taxLines();
    p.endpointScheme = identity.endpointScheme;
    p.endpointId = compactEndpoint(identity.endpointScheme, identity.endpointId);
    p.contactName = identity.contactName;
    p.contactPhone = identity.contactPhone;
    p.contactEmail = identity.contactEmail;
    return p;
}

Party buyer(const Client &client)
{
    // Trimmed and put in capitals because the code lists match case: a stored " fr" still counts
    // as FR.
    Party p = party(client.name, client.address, countryOf(client.country), client.countryIso.trimmed().toUpper(),
                    [&client](const QString &label) { return client.taxInfo.value(label); });
    structure(p, client.address, client.street, client.postCode, client.city);
    p.taxLines = client.taxLines();
    // The trimmed scheme, not the stored one, is passed on to compact the ID, so both fields of
    // the party rest on the same scheme.
    p.endpointScheme = client.endpointScheme.trimmed();
    p.endpointId = compactEndpoint(p.endpointScheme, client.endpointId);
    return p;
}

Account account(const SellerIdentity &identity)
{
    Account a;
    // Each filled value ends up somewhere: in its own field, or in others with its label in front.
    // If both "Account holder" and "Account name" are filled, the first in the country's order
    // becomes the holder and the second goes to others.
    for (const QString &label : identity.country.bankLabels) {
        const QString value = identity.bank.value(label).trimmed();
        if (value.isEmpty())
            continue;
        if (label == QLatin1String("IBAN"))
            a.iban = QString(value).remove(QRegularExpression(QStringLiteral("\\s"))).toUpper();
        else if (label == QLatin1String("Account number") && a.number.isEmpty())
            a.number = value;
        else if ((label == QLatin1String("Account holder") || label == QLatin1String("Account name")) && a.holder.isEmpty())
            a.holder = value;
        else if (label.startsWith(QLatin1String("SWIFT")) && a.bic.isEmpty())
            a.bic = QString(value).remove(QRegularExpression(QStringLiteral("\\s"))).toUpper();
        else
            a.others << label + QStringLiteral(": ") + value;
    }
    // Done after the loop because the number may come before or after the IBAN in the country's
    // labels. Once moved, the number is cleared so that only the IBAN is left as the account's
    // identifier.
    if (!a.iban.isEmpty() && !a.number.isEmpty()) {
        // Only one account identifier has a place; the other still reaches the reader.
        a.others.prepend(QStringLiteral("Account number: ") + a.number);
        a.number.clear();
    }
    return a;
}

} // namespace einvoice

// Builds the whole party for its country, because on the "EU" row the answer depends on the VAT
// number as well as on the chosen country.
QString SellerIdentity::iso() const
{
    return einvoice::seller(*this).iso;
}

bool SellerIdentity::inEu() const
{
    // The "EU" row counts even while iso() is empty, that is, before a VAT number or a chosen
    // country tells which member state it is.
    return country.code == QLatin1String("EU") || einvoice::isEuMember(iso());
}

VatCategory vatCategory(const SellerIdentity &seller, const Client &client, const Invoice &invoice)
{
    // A positive rate settles the category before the buyer is looked at, so a foreign VAT number
    // does not turn a taxed invoice into a reverse charge.
    if (invoice.taxBp > 0)
        return VatCategory::Standard;
    // No tax charged: reverse charge when the buyer is registered for VAT in another member state.
    const QString buyerVatCountry = einvoice::vatCountry(einvoice::buyer(client).vatId);
    // For a seller in DE, an untaxed invoice to "FR123" is a reverse charge, while one to "DE123"
    // is not subject to VAT. The number comes from buyer(), so a plain "123" of a client in FR
    // counts as "FR123" too.
    if (einvoice::isEuMember(buyerVatCountry) && buyerVatCountry != seller.iso())
        return VatCategory::ReverseCharge;
    return VatCategory::NotSubject;
}

QString exemptionReason(VatCategory category)
{
    // No default branch, so compilers that check enum switches can point out a category added
    // later. Standard leaves the switch and gives an empty text, meaning no note.
    switch (category) {
    case VatCategory::Standard:
        break;
    case VatCategory::ReverseCharge:
        return QStringLiteral("Reverse charge");
    case VatCategory::NotSubject:
        return QStringLiteral("Not subject to VAT");
    }
    return QString();
}

QString printedTaxNote(const SellerIdentity &seller, bool facturX, const Client &client, const Invoice &invoice)
{
    // A seller in the US gets no note unless facturX is set. Sellers in the EU or GB get one on
    // every untaxed invoice, and a taxed invoice still comes out empty below.
    if (!facturX && !seller.inEu() && seller.iso() != QLatin1String("GB"))
        return QString();
    return exemptionReason(vatCategory(seller, client, invoice));
}

bool attachFacturX(const SellerIdentity &seller, std::optional<bool> stored)
{
    // An unset option follows the seller's country at the time of the call; a stored true or false
    // wins over it, so an EU seller can keep the attachment off.
    return stored.value_or(seller.inEu());
}

QStringList eInvoiceLacks(const SellerIdentity &seller, const Client &client, const Invoice &invoice,
                          const QList<InvoiceLine> &lines)
{
    using namespace einvoice;
    // The checks run to the end without an early return, so the user learns all gaps at once; an
    // empty list means none was found. Each entry is a phrase that fits after "still needs".
    QStringList lacks;
    const Party from = einvoice::seller(seller);
    const Party to = buyer(client);

    if (from.name.isEmpty())
        lacks << QStringLiteral("your business name");
    if (from.addressLines.isEmpty())
        lacks << QStringLiteral("your address");
    if (from.iso.isEmpty())
        lacks << QStringLiteral("your country");
    // Charging VAT, or shifting it to the buyer, takes the seller's VAT or tax number; without
    // either, the buyer's software still needs some number that tells who sent the invoice.
    const bool taxNumber = !from.vatId.isEmpty() || !from.taxRegistration.isEmpty();
    const bool identified = vatCategory(seller, client, invoice) == VatCategory::NotSubject
        ? taxNumber || !from.legalId.isEmpty()
        : taxNumber;
    // Names the first tax label of the seller's country, or "tax ID" when the row has none. While
    // the country is unknown only the country is asked for, since the label to name depends on it.
    if (!identified && !from.iso.isEmpty())
        lacks << QStringLiteral("your ") + seller.country.taxLabels.value(0, QStringLiteral("tax ID"));
    if (to.name.isEmpty())
        lacks << QStringLiteral("the client's name");
    if (to.addressLines.isEmpty())
        lacks << QStringLiteral("the client's address");
    if (to.iso.isEmpty())
        lacks << QStringLiteral("the client's country");
    if (invoice.number.trimmed().isEmpty())
        lacks << QStringLiteral("an invoice number");
    // The decimals are looked at only for a listed code, so the currency adds at most one entry.
    if (!isIsoCurrency(invoice.currency))
        lacks << QStringLiteral("a currency code the standard knows");
    else if (minorDigits(invoice.currency) > 2)
        lacks << QStringLiteral("a currency with at most two decimals");
    if (lines.isEmpty())
        lacks << QStringLiteral("at least one line");
    else if (std::any_of(lines.cbegin(), lines.cend(),
                         [](const InvoiceLine &l) { return l.description.trimmed().isEmpty(); }))
        lacks << QStringLiteral("a description on every line");
    // Recomputed from the lines and compared with the stored sums, since an invoice whose totals
    // contradict its own lines must not pass as complete. One differing figure out of the three is
    // enough.
    const InvoiceTotals totals = totalsFor(lines, invoice.taxBp);
    if (totals.subtotal != invoice.subtotal || totals.tax != invoice.tax || totals.total != invoice.total)
        lacks << QStringLiteral("sums that match its lines");
    return lacks;
}

// Two gaps read as "The e-invoice still needs your address, an invoice number". The list is kept
// beside the text, so the single entries need not be cut out of the message again.
EInvoiceIncomplete::EInvoiceIncomplete(const QStringList &lacks)
    : std::runtime_error(("The e-invoice still needs " + lacks.join(QStringLiteral(", "))).toStdString())
    , m_lacks(lacks)
{
}
