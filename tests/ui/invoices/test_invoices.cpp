// The Invoices screen's model: figures per currency, chips with live counts, rows and filters.

#include "ui/common/track_fixture.h"
#include "core/units.h"
#include "ui/invoices/invoices.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

// 14 Dec 2026, midday.
const QDateTime kNow(QDate(2026, 12, 14), QTime(12, 0));

// Midnight at the start of the given day, in local time. With the defaults, day(14) falls on the
// same date as kNow but twelve hours before it, so a due date is an earlier moment than "now" for
// the whole of its day.
QDateTime day(int d, int m = 12, int y = 2026)
{
    return QDate(y, m, d).startOfDay();
}

// Hands kNow to the fixture as its starting time, so the expected texts count from 14 December: an
// invoice due on day(13) is one day late.
struct Store : TrackFixture {
    Store() : TrackFixture(kNow) {}

    // An invoice of one line (total = `total` minor units) issued on `issued`, due on `due`.
    qint64 invoice(const QString &client, const QString &currency, const QString &number, const QDateTime &issued,
                   const QDateTime &due, qint64 total)
    {
        qint64 clientId = 0;
        // Clients are matched by name, so several calls with "Acme" share one client instead of
        // adding namesakes. Ids start from 0 as the mark for "not found", and the client is then
        // added with the currency of this call.
        for (const Client &c : repo().clients())
            if (c.name == client)
                clientId = c.id;
        if (!clientId)
            clientId = repo().addClient(client, currency);
        // A partly filled Client is enough here: the id ties the invoice to the stored client, and
        // the currency comes from the argument, even where the client was first added with another
        // one.
        Client c;
        c.id = clientId;
        c.currency = currency;
        return repo().createInvoice(c, number, issued, due, issued, issued, {{QStringLiteral("Work"), 60, total}}, 0,
                                    QString(), QString(), {});
    }
};

// Titles are collected in row order, so comparing against a list checks the sorting as well as
// which invoices are shown.
QStringList titles(const InvoicesModel &m)
{
    QStringList out;
    for (const auto &r : m.rows()->rows())
        out << r.title;
    return out;
}

} // namespace

class TestInvoices : public QObject
{
    Q_OBJECT

private slots:
    // A client is what makes creating possible, while hasInvoices() stays false until there is an
    // invoice. The client is written straight to the repository, so notify() has to come before
    // the model is asked again.
    void noClientsNoInvoices()
    {
        Store s;
        InvoicesModel m(s.state.get());
        QVERIFY(!m.hasInvoices());
        QVERIFY(!m.canCreate());
        s.repo().addClient(QStringLiteral("Acme Ltd"), QStringLiteral("GBP"));
        s.state->notify();
        QVERIFY(m.canCreate());
        QVERIFY(!m.hasInvoices());
    }

    void figuresPerCurrencyInFirstSeenOrder()
    {
        Store s;
        // The invoices are added in the order A-1, B-1, A-2 but issued on the 1st, 5th and 3rd.
        // Rows in order of insertion would therefore fail the title check.
        s.invoice(QStringLiteral("Acme"), QStringLiteral("GBP"), QStringLiteral("A-1"), day(1), day(20), 10000);
        s.invoice(QStringLiteral("Beta"), QStringLiteral("USD"), QStringLiteral("B-1"), day(5), day(25), 2500);
        s.invoice(QStringLiteral("Acme"), QStringLiteral("GBP"), QStringLiteral("A-2"), day(3), day(22), 5000);
        InvoicesModel m(s.state.get());
        QAbstractItemModelTester tester(m.rows());
        // Newest first: B-1 (USD) before the GBP ones.
        QCOMPARE(titles(m), (QStringList{"B-1 · Beta", "A-2 · Acme", "A-1 · Acme"}));
        // Currencies are summed apart and listed as the rows first show them: USD leads because
        // B-1 is newest, then GBP with 10000 + 5000 = 15000.
        QCOMPARE(m.outstandingText(), fmtMoney(2500, "USD") + "\n" + fmtMoney(15000, "GBP"));
        // The earliest due date is the 20th, six days after kNow, and nothing is paid, so both
        // figures show the dash for "no amount".
        QCOMPARE(m.overdueText(), QStringLiteral("—"));
        QCOMPARE(m.paidText(), QStringLiteral("—"));
    }

    // Status, counts and figures of one unpaid invoice as its due day comes and goes, and of a
    // paid one that is past its due date.
    void statusOverTime_data()
    {
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<bool>("inOverdue");
        // One minute before the due day ends. The due moment, midnight, is almost a day past by
        // then, yet the invoice is still "DUE today": lateness goes by calendar days, not by
        // elapsed time.
        const QDateTime evening(QDate(2026, 12, 14), QTime(23, 59));
        const QStringList oneUnpaid{"All", "Unpaid 1", "Overdue 0", "Paid"};
        QTest::newRow("due today, late evening") << day(14) << evening << false << "DUE" << "today" << oneUnpaid << false;
        // An overdue invoice is still unpaid, so it counts in both chips.
        QTest::newRow("due yesterday") << day(13) << kNow << false << "OVERDUE" << "1 day late"
                                       << QStringList{"All", "Unpaid 1", "Overdue 1", "Paid"} << true;
        // Midnight of the 15th is twelve hours from kNow and still reads "in 1 day", again because
        // dates are compared.
        QTest::newRow("due tomorrow") << day(15) << kNow << false << "DUE" << "in 1 day · Dec 15, 2026" << oneUnpaid << false;
        QTest::newRow("due in two days") << day(16) << kNow << false << "DUE" << "in 2 days · Dec 16, 2026" << oneUnpaid << false;
        // The date shown is the day of payment, the 10th, not the due date. Payment also takes the
        // invoice out of both counts, however late it came.
        QTest::newRow("paid after due") << day(1) << kNow << true << "PAID" << "Dec 10, 2026"
                                        << QStringList{"All", "Unpaid 0", "Overdue 0", "Paid"} << false;
    }
    void statusOverTime()
    {
        QFETCH(QDateTime, due);
        QFETCH(QDateTime, now);
        QFETCH(bool, paid);
        QFETCH(QString, word);
        QFETCH(QString, detail);
        QFETCH(QStringList, chips);
        QFETCH(bool, inOverdue);
        Store s;
        const qint64 id = s.invoice(QStringLiteral("Acme"), QStringLiteral("GBP"), QStringLiteral("A-1"), day(1), due, 10000);
        if (paid)
            s.repo().setInvoicePaid(id, day(10));
        // The clock moves after the invoice is stored and before the model is built, so the
        // model's first reading already uses the row's time.
        Clock::set(now);
        InvoicesModel m(s.state.get());
        QCOMPARE(m.rows()->rows().size(), 1);
        const auto row = m.rows()->rows().first();
        QCOMPARE(row.statusWord, word);
        QCOMPARE(row.statusDetail, detail);
        QCOMPARE(row.unpaid, !paid);
        QCOMPARE(row.markPaidTip, QStringLiteral("Mark A-1 paid"));
        QCOMPARE(m.chipLabels(), chips);
        const QString amount = fmtMoney(10000, "GBP");
        // Outstanding includes overdue amounts, so an overdue invoice appears in both figures, and
        // a paid one moves to the paid figure alone.
        QCOMPARE(m.outstandingText(), paid ? QStringLiteral("—") : amount);
        QCOMPARE(m.overdueText(), inOverdue ? amount : QStringLiteral("—"));
        QCOMPARE(m.paidText(), paid ? amount : QStringLiteral("—"));
    }

    void filters()
    {
        Store s;
        s.invoice(QStringLiteral("Acme"), QStringLiteral("GBP"), QStringLiteral("A-1"), day(1), day(10), 100);  // overdue
        s.invoice(QStringLiteral("Acme"), QStringLiteral("GBP"), QStringLiteral("A-2"), day(2), day(20), 100);
        s.invoice(QStringLiteral("Acme"), QStringLiteral("GBP"), QStringLiteral("A-3"), day(3), day(30), 100);
        // Due on the 5th and paid on the 6th: a late payment must still leave the invoice out of
        // Unpaid and Overdue.
        const qint64 paid = s.invoice(QStringLiteral("Acme"), QStringLiteral("GBP"), QStringLiteral("A-4"), day(4), day(5), 100);
        s.repo().setInvoicePaid(paid, day(6));
        InvoicesModel m(s.state.get());
        QAbstractItemModelTester tester(m.rows());
        QCOMPARE(m.chipLabels(), (QStringList{"All", "Unpaid 3", "Overdue 1", "Paid"}));
        const QList<QPair<int, QStringList>> cases{
            {InvoicesModel::All, {"A-4 · Acme", "A-3 · Acme", "A-2 · Acme", "A-1 · Acme"}},
            {InvoicesModel::Unpaid, {"A-3 · Acme", "A-2 · Acme", "A-1 · Acme"}},
            {InvoicesModel::Overdue, {"A-1 · Acme"}},
            {InvoicesModel::Paid, {"A-4 · Acme"}},
        };
        // One model goes through the filters in turn, with no notify() between them, so
        // setFilter() by itself has to refresh the rows.
        for (const auto &[filter, expected] : cases) {
            m.setFilter(filter);
            QCOMPARE(titles(m), expected);
        }
        // Unpaid again, the paid one is overdue again and offers its button; A-1 paid leaves it.
        s.repo().setInvoicePaid(paid, std::nullopt);
        // The last invoice in the repository's list has to be A-1, the earliest issued; the Paid
        // check at the end would show another title otherwise.
        s.repo().setInvoicePaid(s.repo().invoices().last().id, day(12));
        s.state->notify();
        m.setFilter(InvoicesModel::Overdue);
        QCOMPARE(titles(m), QStringList{"A-4 · Acme"});
        QVERIFY(m.rows()->rows().first().unpaid);
        // The counts equal those at the start although the invoices behind them have changed:
        // unpaid are now A-2, A-3 and A-4, overdue is A-4. The chips alone would not reveal a
        // missed update, hence the title checks.
        QCOMPARE(m.chipLabels(), (QStringList{"All", "Unpaid 3", "Overdue 1", "Paid"}));
        m.setFilter(InvoicesModel::Paid);
        QCOMPARE(titles(m), QStringList{"A-1 · Acme"});
    }
};

QTEST_GUILESS_MAIN(TestInvoices)
#include "test_invoices.moc"
