/*
 * Looks up e-invoice formats and address schemes by their stored codes, checks electronic
 * addresses and splits free addresses, with no shared state beyond constant tables and patterns. A
 * typed identifier takes one path: endpointProblem() compacts it with compactEndpoint(), then
 * applies the checksum or pattern of its scheme, so blanks and dots typed within a number do not
 * cause a refusal. The three drop-down functions share one index layout and must change together.
 * splitAddress() stands apart and works by pattern matching alone.
 */
#include "core/einvoice_format.h"

#include <QRegularExpression>

namespace einvoice {
namespace {

// The EAS code list of the norm's rules (BR-CL-25), release of the 1.3.16 rules.
const QString kEas = QStringLiteral(
    " 0002 0007 0009 0037 0060 0088 0096 0097 0106 0130 0135 0142 0147 0151 0154 0158 0170 0177 0183 0184 0188"
    " 0190 0191 0192 0193 0194 0195 0196 0198 0199 0200 0201 0202 0203 0204 0205 0208 0209 0210 0211 0212 0213"
    " 0215 0216 0217 0218 0219 0220 0221 0225 0230 0235 0240 0244 0242 0245 0246 0248 9910 9913 9914 9915 9918"
    " 9919 9920 9922 9923 9924 9925 9926 9927 9928 9929 9930 9931 9932 9933 9934 9935 9936 9937 9938 9939 9940"
    " 9941 9942 9943 9944 9945 9946 9947 9948 9949 9950 9951 9952 9953 9957 9959 AN AQ AS AU EM ");

// Digits and letters of an alphanumeric identifier as one number (A = 10 … Z = 35), mod 97.
int mod97(const QString &alnum)
{
    // Reducing at each character keeps the value small, so an identifier of any length fits an
    // int. A letter stands for two digits and therefore shifts the remainder by 100 instead of 10.
    // For "1068" the remainder runs 1, 10, 9, 1. Callers must pass ASCII letters and digits only.
    int rest = 0;
    for (const QChar c : alnum) {
        const int v = c.isDigit() ? c.digitValue() : c.toUpper().unicode() - 'A' + 10;
        rest = (v >= 10 ? rest * 100 + v : rest * 10 + v) % 97;
    }
    return rest;
}

bool digitsOnly(const QString &s)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    return digits.match(s).hasMatch();
}

// The GS1 check digit: weights 3 and 1 from the right, the last digit makes the sum a multiple of 10.
bool gs1CheckDigit(const QString &digits)
{
    // Needs at least one digit, which the length test in endpointProblem() ensures. For
    // 1234567890128 the first twelve digits add up to 92, and 10 - 2 = 8 matches the last one. The
    // outer % 10 turns 10 into 0 when the sum already is a multiple of ten.
    int sum = 0;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n - 1; ++i) {
        const int weight = ((n - 1 - i) % 2 == 1) ? 3 : 1;
        sum += digits.at(i).digitValue() * weight;
    }
    return (10 - sum % 10) % 10 == digits.at(n - 1).digitValue();
}

// A Belgian enterprise number: ten digits, the last two 97 minus the first eight mod 97.
bool belgianNumber(const QString &digits)
{
    // The length is tested first, so the indexing and the conversions after it work on exactly ten
    // digits.
    if (digits.size() != 10 || !digitsOnly(digits) || (digits[0] != u'0' && digits[0] != u'1'))
        return false;
    // For 0123456749, 1234567 mod 97 is 48, and 97 - 48 = 49 matches the end. A remainder of 0
    // asks for 97, so valid check digits run from 01 to 97.
    return 97 - digits.left(8).toLongLong() % 97 == digits.mid(8).toInt();
}

} // namespace

// None has to stay the first row, because info() falls back to it. The list is built once and
// returned by reference, so the rows info() hands out stay valid.
const QList<FormatInfo> &formats()
{
    static const QList<FormatInfo> list{
        {EInvoiceFormat::None, "none", "None (PDF only)", "PDF"},
        {EInvoiceFormat::FacturX, "facturx", "Factur-X / ZUGFeRD (PDF with data)", "Factur-X"},
        {EInvoiceFormat::XRechnungCii, "xrechnung-cii", "XRechnung (CII XML)", "XRechnung CII"},
        {EInvoiceFormat::XRechnungUbl, "xrechnung-ubl", "XRechnung (UBL XML)", "XRechnung UBL"},
        {EInvoiceFormat::Peppol, "peppol", "Peppol BIS Billing 3.0 (UBL XML)", "Peppol"},
    };
    return list;
}

const FormatInfo &info(EInvoiceFormat format)
{
    for (const FormatInfo &f : formats())
        if (f.format == format)
            return f;
    return formats().first();
}

// Compares exactly, case included. No row has an empty code, so "" drops through to `fallback`.
EInvoiceFormat formatOf(const QString &code, EInvoiceFormat fallback)
{
    for (const FormatInfo &f : formats())
        if (code == QLatin1String(f.code))
            return f.format;
    return fallback;
}

bool isXmlFile(EInvoiceFormat format)
{
    return format != EInvoiceFormat::None && format != EInvoiceFormat::FacturX;
}

bool isXRechnung(EInvoiceFormat format)
{
    return format == EInvoiceFormat::XRechnungCii || format == EInvoiceFormat::XRechnungUbl;
}

// eInvoiceFile() picks the XML writer by this; whatever is not UBL there is written as CII.
bool isUbl(EInvoiceFormat format)
{
    return format == EInvoiceFormat::XRechnungUbl || format == EInvoiceFormat::Peppol;
}

const QList<Scheme> &schemes()
{
    static const QList<Scheme> list{
        {"EM", "E-mail address (EM)"},
        {"0204", "German Leitweg-ID (0204)"},
        {"9930", "German VAT number (9930)"},
        {"0208", "Belgian enterprise number (0208)"},
        {"9925", "Belgian VAT number (9925)"},
        {"0106", "Dutch KvK number (0106)"},
        {"0190", "Dutch OIN (0190)"},
        {"0009", "French SIRET (0009)"},
        {"0002", "French SIREN (0002)"},
        {"9915", "Austrian VAT number (9915)"},
        {"0088", "GLN (0088)"},
        {"0060", "DUNS number (0060)"},
    };
    return list;
}

QStringList schemeChoices(const QString &noneLabel, const QString &current)
{
    QStringList names{noneLabel};
    for (const Scheme &s : schemes())
        names << QLatin1String(s.name);
    // An index past the offered rows means a stored code outside the list; it gets an entry of its
    // own so that this index has something to point to.
    if (schemeChoiceIndex(current) > schemes().size())
        names << current;
    return names;
}

// Place 0 is the "none" entry, so an offered scheme sits one above its row: "0208" is row 3 and
// gives 4. A code not offered gives 13, one past the twelve offered.
int schemeChoiceIndex(const QString &current)
{
    if (current.isEmpty())
        return 0;
    const QList<Scheme> &all = schemes();
    for (int i = 0; i < all.size(); ++i)
        if (current == QLatin1String(all[i].code))
            return i + 1;
    return int(all.size()) + 1;
}

// The reverse of schemeChoiceIndex(): 4 gives row 3, "0208". The empty string and nullopt must
// stay distinct, since the first is a choice of no scheme and the second is no choice at all.
std::optional<QString> schemeAtChoice(int index)
{
    if (index == 0)
        return QString();
    if (index > 0 && index <= schemes().size())
        return QString::fromLatin1(schemes()[index - 1].code);
    return std::nullopt;
}

bool isKnownScheme(const QString &code)
{
    // Blanks surround each code in the table, so "020" does not match inside "0204". A code
    // holding a blank is refused first, or "0002 0007" would pass as one entry. Case counts: "em"
    // is unknown.
    return !code.isEmpty() && !code.contains(u' ') && kEas.contains(u' ' + code + u' ');
}

QString compactEndpoint(const QString &scheme, const QString &id)
{
    QString out = id.trimmed();
    // Dots and dashes belong to a mail address, so only the outer blanks go.
    if (scheme == QLatin1String("EM"))
        return out;
    static const QRegularExpression blanks(QStringLiteral("[\\s.]"));
    out.remove(blanks);
    // A Leitweg-ID keeps its dashes because endpointProblem() tells its parts by them.
    if (scheme != QLatin1String("0204"))
        out.remove(u'-');
    // The checks of these schemes expect capitals, so a prefix typed as "de" or "be" still passes.
    if (scheme == QLatin1String("9925") || scheme == QLatin1String("9930") || scheme == QLatin1String("0204"))
        out = out.toUpper();
    return out;
}

QString endpointProblem(const QString &scheme, const QString &typed)
{
    const QString id = compactEndpoint(scheme, typed);
    // The order of these tests decides the message: an identifier alone asks for its kind, and a
    // scheme is looked up before its identifier is asked for.
    if (scheme.isEmpty() && id.isEmpty())
        return QString();
    if (scheme.isEmpty())
        return QStringLiteral("Pick the kind of address");
    if (!isKnownScheme(scheme))
        return QStringLiteral("Not a scheme of the Peppol list");
    if (id.isEmpty())
        return QStringLiteral("Required with a scheme");
    if (scheme == QLatin1String("EM")) {
        static const QRegularExpression mail(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
        return mail.match(id).hasMatch() ? QString() : QStringLiteral("Not an e-mail address");
    }
    if (scheme == QLatin1String("0208"))
        return belgianNumber(id) ? QString()
                                 : QStringLiteral("Not a Belgian enterprise number: ten digits, the last two check the rest");
    if (scheme == QLatin1String("9925")) {
        // The prefix is optional: BE0123456749 and 0123456749 come down to the same ten digits.
        const QString digits = id.startsWith(QLatin1String("BE")) ? id.mid(2) : id;
        return belgianNumber(digits) ? QString() : QStringLiteral("Not a Belgian VAT number (BE and ten digits)");
    }
    if (scheme == QLatin1String("0088"))
        return id.size() == 13 && digitsOnly(id) && gs1CheckDigit(id)
            ? QString()
            : QStringLiteral("Not a GLN: thirteen digits, the last one checks the rest");
    if (scheme == QLatin1String("0204")) {
        // Leitweg-ID: coarse address (2 to 12 digits), optional fine address (up to 30 letters or
        // digits), two check digits (ISO/IEC 7064 MOD 97-10 over the rest, the dashes left out).
        static const QRegularExpression form(QStringLiteral("^(\\d{2,12})(?:-([A-Z0-9]{1,30}))?-(\\d{2})$"));
        const QRegularExpressionMatch m = form.match(id);
        // The whole number, check digits included, must leave 1: 10-68 reads as 1068 = 11 * 97 +
        // 1. Without a fine address captured(2) is empty and adds nothing.
        if (!m.hasMatch() || mod97(m.captured(1) + m.captured(2) + m.captured(3)) != 1)
            return QStringLiteral("Not a Leitweg-ID: check its digits and the two at the end");
        return QString();
    }
    if (scheme == QLatin1String("9930")) {
        static const QRegularExpression de(QStringLiteral("^(DE)?\\d{9}$"));
        return de.match(id).hasMatch() ? QString() : QStringLiteral("Not a German VAT number (DE and nine digits)");
    }
    // Other listed schemes have no rule here, so any identifier that is not empty passes.
    return QString();
}

AddressParts splitAddress(const QString &address)
{
    QStringList lines;
    for (const QString &line : address.split(u'\n')) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            lines << t;
    }
    // A post code first ("10115 Berlin", "1015 BA Amsterdam", "105 63 Athens", "D-10115 Berlin"),
    // or after the city ("Bristol BS1 4QA", "Cupertino, CA 95014", "Mumbai 400020").
    static const QRegularExpression codeFirst(
        QStringLiteral("^(?:[A-Z]{1,2}-)?(\\d{4} ?[A-Z]{2}|\\d{3} \\d{2}|\\d{3,7})\\s+(\\D.*)$"));
    // The city is matched as short as possible, which leaves a two-letter state to the optional
    // group that drops it: "Cupertino, CA 95014" gives Cupertino and 95014.
    static const QRegularExpression codeLast(QStringLiteral(
        "^(.*?\\D)[,\\s]+(?:[A-Z]{2}\\s+)?(\\d{5}(?:-\\d{4})?|[A-Z]{1,2}\\d[A-Z\\d]?\\s*\\d[A-Z]{2}|\\d{4,7})$"));
    AddressParts parts;
    // Goes from the last line up, because a street line such as "1200 Market Street" fits the
    // code-first pattern too and would otherwise win over the city line below it.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        QRegularExpressionMatch m = codeFirst.match(lines[i]);
        if (m.hasMatch()) {
            // The prefix of "D-10115 Berlin" lies outside the capture, so the post code is 10115.
            parts.postCode = m.captured(1);
            parts.city = m.captured(2).trimmed();
        } else if ((m = codeLast.match(lines[i])).hasMatch()) {
            parts.city = m.captured(1).trimmed();
            parts.postCode = m.captured(2).trimmed();
        } else {
            continue;
        }
        // Lines below the match, such as a country name, go into no field.
        parts.street = lines.mid(0, i);
        return parts;
    }
    parts.street = lines;
    return parts;
}

} // namespace einvoice
