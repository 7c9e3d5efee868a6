// The invoice editor's model: opening, choosing a client and a period, lines and totals as they
// are typed, readiness, and saving new and stored invoices.

#include "ui/common/track_fixture.h"
#include "core/units.h"
#include "ui/invoices/invoice_editor.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

const QDateTime kNow(QDate(2026, 12, 14), QTime(12, 0));

QDateTime day(int d, int m = 12, int y = 2026)
{
    return QDate(y, m, d).startOfDay();
}

struct Store : TrackFixture {
    Store() : TrackFixture(kNow) {}

    Client client(const QString &name)
    {
        for (const Client &c : repo().clients())
            if (c.name == name)
                return c;
        return {};
    }
    // A client with one project per name, each with `minutes` of finished time on 3 Dec.
    qint64 clientWith(const QString &name, const QStringList &projects, int minutes = 90,
                      const QString &payLink = QString())
    {
        const qint64 id = repo().addClient(name, QStringLiteral("GBP"), QString(), QString(), payLink);
        for (const QString &p : projects) {
            const qint64 project = repo().addProject(id, p, 6000);
            repo().addEntry(project, QString(), TrackFixture::at(3, 9, 0, 12, 2026), minutes);
        }
        return id;
    }
    std::unique_ptr<InvoiceEditorModel> newEditor(std::optional<Client> c = std::nullopt)
    {
        return std::make_unique<InvoiceEditorModel>(state.get(), c, std::nullopt, std::nullopt, std::nullopt);
    }
};

// Readiness rows as "text|mark|fix".
QStringList readinessOf(const InvoiceChecksModel *rows)
{
    QStringList out;
    for (const InvoiceChecksModel::Row &r : rows->rows())
        out << r.text + u'|' + r.mark + u'|' + r.fix;
    return out;
}

// E-invoice gaps as "text|fix".
QStringList gapsOf(const InvoiceChecksModel *rows)
{
    QStringList out;
    for (const InvoiceChecksModel::Row &r : rows->rows())
        out << r.text + u'|' + r.fix;
    return out;
}

QStringList descriptions(const InvoiceEditorModel &m)
{
    QStringList out;
    for (const InvoiceLinesModel::Row &r : m.lines()->rows())
        out << r.line.description;
    return out;
}

} // namespace

class TestInvoiceEditor : public QObject
{
    Q_OBJECT

private slots:
    void noUnbilledTimeThisMonth()
    {
        Store s;
        s.repo().addClient(QStringLiteral("Acme"), QStringLiteral("GBP"));
        auto m = s.newEditor();
        QVERIFY(!m->hasClient());
        QCOMPARE(m->lines()->rowCount(), 0);
        QCOMPARE(m->noLinesText(), QString());
        QVERIFY(!m->ready());
        m->addLine();  // the view disables it; the model refuses it too
        QCOMPARE(m->lines()->rowCount(), 0);
        QCOMPARE(m->number(), QStringLiteral("2026-001"));
        QCOMPARE(m->title(), QStringLiteral("New invoice"));
        QCOMPARE(m->saveLabel(), QStringLiteral("Create invoice"));
    }

    void pickingAClientReplacesLinesAndPayLink()
    {
        Store s;
        s.clientWith(QStringLiteral("Acme"), {QStringLiteral("Site"), QStringLiteral("Copy")}, 90,
                     QStringLiteral("https://pay.example/acme"));
        s.clientWith(QStringLiteral("Beta"), {QStringLiteral("App")}, 30, QStringLiteral("https://pay.example/beta"));
        auto m = s.newEditor();
        QAbstractItemModelTester tester(m->lines());
        // The first client with unbilled time this month.
        QCOMPARE(m->clientIndex(), 0);
        QCOMPARE(descriptions(*m), (QStringList{"Site", "Copy"}));
        QCOMPARE(m->payLink(), QStringLiteral("https://pay.example/acme"));
        m->addLine();
        m->setLineText(2, InvoiceLinesModel::Description, QStringLiteral("Extra"));
        m->setPayLink(QStringLiteral("typed"));
        m->pickClient(0);  // the same client: hand-made line and typed link are replaced
        QCOMPARE(descriptions(*m), (QStringList{"Site", "Copy"}));
        QCOMPARE(m->payLink(), QStringLiteral("https://pay.example/acme"));
        m->pickClient(1);
        QCOMPARE(descriptions(*m), QStringList{"App"});
        QCOMPARE(m->payLink(), QStringLiteral("https://pay.example/beta"));
    }

    void linesAsTyped()
    {
        Store s;
        s.clientWith(QStringLiteral("Acme"), {QStringLiteral("Site")});
        auto m = s.newEditor();
        QCOMPARE(m->subtotalText(), fmtMoney(9000, "GBP"));
        // Added line: 60 minutes at the rate of the first valid line.
        m->addLine();
        QCOMPARE(m->lines()->rows().at(1).line.time, QStringLiteral("1:00"));
        QCOMPARE(m->lines()->rows().at(1).line.rate, QStringLiteral("60.00"));
        QVERIFY(!m->ready());  // blank description
        m->setLineText(1, InvoiceLinesModel::Description, QStringLiteral("Design"));
        QVERIFY(m->ready());
        // Empty time: valid, 0 minutes, amount 0.
        m->setLineText(1, InvoiceLinesModel::Time, QString());
        const QModelIndex row = m->lines()->index(1);
        QVERIFY(m->ready());
        QCOMPARE(row.data(InvoiceLinesModel::AmountTextRole).toString(), fmtMoney(0, "GBP"));
        // Empty rate: invalid, "—", blocks saving.
        m->setLineText(1, InvoiceLinesModel::Rate, QString());
        QVERIFY(!row.data(InvoiceLinesModel::RateValidRole).toBool());
        QCOMPARE(row.data(InvoiceLinesModel::AmountTextRole).toString(), QStringLiteral("—"));
        QVERIFY(!m->ready());
        QCOMPARE(m->save(), qint64(0));
        // A decimal comma in the rate and in the hours: 1,5 h at £85,50 is £128.25, not a hundred
        // times that.
        m->setLineText(1, InvoiceLinesModel::Rate, QStringLiteral("85,50"));
        m->setLineText(1, InvoiceLinesModel::Time, QStringLiteral("1,5"));
        QCOMPARE(row.data(InvoiceLinesModel::AmountTextRole).toString(), fmtMoney(12825, "GBP"));
        QCOMPARE(row.data(InvoiceLinesModel::RateUnderstoodRole).toString(), QStringLiteral("£85.50 per hour"));
        // A rate over the bound is refused like any unreadable text.
        m->setLineText(1, InvoiceLinesModel::Rate, QStringLiteral("90000000000000000"));
        QVERIFY(!row.data(InvoiceLinesModel::RateValidRole).toBool());
        QVERIFY(!m->ready());
        m->removeLine(1);
        QVERIFY(m->ready());
        // Tax "abc": highlighted, totals with no tax, not ready.
        m->setTaxText(QStringLiteral("abc"));
        QVERIFY(!m->taxValid());
        QCOMPARE(m->totalText(), fmtMoney(9000, "GBP"));
        QVERIFY(!m->ready());
        m->setTaxText(QStringLiteral("20"));
        QCOMPARE(m->totalText(), fmtMoney(10800, "GBP"));
        m->setNumber(QStringLiteral("  "));
        QVERIFY(!m->numberValid());
        QVERIFY(!m->ready());
    }

    // A keystroke changes its own line's row and nothing else: the field typed in keeps its
    // delegate and its focus, the other lines keep theirs. Reading the same client's lines again
    // changes only the rows that differ.
    void typingChangesOnlyItsLine_data()
    {
        QTest::addColumn<InvoiceLinesModel::Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("role");
        QTest::newRow("description") << InvoiceLinesModel::Description << "B and more" << int(InvoiceLinesModel::DescriptionRole);
        QTest::newRow("time") << InvoiceLinesModel::Time << "2:00" << int(InvoiceLinesModel::TimeRole);
        QTest::newRow("rate") << InvoiceLinesModel::Rate << "75" << int(InvoiceLinesModel::RateRole);
    }
    void typingChangesOnlyItsLine()
    {
        QFETCH(InvoiceLinesModel::Field, field);
        QFETCH(QString, text);
        QFETCH(int, role);
        Store s;
        s.clientWith(QStringLiteral("Acme"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        auto m = s.newEditor();
        InvoiceLinesModel *lines = m->lines();
        QAbstractItemModelTester tester(lines);
        const QList<InvoiceLinesModel::Row> before = lines->rows();
        QSignalSpy reset(lines, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(lines, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(lines, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(lines, &QAbstractItemModel::dataChanged);
        const QString total = m->totalText();

        m->setLineText(1, field, text);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(changed.first().at(1).value<QModelIndex>().row(), 1);
        QCOMPARE(lines->index(1).data(role).toString(), text);
        QCOMPARE(lines->rows().at(0), before.at(0));
        QCOMPARE(lines->rows().at(2), before.at(2));
        QCOMPARE(m->totalText() != total, field != InvoiceLinesModel::Description);
        m->setLineText(1, field, text);  // the same text: nothing to tell
        QCOMPARE(changed.size(), 1);

        m->pickClient(0);  // the same client: its unbilled lines again, the typed text undone
        QVERIFY(lines->rows() == before);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(reset.size() + inserted.size() + removed.size(), 0);
    }

    void paymentTerm_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<int>("term");
        QTest::newRow("30 days") << "30" << day(13, 1, 2027) << 30;
        QTest::newRow("not an integer") << "2 weeks" << day(28) << 14;
        QTest::newRow("unset") << QString() << day(28) << 14;
    }
    void paymentTerm()
    {
        QFETCH(QString, setting);
        QFETCH(QDateTime, due);
        QFETCH(int, term);
        Store s;
        if (!setting.isNull())
            s.repo().setSetting(QStringLiteral("terms_days"), setting);
        auto m = s.newEditor();
        QCOMPARE(m->issued(), day(14));
        QCOMPARE(m->due(), due);
        QCOMPARE(m->termDays(), term);
        m->setTerm(7);
        QCOMPARE(m->due(), day(21));
        QCOMPARE(m->dueText(), QStringLiteral("21 Dec 2026"));
    }

    void rangeOfAMonth()
    {
        Store s;
        s.clientWith(QStringLiteral("Acme"), {QStringLiteral("Site")});
        auto m = s.newEditor();
        QCOMPARE(m->from(), day(1));
        QCOMPARE(m->to(), day(15));
        m->pickRange(QDate(2026, 12, 4), QDate(2026, 12, 10));
        QCOMPARE(m->lines()->rowCount(), 0);  // the time was on the 3rd
        QCOMPARE(m->noLinesText(), QStringLiteral("No unbilled time for Acme in this range. Add a line below."));
        m->pickRange(QDate(2026, 12, 1), QDate(2026, 12, 31));
        QCOMPARE(m->to(), day(1, 1, 2027));
        QCOMPARE(m->rangeText(), QStringLiteral("Time from Dec 1, 2026 – Dec 31, 2026"));
        QCOMPARE(m->lines()->rowCount(), 1);
    }

    // Three projects, one line removed: only the two kept are billed; then the next number and
    // the tax default.
    void createMarksOnlyTheKeptProjects()
    {
        Store s;
        s.repo().setSetting(QStringLiteral("last_invoice_number"), QStringLiteral("2026-006"));
        s.clientWith(QStringLiteral("Acme"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        auto m = s.newEditor();
        QCOMPARE(m->number(), QStringLiteral("2026-007"));
        QCOMPARE(descriptions(*m), (QStringList{"A", "B", "C"}));
        m->removeLine(1);
        m->setTaxText(QStringLiteral("7.5"));
        m->setTerm(30);
        const qint64 id = m->save();
        QVERIFY(id > 0);
        const QList<QPair<Project, InvoiceLine>> left = s.repo().unbilled(s.client("Acme").id, day(1), day(15));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first().first.name, QStringLiteral("B"));
        const Invoice inv = s.repo().invoices().first();
        QCOMPARE(inv.id, id);
        QCOMPARE(inv.taxBp, 750);
        QCOMPARE(inv.total, 18000 + 1350);

        auto next = s.newEditor();
        QCOMPARE(next->number(), QStringLiteral("2026-008"));
        QCOMPARE(next->taxText(), QStringLiteral("7.5"));
        QCOMPARE(next->termDays(), 30);
    }

    // "Your reference" starts as the client's default buyer reference, is stored with the
    // invoice as typed (trimmed), and comes back when the invoice is edited; a cleared one stays
    // cleared.
    void yourReferenceFromTheClient()
    {
        Store s;
        s.clientWith(QStringLiteral("Acme"), {QStringLiteral("Site")});
        Client c = s.client("Acme");
        c.buyerReference = QStringLiteral("PO-7");
        s.repo().updateClient(c);
        auto m = s.newEditor();
        QCOMPARE(m->yourReference(), QStringLiteral("PO-7"));
        m->setYourReference(QStringLiteral(" PO-7/2 "));
        const qint64 id = m->save();
        QVERIFY(id > 0);
        QCOMPARE(s.repo().invoices().first().buyerReference, QStringLiteral("PO-7/2"));

        InvoiceEditorModel edit(s.state.get(), std::nullopt, std::nullopt, std::nullopt, s.repo().invoices().first());
        QCOMPARE(edit.yourReference(), QStringLiteral("PO-7/2"));
        edit.setYourReference(QString());
        QCOMPARE(edit.save(), id);
        QCOMPARE(s.repo().invoices().first().buyerReference, QString());
    }

    void editKeepsBasisPoints()
    {
        Store s;
        s.clientWith(QStringLiteral("Acme"), {QStringLiteral("Site")});
        const Client c = s.client("Acme");
        const qint64 id = s.repo().createInvoice(c, QStringLiteral("A-1"), day(1), day(15), day(1), day(15),
                                                 {{QStringLiteral("Site"), 90, 6000}}, 750, QString(), QString(), {});
        const Invoice inv = s.repo().invoices().first();
        InvoiceEditorModel m(s.state.get(), std::nullopt, std::nullopt, std::nullopt, inv);
        QCOMPARE(m.title(), QStringLiteral("Edit invoice A-1"));
        QCOMPARE(m.saveLabel(), QStringLiteral("Save"));
        QCOMPARE(m.taxText(), QStringLiteral("7.5"));
        QCOMPARE(descriptions(m), QStringList{"Site"});
        m.setNumber(QStringLiteral("A-2"));
        QCOMPARE(m.title(), QStringLiteral("Edit invoice A-1"));  // the stored number
        QCOMPARE(m.save(), id);
        QCOMPARE(s.repo().invoices().first().taxBp, 750);
        QCOMPARE(s.repo().invoices().first().number, QStringLiteral("A-2"));
    }

    // The pickers' numbers: the range's first and last day, the issue and due dates. A new issue
    // date does not move the due date; the chips follow the days between them.
    void pickersInDays()
    {
        Store s;
        s.clientWith(QStringLiteral("Acme"), {QStringLiteral("Site")});
        auto m = s.newEditor();
        QCOMPARE(m->periodDays(), (QVariantList{2026, 12, 1, 2026, 12, 14}));
        m->pickRangeDays({2026, 12, 1, 2026, 12, 31});
        QCOMPARE(m->to(), day(1, 1, 2027));
        QCOMPARE(m->periodDays(), (QVariantList{2026, 12, 1, 2026, 12, 31}));
        QCOMPARE(m->rangeText(), QStringLiteral("Time from Dec 1, 2026 – Dec 31, 2026"));
        m->pickRangeDays({2026, 12, 31, 2026, 12, 1});  // backwards: refused
        QCOMPARE(m->from(), day(1));
        QCOMPARE(m->to(), day(1, 1, 2027));

        QCOMPARE(m->issuedDay(), (QVariantList{2026, 12, 14}));
        QCOMPARE(m->termDays(), 14);
        m->pickIssuedDay(2026, 12, 21);
        QCOMPARE(m->due(), day(28));
        QCOMPARE(m->termDays(), 7);
        m->pickDueDay(2027, 1, 20);
        QCOMPARE(m->dueDay(), (QVariantList{2027, 1, 20}));
        QCOMPARE(m->termDays(), 30);
        m->pickDueDay(2027, 2, 30);  // no such day
        QCOMPARE(m->due(), day(20, 1, 2027));
        m->setTerm(14);
        QCOMPARE(m->dueText(), QStringLiteral("4 Jan 2027"));
    }

    // The readiness card: each row done, needed or optional with its fix; new business details
    // and client tax lines show once the store notifies, and the typed pay link stays.
    void readinessRows()
    {
        Store s;
        s.clientWith(QStringLiteral("Acme"), {QStringLiteral("Site")}, 90, QStringLiteral("https://pay.example/acme"));
        auto m = s.newEditor();
        QAbstractItemModelTester tester(m->readiness());
        QCOMPARE(readinessOf(m->readiness()),
                 (QStringList{"Your name and address|needed|business",
                              "Bank details, so the client knows how to pay|needed|bank",
                              "Client Tax ID (optional)|optional|client",
                              "Card payment link (optional, in the box below)|done|"}));
        m->setPayLink(QStringLiteral("  "));
        QCOMPARE(m->readiness()->rows().at(3).mark, QStringLiteral("optional"));

        s.repo().setSetting(QStringLiteral("biz_country"), QStringLiteral("GB"));
        s.repo().setSetting(QStringLiteral("biz_name"), QStringLiteral("Ada Works"));
        s.repo().setSetting(QStringLiteral("biz_bank:Sort code"), QStringLiteral("12-34-56"));
        Client c = s.client("Acme");
        c.country = QStringLiteral("GB");
        c.taxInfo = {{QStringLiteral("VAT number"), QStringLiteral("GB123")}};
        c.payLink = QStringLiteral("https://pay.example/new");
        s.repo().updateClient(c);
        s.state->notify();
        QCOMPARE(readinessOf(m->readiness()),
                 (QStringList{"Your name and address|done|", "Your bank details|done|",
                              "Client VAT number (optional)|done|",
                              "Card payment link (optional, in the box below)|optional|"}));
        QCOMPARE(m->payLink(), QStringLiteral("  "));
        QCOMPARE(m->businessName(), QStringLiteral("Ada Works"));
        QCOMPARE(m->clientTaxLines(), QStringList{"VAT number: GB123"});
        QCOMPARE(m->bankLines()->rows(), (QList<BankLinesModel::Row>{{"Sort code", "12-34-56"}}));
    }

    // What the e-invoice data lacks is listed with its fix when the PDF would carry it, and never
    // blocks saving a plain PDF.
    void eInvoiceLacks()
    {
        Store s;
        s.repo().setSetting(QStringLiteral("biz_country"), QStringLiteral("EU"));
        s.repo().setSetting(QStringLiteral("biz_name"), QStringLiteral("Ada Works"));
        s.repo().setSetting(QStringLiteral("biz_tax:VAT ID"), QStringLiteral("123456789"));
        s.clientWith(QStringLiteral("Acme"), {QStringLiteral("Site")});
        auto m = s.newEditor();
        QAbstractItemModelTester tester(m->eInvoiceRows());
        QVERIFY(m->eInvoiceWanted());  // on by default for a business in the EU
        QCOMPARE(gapsOf(m->eInvoiceRows()),
                 (QStringList{"Your address|business", "Your country|business", "The client's address|client",
                              "The client's country|client"}));
        QCOMPARE(m->eInvoiceText(), QStringLiteral("For the e-invoice data (Factur-X), still add:"));
        QVERIFY(m->ready());

        // The member state makes the VAT ID whole; a client outside the EU with an address.
        s.repo().setSetting(QStringLiteral("biz_address"), QStringLiteral("1 Rue X\nParis"));
        s.repo().setSetting(QStringLiteral("biz_country_iso"), QStringLiteral("FR"));
        Client c = s.client("Acme");
        c.address = QStringLiteral("5 Main St\nBoston");
        c.country = QStringLiteral("US");
        s.repo().updateClient(c);
        s.state->notify();
        QCOMPARE(gapsOf(m->eInvoiceRows()), QStringList());
        QCOMPARE(m->eInvoiceText(), QStringLiteral("E-invoice data (Factur-X) goes with the PDF"));

        // Switched off: nothing listed.
        s.repo().setSetting(QStringLiteral("attach_factur_x"), QStringLiteral("0"));
        s.state->notify();
        QVERIFY(!m->eInvoiceWanted());
        QCOMPARE(m->eInvoiceText(), QString());
        QCOMPARE(m->eInvoiceRows()->count(), 0);
    }

    void taxFieldOfStoredRates_data()
    {
        QTest::addColumn<qint64>("bp");
        QTest::addColumn<QString>("text");
        QTest::newRow("2000") << qint64(2000) << "20.0";
        QTest::newRow("750") << qint64(750) << "7.5";
        QTest::newRow("0") << qint64(0) << "0.0";
        QTest::newRow("1") << qint64(1) << "0.01";
        QTest::newRow("825") << qint64(825) << "8.25";
    }
    void taxFieldOfStoredRates()
    {
        QFETCH(qint64, bp);
        QFETCH(QString, text);
        Store s;
        const qint64 clientId = s.repo().addClient(QStringLiteral("Acme"), QStringLiteral("GBP"));
        Client c;
        c.id = clientId;
        c.currency = QStringLiteral("GBP");
        s.repo().createInvoice(c, QStringLiteral("A-1"), day(1), day(15), day(1), day(15), {{QStringLiteral("x"), 60, 100}},
                               bp, QString(), QString(), {});
        InvoiceEditorModel m(s.state.get(), std::nullopt, std::nullopt, std::nullopt, s.repo().invoices().first());
        QCOMPARE(m.taxText(), text);
        QCOMPARE(parsePercent(m.taxText()), std::optional<qint64>(bp));
    }
};

QTEST_GUILESS_MAIN(TestInvoiceEditor)
#include "test_invoice_editor.moc"
