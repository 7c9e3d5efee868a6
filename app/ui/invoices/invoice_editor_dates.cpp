/*
 * Turns whole days picked in the editor into stored instants, and back into texts and plain
 * numbers for the page. The pickers' integer calls build a QDate and pass through pickRange,
 * pickIssued or pickDue, which ignore an impossible date, store the rest and end with touched().
 * The stored end of the period is exclusive, so code that shows the last day itself takes one day
 * off m_to.
 */
#include "ui/invoices/invoice_editor.h"

#include "core/clock.h"
#include "core/invoice_period.h"
#include "core/units.h"

// The invoice's dates: the period its time comes from (from the first day's start to the start
// of the day after the last), the issue date and the due date, each a day's first instant.

QString InvoiceEditorModel::rangeText() const
{
    return QStringLiteral("Time from ") + fmtDate(m_from, DatePattern::MediumDate) + QStringLiteral(" – ")
        + fmtDate(m_to.date().addDays(-1), DatePattern::MediumDate);
}

QString InvoiceEditorModel::periodText() const
{
    // A stored invoice shows its own period; a new one the period it bills.
    if (m_invoice)
        return period::text(DayPeriod::of(m_invoice->periodFrom, m_invoice->periodTo));
    return period::text(DayPeriod::of(m_from, m_to));
}

int InvoiceEditorModel::presetIndex() const
{
    // Compared with today on each call, so an unchanged range can match another preset, or none,
    // once the month has turned.
    const QDate today = Clock::now().date();
    const DayPeriod chosen = DayPeriod::of(m_from, m_to);
    if (chosen == period::preset(period::Preset::LastMonth, today))
        return 0;
    if (chosen == period::preset(period::Preset::ThisMonth, today))
        return 1;
    return -1;
}

void InvoiceEditorModel::pickPreset(int preset)
{
    if (preset != 0 && preset != 1)
        return;
    const DayPeriod p = period::preset(preset == 0 ? period::Preset::LastMonth : period::Preset::ThisMonth,
                                       Clock::now().date());
    pickRange(p.first, p.last);
}

QString InvoiceEditorModel::issuedText() const
{
    return fmtDate(m_issued, DatePattern::DayMonthYear);
}

QString InvoiceEditorModel::dueText() const
{
    return fmtDate(m_due, DatePattern::DayMonthYear);
}

int InvoiceEditorModel::termDays() const
{
    return daysBetween(m_issued, m_due);
}

void InvoiceEditorModel::pickRange(const QDate &first, const QDate &last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return;
    // The end is the next day's own start rather than 24 hours later, which stays right on days
    // when the clocks change. 5 March to 5 March is stored as 5 March to 6 March.
    m_from = first.startOfDay();
    m_to = last.addDays(1).startOfDay();
    if (m_client)
        loadLines();
    touched();
}

void InvoiceEditorModel::pickIssued(const QDate &date)
{
    if (!date.isValid())
        return;
    m_issued = date.startOfDay();
    touched();
}

void InvoiceEditorModel::pickDue(const QDate &date)
{
    if (!date.isValid())
        return;
    m_due = date.startOfDay();
    touched();
}

void InvoiceEditorModel::setTerm(int days)
{
    // Counted in calendar days from the issue date: 10 March with 14 gives 24 March.
    m_due = m_issued.date().addDays(days).startOfDay();
    touched();
}

QVariantList InvoiceEditorModel::periodDays() const
{
    // Same six numbers, in the same order, as pickRangeDays() takes back.
    const QDate a = m_from.date(), b = m_to.date().addDays(-1);
    return {a.year(), a.month(), a.day(), b.year(), b.month(), b.day()};
}

QVariantList InvoiceEditorModel::issuedDay() const
{
    const QDate d = m_issued.date();
    return {d.year(), d.month(), d.day()};
}

QVariantList InvoiceEditorModel::dueDay() const
{
    const QDate d = m_due.date();
    return {d.year(), d.month(), d.day()};
}

void InvoiceEditorModel::pickRangeDays(const QVariantList &ends)
{
    // Checked before indexing, as ends[5] must exist. An entry that is no number becomes 0, which
    // makes an invalid QDate that pickRange() turns down.
    if (ends.size() != 6)
        return;
    pickRange(QDate(ends[0].toInt(), ends[1].toInt(), ends[2].toInt()), QDate(ends[3].toInt(), ends[4].toInt(), ends[5].toInt()));
}

void InvoiceEditorModel::pickIssuedDay(int year, int month, int day)
{
    pickIssued(QDate(year, month, day));
}

void InvoiceEditorModel::pickDueDay(int year, int month, int day)
{
    pickDue(QDate(year, month, day));
}
