// The payment state of an invoice: when it turns overdue, its status word and detail, and the day
// counting behind them.

#include "core/invoice_status.h"
#include "core/units.h"

#include <QTest>
#include <ctime>

namespace {

// Builds a time in the zone in force at the moment of the call, at midnight unless hours are
// given. After a change of TZ the same arguments can mean another instant.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi));
}

// Leaving out paid makes the invoice unpaid; the other fields keep their defaults.
Invoice dueOn(const QDateTime &due, std::optional<QDateTime> paid = std::nullopt)
{
    Invoice inv;
    inv.due = due;
    inv.paid = paid;
    return inv;
}

} // namespace

// Every check passes its own "now", so results don't depend on the day the test runs.
class TestInvoiceStatus : public QObject
{
    Q_OBJECT

private slots:
    void status_data()
    {
        QTest::addColumn<QDateTime>("due");
        // The column holds a plain QDateTime, so an invalid one stands in for the empty optional
        // until status() converts it.
        QTest::addColumn<QDateTime>("paid");  // invalid: unpaid
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("overdue");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("detail");

        // The due time is the start of the day, yet the invoice counts as due until that day ends.
        // It turns overdue with the first minute of 15 December.
        const QDateTime due = local(2026, 12, 14);
        QTest::newRow("due today, first minute") << due << QDateTime() << local(2026, 12, 14, 0, 0) << false
                                                 << "DUE" << "ink" << "today";
        QTest::newRow("due today, last minute") << due << QDateTime() << local(2026, 12, 14, 23, 59) << false
                                                << "DUE" << "ink" << "today";
        QTest::newRow("next day: 1 day late") << due << QDateTime() << local(2026, 12, 15, 0, 0) << true
                                              << "OVERDUE" << "accent" << "1 day late";
        QTest::newRow("3 days late") << due << QDateTime() << local(2026, 12, 17, 18, 0) << true
                                     << "OVERDUE" << "accent" << "3 days late";
        // Days are counted by calendar date, not in blocks of 24 hours: here midnight is one hour
        // away, and that is already "in 1 day".
        QTest::newRow("in 1 day") << due << QDateTime() << local(2026, 12, 13, 23, 0) << false
                                  << "DUE" << "ink" << "in 1 day · Dec 14, 2026";
        QTest::newRow("in 2 days") << due << QDateTime() << local(2026, 12, 12, 0, 30) << false
                                   << "DUE" << "ink" << "in 2 days · Dec 14, 2026";
        // A payment outweighs the due date, even when it came late and now is later still. The
        // detail then shows the day of payment.
        QTest::newRow("paid after due is never overdue")
            << due << local(2026, 12, 20, 15, 0) << local(2027, 2, 1) << false << "PAID" << "ok" << "Dec 20, 2026";
        // The clocks go forward on 29 March: the day is 23 hours long and still counts as one.
        QTest::newRow("across the spring change") << local(2026, 3, 28) << QDateTime() << local(2026, 3, 30, 0, 30)
                                                  << true << "OVERDUE" << "accent" << "2 days late";
        // From 01:30 to the next midnight is one calendar day, whether the 25th has 24 hours or
        // 25.
        QTest::newRow("into the autumn change") << local(2026, 10, 26) << QDateTime() << local(2026, 10, 25, 1, 30)
                                                << false << "DUE" << "ink" << "in 1 day · Oct 26, 2026";
    }

    void status()
    {
        QFETCH(QDateTime, due);
        QFETCH(QDateTime, paid);
        QFETCH(QDateTime, now);
        QFETCH(bool, overdue);
        QFETCH(QString, word);
        QFETCH(QString, tone);
        QFETCH(QString, detail);
        const Invoice inv = dueOn(due, paid.isValid() ? std::optional(paid) : std::nullopt);
        QCOMPARE(inv.overdueAt(now), overdue);
        // The parentheses around the braced value are needed, because the preprocessor would
        // otherwise split the macro's arguments at the commas inside the braces.
        QCOMPARE(invoiceStatus(inv, now), (InvoiceStatus{word, tone, detail}));
    }

    // The count runs from the first argument to the second and is negative when the second lies
    // earlier. Two minutes across midnight make 1, and 15 December back to 10 December makes -5
    // whatever the hour.
    void pluralAndDays()
    {
        QCOMPARE(plural(0), QStringLiteral("0 days"));
        QCOMPARE(plural(1), QStringLiteral("1 day"));
        QCOMPARE(plural(2), QStringLiteral("2 days"));
        QCOMPARE(days(local(2026, 12, 14, 23, 59), local(2026, 12, 15, 0, 1)), 1);
        QCOMPARE(days(local(2026, 12, 15), local(2026, 12, 10, 23, 0)), -5);
    }

    // Where the day starts after a gap at midnight, an invoice due that day is due all day.
    void midnightGap()
    {
        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", "America/Sao_Paulo");
        // The C library keeps its own copy of the zone, so it has to reread TZ after each change.
        tzset();
        const Invoice inv = dueOn(dayOf(local(2018, 11, 4, 12)));
        // Both states are worked out while the São Paulo zone is in force, as the due time and now
        // must be read in the same zone.
        const InvoiceStatus today = invoiceStatus(inv, local(2018, 11, 4, 1, 0));
        const InvoiceStatus late = invoiceStatus(inv, local(2018, 11, 5, 0, 0));
        // The saved value goes back before the comparisons, since a failed QCOMPARE returns at
        // once and would leave the zone changed for later code.
        qputenv("TZ", saved);
        tzset();
        QCOMPARE(today.detail, QStringLiteral("today"));
        QCOMPARE(late.detail, QStringLiteral("1 day late"));
    }
};

// Runs the slots without creating an application object, as nothing here needs an event loop. The
// .moc file has to be included after the class, because the class is declared in a source file and
// not in a header.
QTEST_APPLESS_MAIN(TestInvoiceStatus)
#include "test_invoice_status.moc"
