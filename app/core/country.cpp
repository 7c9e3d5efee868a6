/*
 * Holds a fixed table of countries and finds rows in it. countryOf() scans the table that
 * countries() builds, and filledLines() joins a list of labels with a map of values into printable
 * lines. The label texts tie this to other code, which finds a value by its label and sorts it by
 * comparing that text, so a label and its users must change together.
 */
#include "core/country.h"

const QList<Country> &countries()
{
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. einvoice.cpp compares these labels as text: a tax label that roleOf() does not list
    // drops out of the party. Order counts too, as the first filled tax label of a role wins.
    static const QList<Country> table{
        {QStringLiteral("IN"), QStringLiteral("India"),
         {QStringLiteral("GSTIN"), QStringLiteral("PAN"), QStringLiteral("State")},
         {QStringLiteral("Account holder"), QStringLiteral("Account number"), QStringLiteral("IFSC"),
          QStringLiteral("Bank & branch"), QStringLiteral("SWIFT (foreign clients)")}},
        {QStringLiteral("GB"), QStringLiteral("United Kingdom"),
         {QStringLiteral("VAT number"), QStringLiteral("Company number")},
         {QStringLiteral("Account holder"), QStringLiteral("Sort code"), QStringLiteral("Account number"),
          QStringLiteral("IBAN"), QStringLiteral("SWIFT / BIC")}},
        {QStringLiteral("US"), QStringLiteral("United States"),
         {QStringLiteral("EIN / Tax ID"), QStringLiteral("State")},
         {QStringLiteral("Account holder"), QStringLiteral("Bank"), QStringLiteral("Routing number (ABA)"),
          QStringLiteral("Account number"), QStringLiteral("SWIFT")}},
        {QStringLiteral("CA"), QStringLiteral("Canada"),
         {QStringLiteral("GST/HST number"), QStringLiteral("Province")},
         {QStringLiteral("Account holder"), QStringLiteral("Institution no."), QStringLiteral("Transit no."),
          QStringLiteral("Account number"), QStringLiteral("SWIFT")}},
        {QStringLiteral("AU"), QStringLiteral("Australia"),
         {QStringLiteral("ABN")},
         {QStringLiteral("Account name"), QStringLiteral("BSB"), QStringLiteral("Account number"),
          QStringLiteral("SWIFT")}},
        {QStringLiteral("NZ"), QStringLiteral("New Zealand"),
         {QStringLiteral("GST number"), QStringLiteral("NZBN")},
         {QStringLiteral("Account name"), QStringLiteral("Account number"), QStringLiteral("SWIFT")}},
        {QStringLiteral("SG"), QStringLiteral("Singapore"),
         {QStringLiteral("UEN"), QStringLiteral("GST reg. no.")},
         {QStringLiteral("Account holder"), QStringLiteral("Bank"), QStringLiteral("Account number"),
          QStringLiteral("SWIFT / BIC")}},
        {QStringLiteral("AE"), QStringLiteral("United Arab Emirates"),
         {QStringLiteral("TRN")},
         {QStringLiteral("Account holder"), QStringLiteral("Bank"), QStringLiteral("IBAN"),
          QStringLiteral("SWIFT / BIC")}},
        {QStringLiteral("EU"), QStringLiteral("European Union"),
         {QStringLiteral("VAT ID")},
         {QStringLiteral("Account holder"), QStringLiteral("Bank"), QStringLiteral("IBAN"),
          QStringLiteral("SWIFT / BIC")}},
        {QStringLiteral("XX"), QStringLiteral("Other"),
         {QStringLiteral("Tax ID")},
         {QStringLiteral("Account holder"), QStringLiteral("Bank"), QStringLiteral("Account number"),
          QStringLiteral("SWIFT / BIC")}},
    };
    return table;
}

const Country &countryOf(const QString &code)
{
    const QList<Country> &table = countries();
    for (const Country &country : table) {
        if (country.code == code)
            return country;
    }
    // The fallback is whatever row stands last, not a search for "XX", so a new row must go above
    // it. "FR" has no row of its own and ends here.
    return table.last();
}

QStringList filledLines(const QStringList &labels, const QMap<QString, QString> &values)
{
    QStringList lines;
    for (const QString &label : labels) {
        // A label missing from the map gives an empty string and is left out like a blank one:
        // "BSB" with " 062-000 " and "SWIFT" with "" give the single line "BSB: 062-000".
        const QString value = values.value(label).trimmed();
        if (!value.isEmpty())
            lines << label + QStringLiteral(": ") + value;
    }
    return lines;
}
