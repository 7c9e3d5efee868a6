#include "core/harvest.h"

#include "core/csv.h"
#include "core/decimal.h"
#include "core/units.h"

#include <QHash>
#include <QRegularExpression>
#include <limits>

namespace {

const QStringList &requiredColumns()
{
    static const QStringList columns{QStringLiteral("date"), QStringLiteral("client"), QStringLiteral("project"),
                                     QStringLiteral("hours")};
    return columns;
}

QStringView cellAt(const QList<QStringView> &row, qsizetype column)
{
    if (column < 0 || column >= row.size())
        return {};
    return row[column].trimmed();
}

bool allBlank(const QList<QStringView> &row)
{
    for (const QStringView cell : row) {
        if (!cell.trimmed().isEmpty())
            return false;
    }
    return true;
}

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// ISO 8601: a date with or without dashes, optionally "T" or a blank and a time with optional
// colons, seconds and fraction, and an optional zone. A date alone is local midnight; a zone
// makes it a UTC instant. Impossible dates and times (month 13, 25:00) fail.
std::optional<QDateTime> parseIsoDate(QStringView text)
{
    // The common case, 2024-03-15, without the regular expression.
    if (text.size() == 10 && text[4] == u'-' && text[7] == u'-') {
        bool digits = true;
        for (const qsizetype k : {0, 1, 2, 3, 5, 6, 8, 9})
            digits = digits && isAsciiDigit(text[k]);
        if (digits) {
            const QDate date(text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
            if (!date.isValid())
                return std::nullopt;
            return date.startOfDay();
        }
    }
    static const QRegularExpression iso(QStringLiteral(
        "^([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2})"
        "(?:[T ]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?"
        "( ?[zZ]| ?([-+])([0-9]{2})(?::?([0-9]{2}))?)?)?$"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    if (!m.hasCaptured(4))
        return date.startOfDay();
    const int ms = m.hasCaptured(7) ? m.captured(7).left(3).leftJustified(3, u'0').toInt() : 0;
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!time.isValid())
        return std::nullopt;
    if (!m.hasCaptured(8))
        return QDateTime(date, time);
    int offset = 0;
    if (m.hasCaptured(9)) {
        const int hours = m.captured(10).toInt();
        const int minutes = m.captured(11).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offset = (hours * 3600 + minutes * 60) * (m.captured(9) == u"-" ? -1 : 1);
    }
    return QDateTime(date, time, Qt::UTC).addSecs(-offset);
}

// The code that ends a currency cell such as "United States Dollar - USD".
QString currencyCode(QStringView cell)
{
    static const QRegularExpression code(QStringLiteral("\\b([A-Z]{3})\\s*$"));
    const QRegularExpressionMatch m = code.match(cell);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

qint64 HarvestParse::minutes() const
{
    qint64 sum = 0;
    for (const HarvestRow &row : rows)
        sum += row.minutes;
    return sum;
}

QSet<QString> HarvestParse::clients() const
{
    QSet<QString> names;
    for (const HarvestRow &row : rows)
        names.insert(row.client);
    return names;
}

QSet<QString> HarvestParse::projects() const
{
    QSet<QString> pairs;
    for (const HarvestRow &row : rows)
        pairs.insert(row.client + QChar(u'\0') + row.project);
    return pairs;
}

HarvestParse parseHarvestCsv(const QString &text, const QString &defaultCurrency)
{
    HarvestParse result;
    QStringView body(text);
    QString withoutBom;
    if (const qsizetype bom = body.indexOf(QChar(0xFEFF)); bom == 0) {
        body = body.mid(1);
    } else if (bom > 0) {
        withoutBom = text;
        withoutBom.remove(bom, 1);
        body = withoutBom;
    }

    CsvReader reader(body);
    QList<QStringView> row;
    if (!reader.next(row)) {
        result.missing = requiredColumns();
        return result;
    }
    QStringList header;
    for (const QStringView cell : row)
        header << cell.trimmed().toString().toLower();
    for (const QString &name : requiredColumns()) {
        if (!header.contains(name))
            result.missing << name;
    }
    if (!result.missing.isEmpty()) {
        while (reader.next(row))
            ++result.skipped;
        return result;
    }
    const qsizetype dateCol = header.indexOf(QStringLiteral("date"));
    const qsizetype clientCol = header.indexOf(QStringLiteral("client"));
    const qsizetype projectCol = header.indexOf(QStringLiteral("project"));
    const qsizetype hoursCol = header.indexOf(QStringLiteral("hours"));
    const qsizetype currencyCol = header.indexOf(QStringLiteral("currency"));
    const qsizetype rateCol = header.indexOf(QStringLiteral("billable rate"));
    const qsizetype taskCol = header.indexOf(QStringLiteral("task"));
    const qsizetype notesCol = header.indexOf(QStringLiteral("notes"));

    // Rough row count from the text's size, to grow the lists once or twice rather than often.
    const qsizetype expected = body.size() / 128 + 16;
    result.rows.reserve(expected);
    QHash<QString, int> occurrences;
    occurrences.reserve(expected);
    // Exports are sorted by date and repeat the currency cell, so both are read once per change.
    std::optional<QString> lastDateText;
    std::optional<QDateTime> lastDate;
    std::optional<QString> lastCurrencyCell;
    QString lastCurrency;
    int lastDigits = 2;
    QString number;
    while (reader.next(row)) {
        if (allBlank(row))
            continue;
        const QStringView dateText = cellAt(row, dateCol);
        const QStringView hoursText = cellAt(row, hoursCol);
        const QStringView client = cellAt(row, clientCol);
        const QStringView project = cellAt(row, projectCol);

        if (!lastDateText || dateText != *lastDateText) {
            lastDateText = dateText.toString();
            lastDate = parseIsoDate(dateText);
        }
        const std::optional<QDateTime> &date = lastDate;
        number = hoursText.toString();
        number.replace(u',', u'.');
        const std::optional<Decimal> hours = Decimal::parse(number);
        // Beyond an int of minutes is no real time record either.
        const std::optional<qint64> minutes = hours ? hours->scaledRound(60, 0) : std::nullopt;
        if (!date || !minutes || hours->isNegative() || *minutes > std::numeric_limits<int>::max()
            || client.isEmpty() || project.isEmpty()) {
            ++result.skipped;
            continue;
        }

        HarvestRow out;
        out.date = *date;
        out.minutes = int(*minutes);
        out.client = client.toString();
        out.project = project.toString();
        out.task = cellAt(row, taskCol).toString();
        out.notes = cellAt(row, notesCol).toString();

        const QStringView currencyCell = cellAt(row, currencyCol);
        if (!lastCurrencyCell || currencyCell != *lastCurrencyCell) {
            lastCurrencyCell = currencyCell.toString();
            lastCurrency = currencyCode(currencyCell);
            if (lastCurrency.isEmpty())
                lastCurrency = defaultCurrency;
            lastDigits = minorDigits(lastCurrency);
        }
        out.currency = lastCurrency;

        number = cellAt(row, rateCol).toString();
        number.remove(u',');
        if (const std::optional<Decimal> rate = Decimal::parse(number))
            out.rateMinor = rate->scaledRound(1, lastDigits);

        QString key;
        key.reserve(dateText.size() + out.client.size() + out.project.size() + out.task.size()
                    + out.notes.size() + hoursText.size() + 5);
        key.append(dateText).append(u'|').append(out.client).append(u'|').append(out.project).append(u'|')
            .append(out.task).append(u'|').append(out.notes).append(u'|').append(hoursText);
        const int occurrence = ++occurrences[key];
        out.source = QStringLiteral("harvest:") + key + u'#' + QString::number(occurrence);
        result.rows.append(std::move(out));
    }
    return result;
}
