// The invoice actions: the day the money arrived and its limits, unpaid again, delete, and saving
// the PDF and the e-invoice through the (fake) save dialog.

#include "ui/common/track_fixture.h"
#include "core/units.h"
#include "services/fake_platform.h"
#include "ui/common/calendar_model.h"
#include "ui/invoices/invoice_actions.h"
#include "ui/invoices/invoices.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Monday 14 Dec 2026, midday.
const QDateTime kNow(QDate(2026, 12, 14), QTime(12, 0));

struct Store : TrackFixture {
    Store() : TrackFixture(kNow), platform(dir.path()), toasts(state.get(), &AppState::toastRequested),
              actionToasts(state.get(), &AppState::actionToastRequested)
    {
    }

    // Acme's invoice 2026-007 of one line, 2:30 at £60/h, issued on `issued`, due 14 days later;
    // the time entry it bills is `entry`.
    qint64 invoice(const QDate &issued, const QString &number = QStringLiteral("2026-007"))
    {
        if (!clientId) {
            clientId = repo().addClient(QStringLiteral("Acme Ltd"), QStringLiteral("GBP"));
            projectId = repo().addProject(clientId, QStringLiteral("Site"), 6000);
        }
        entry = repo().addEntry(projectId, QString(), QDateTime(issued.addDays(-1), QTime(9, 0)), 150);
        Client c;
        c.id = clientId;
        c.currency = QStringLiteral("GBP");
        return repo().createInvoice(c, number, issued.startOfDay(), issued.addDays(14).startOfDay(),
                                    issued.addDays(-7).startOfDay(), issued.startOfDay(),
                                    {{QStringLiteral("Site"), 150, 6000}}, 0, QString(), QString(), {projectId});
    }

    Invoice stored(qint64 id)
    {
        for (const Invoice &i : repo().invoices())
            if (i.id == id)
                return i;
        return {};
    }

    bool billed(qint64 entryId)
    {
        for (const Entry &e : allEntries())
            if (e.id == entryId)
                return e.invoiceId.has_value();
        return false;
    }

    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last().at(0).toString(); }

    FakePlatform platform;
    QSignalSpy toasts;
    QSignalSpy actionToasts;
    qint64 clientId = 0, projectId = 0, entry = 0;
};

QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestInvoiceActions : public QObject
{
    Q_OBJECT

private slots:
    void header()
    {
        Store s;
        InvoiceActionsModel m(s.state.get());
        m.setInvoiceId(s.invoice(QDate(2026, 12, 4)));
        QVERIFY(m.exists());
        QCOMPARE(m.title(), QStringLiteral("Invoice 2026-007"));
        QCOMPARE(m.subtitle(), QStringLiteral("Acme Ltd · ") + fmtMoney(15000, QStringLiteral("GBP")));
        QCOMPARE(m.questionTitle(), QStringLiteral("When did ") + fmtMoney(15000, QStringLiteral("GBP")) + QStringLiteral(" arrive?"));
        QCOMPARE(m.deleteTitle(), QStringLiteral("Delete invoice 2026-007?"));
        QVERIFY(!m.paid());

        InvoiceActionsModel gone(s.state.get());
        gone.setInvoiceId(999);
        QVERIFY(!gone.exists());
        QVERIFY(!gone.markPaidToday());
    }

    // Which days may be chosen: from the issue day (today at the earliest... or at the latest,
    // for an invoice dated ahead) to today.
    void paidDayChoices_data()
    {
        QTest::addColumn<QDate>("issued");
        QTest::addColumn<bool>("yesterday");
        QTest::addColumn<QDate>("first");
        QTest::newRow("issued last week") << QDate(2026, 12, 7) << true << QDate(2026, 12, 7);
        QTest::newRow("issued yesterday") << QDate(2026, 12, 13) << true << QDate(2026, 12, 13);
        QTest::newRow("issued today") << QDate(2026, 12, 14) << false << QDate(2026, 12, 14);
        QTest::newRow("issued tomorrow") << QDate(2026, 12, 15) << false << QDate(2026, 12, 14);
    }
    void paidDayChoices()
    {
        QFETCH(QDate, issued);
        QFETCH(bool, yesterday);
        QFETCH(QDate, first);
        Store s;
        InvoiceActionsModel m(s.state.get());
        m.setInvoiceId(s.invoice(issued));
        QCOMPARE(m.todayText(), QStringLiteral("Today · 14 Dec"));
        QCOMPARE(m.yesterdayText(), QStringLiteral("Yesterday · 13 Dec"));
        QCOMPARE(m.yesterdayOffered(), yesterday);
        QCOMPARE(m.firstPaidDay(), first);
        QCOMPARE(m.lastPaidDay(), QDate(2026, 12, 14));

        // The picker offers exactly those days.
        CalendarModel picker;
        picker.limit(m.firstPaidDay().toString(Qt::ISODate), m.lastPaidDay().toString(Qt::ISODate));
        picker.reset(2026, 12, 14);
        QVERIFY(picker.selectable(2026, 12, 14));
        QVERIFY(!picker.selectable(2026, 12, 15));
        QCOMPARE(picker.selectable(2026, 12, 13), yesterday);
        QVERIFY(picker.selectable(first.year(), first.month(), first.day()));
        QVERIFY(!picker.selectable(first.year(), first.month(), first.day() - 1));
        QVERIFY(!picker.canNext());
        QVERIFY(!picker.canPrevious());
        picker.reset(2027, 1, 3);  // a start outside the limits is pulled in
        QCOMPARE(picker.selected(), QDate(2026, 12, 14));

        // A day outside them is refused and stores nothing.
        QCOMPARE(m.markPaidYesterday(), yesterday);
        if (yesterday)
            QCOMPARE(s.stored(m.invoiceId()).paid, QDate(2026, 12, 13).startOfDay());
        else
            QVERIFY(!s.stored(m.invoiceId()).paid);
        QVERIFY(!m.markPaidOn(2026, 12, 15));
        QVERIFY(!m.markPaidOn(first.year(), first.month(), first.day() - 1));
        QVERIFY(!m.markPaidOn(2026, 2, 30));
    }

    // The day is stored as its local midnight; unpaid again, the invoice is due or overdue and
    // offers its mark-paid button once more; Undo goes back a step.
    void paidAndUnpaidAgain()
    {
        Store s;
        const qint64 id = s.invoice(QDate(2026, 11, 2));  // due 16 Nov: overdue today
        InvoiceActionsModel m(s.state.get());
        InvoicesModel list(s.state.get());
        m.setInvoiceId(id);

        QVERIFY(m.markPaidOn(2026, 12, 10));
        QCOMPARE(s.stored(id).paid, QDate(2026, 12, 10).startOfDay());
        QVERIFY(m.paid());  // the store notified, the model read it again
        QCOMPARE(m.paidText(), QStringLiteral("Paid Dec 10, 2026"));
        QCOMPARE(s.lastToast(), QStringLiteral("Invoice 2026-007 marked as paid."));
        QVERIFY(s.toasts.last().at(1).toBool());
        QCOMPARE(list.rows()->rows().first().statusWord, QStringLiteral("PAID"));
        QVERIFY(!list.rows()->rows().first().unpaid);

        QVERIFY(m.markUnpaid());
        QVERIFY(!s.stored(id).paid);
        QVERIFY(!m.paid());
        QCOMPARE(s.lastToast(), QStringLiteral("Invoice 2026-007 marked as unpaid."));
        QCOMPARE(list.rows()->rows().first().statusWord, QStringLiteral("OVERDUE"));
        QVERIFY(list.rows()->rows().first().unpaid);

        s.state->undo();  // back to paid on 10 Dec
        QCOMPARE(s.stored(id).paid, QDate(2026, 12, 10).startOfDay());
        s.state->undo();  // back to unpaid
        QVERIFY(!s.stored(id).paid);
    }

    void deleteReleasesTheTime()
    {
        Store s;
        const qint64 id = s.invoice(QDate(2026, 12, 4));
        QVERIFY(s.billed(s.entry));
        InvoiceActionsModel m(s.state.get());
        m.setInvoiceId(id);
        QVERIFY(m.deleteInvoice());
        QVERIFY(!m.exists());
        QVERIFY(s.repo().invoices().isEmpty());
        QVERIFY(s.repo().invoiceLines(id).isEmpty());
        QVERIFY(!s.billed(s.entry));
        QVERIFY(!m.deleteInvoice());  // gone: nothing left to delete, and the user is told
        QVERIFY(s.lastToast().startsWith(QStringLiteral("Couldn’t delete the invoice.")));
    }

    // The save dialog proposes the document's name with the client's current name, made safe
    // for a file system; the PDF lands where the user chose, and the toast shows the folder.
    void savePdf()
    {
        Store s;
        const qint64 id = s.invoice(QDate(2026, 12, 4));
        InvoiceActionsModel m(s.state.get());
        m.setPlatform(&s.platform);
        m.setInvoiceId(id);

        // Cancelled: nothing written, nothing said.
        QVERIFY(!m.savePdf());
        QCOMPARE(s.platform.calls.last(),
                 QStringLiteral("saveFile: Save invoice PDF (Invoice 2026-007 Acme Ltd.pdf) [PDF files (*.pdf)]"));
        QVERIFY(s.toasts.isEmpty() && s.actionToasts.isEmpty());

        const QString path = s.dir.filePath(QStringLiteral("out/chosen.pdf"));
        QDir().mkpath(s.dir.filePath(QStringLiteral("out")));
        s.platform.saveAnswers << path;
        QVERIFY(m.savePdf());
        QVERIFY(readAll(path).startsWith(QStringLiteral("%PDF-")));
        QCOMPARE(s.actionToasts.size(), 1);
        QCOMPARE(s.actionToasts.last().at(0).toString(), QStringLiteral("Saved chosen.pdf"));
        QCOMPARE(s.actionToasts.last().at(1).toString(), QStringLiteral("Show folder"));
        s.state->runToastAction();
        QCOMPARE(s.platform.calls.last(), QStringLiteral("openUrl: ") + QUrl::fromLocalFile(QFileInfo(path).absolutePath()).toString());
        s.state->runToastAction();  // once only
        QCOMPARE(s.platform.calls.count(), 3);

        // After a rename the next file carries the new name; refused characters are replaced.
        Client c = s.repo().clients().first();
        c.name = QStringLiteral("Acme: \"North\" <UK>|\tLtd");
        s.repo().updateClient(c);
        s.state->notify();
        QCOMPARE(m.fileName(), QStringLiteral("Invoice 2026-007 Acme: \"North\" <UK>|\tLtd.pdf"));
        QVERIFY(!m.savePdf());
        QCOMPARE(s.platform.calls.last(),
                 QStringLiteral("saveFile: Save invoice PDF (Invoice 2026-007 Acme_ _North_ _UK___Ltd.pdf) [PDF files (*.pdf)]"));

        // A file that cannot be written is told, not passed over.
        s.platform.saveAnswers << s.dir.filePath(QStringLiteral("missing/folder/x.pdf"));
        QVERIFY(!m.savePdf());
        QVERIFY(s.lastToast().startsWith(QStringLiteral("Couldn’t save the PDF.")));
    }

    void safeFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << QStringLiteral("Invoice 2026-007 Acme Ltd.pdf") << QStringLiteral("Invoice 2026-007 Acme Ltd.pdf");
        QTest::newRow("slash in the number") << QStringLiteral("Invoice A/7 B.pdf") << QStringLiteral("Invoice A_7 B.pdf");
        QTest::newRow("every refused") << QStringLiteral("a\\b/c:d*e?f\"g<h>i|j") << QStringLiteral("a_b_c_d_e_f_g_h_i_j");
        QTest::newRow("control characters") << QStringLiteral("a\nb\x7f" "c") << QStringLiteral("a_b_c");
        QTest::newRow("letters of any script") << QStringLiteral("Rechnung Müller & Söhne — שלום.pdf")
                                               << QStringLiteral("Rechnung Müller & Söhne — שלום.pdf");
    }
    void safeFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(InvoiceActionsModel::safeFileName(name), safe);
    }

    // The e-invoice: what is missing is said and nothing is asked; once complete, the XML is
    // saved under the PDF's name with .xml.
    void saveXml()
    {
        Store s;
        const qint64 id = s.invoice(QDate(2026, 12, 4));
        InvoiceActionsModel m(s.state.get());
        m.setPlatform(&s.platform);
        m.setInvoiceId(id);

        QVERIFY(!m.saveXml());
        QVERIFY(s.platform.calls.isEmpty());
        QVERIFY2(s.lastToast().startsWith(QStringLiteral("The e-invoice still needs ")), qPrintable(s.lastToast()));
        QVERIFY2(s.lastToast().contains(QStringLiteral("your address")), qPrintable(s.lastToast()));
        QVERIFY(s.lastToast().endsWith(QStringLiteral(". Nothing was saved.")));
        QVERIFY(s.actionToasts.isEmpty());

        for (const auto &[key, value] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"biz_name", "Northwind Studio"},
                 {"biz_country", "GB"},
                 {"biz_address", "1 High Street\nLondon EC1A 1AA"},
                 {"biz_tax:VAT number", "GB123456789"}})
            s.repo().setSetting(QString::fromUtf8(key), QString::fromUtf8(value));
        Client c = s.repo().clients().first();
        c.country = QStringLiteral("GB");
        c.address = QStringLiteral("2 Low Road\nLeeds LS1 1AA");
        s.repo().updateClient(c);
        s.state->notify();

        const QString path = s.dir.filePath(QStringLiteral("e.xml"));
        s.platform.saveAnswers << path;
        QVERIFY2(m.saveXml(), qPrintable(s.lastToast()));
        QCOMPARE(s.platform.calls.last(),
                 QStringLiteral("saveFile: Save e-invoice (Invoice 2026-007 Acme Ltd.xml) [XML files (*.xml)]"));
        const QString xml = readAll(path);
        QVERIFY(xml.contains(QStringLiteral("<rsm:CrossIndustryInvoice")));
        QVERIFY(xml.contains(QStringLiteral("2026-007")));
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestInvoiceActions test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_invoice_actions.moc"
