// The clients screens: the client cards, the client page, the client and project dialogs, and
// archiving, read through their view-models on a real store.

#include "ui/common/track_fixture.h"
#include "core/country.h"
#include "ui/clients/client_dialog.h"
#include "ui/clients/client_screen.h"
#include "ui/clients/clients.h"
#include "ui/track/entry_dialog.h"
#include "ui/invoices/invoice_editor.h"
#include "ui/invoices/invoices.h"
#include "ui/clients/project_dialog.h"
#include "ui/track/today.h"
#include "ui/track/week.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <sqlite3.h>

namespace {

// 2026-12-15 (a Tuesday), 10:00.
const QDateTime kNow(QDate(2026, 12, 15), QTime(10, 0));

// Entries default to 09:00 so that a range starting at midnight can be told from the entry's own
// time. Passing 0 for the hour gives the day boundaries used for due dates.
QDateTime at(int y, int m, int d, int h = 9)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

using Card = ClientCardsModel::Row;
using ProjectRow = ClientProjectsModel::Row;
using InvoiceRow = ClientInvoicesModel::Row;

// The row of `rows` whose `field` is `value` (an empty row when there is none).
template <typename Row, typename T, typename V>
Row rowWhere(const QList<Row> &rows, T Row::*field, const V &value)
{
    // Returns the first match. The rows are copied out, so the result stays valid after the model
    // refreshes, but it does not follow later changes and must be fetched again.
    for (const Row &row : rows)
        if (row.*field == value)
            return row;
    return {};
}

// Keeps the order of the rows, so comparing the names also checks the sorting.
QStringList cardNames(const ClientCardsModel *cards)
{
    QStringList names;
    for (const Card &c : cards->rows())
        names << c.name;
    return names;
}

// Fails the test at the first change of `model` that breaks the rules of item models.
void checkModel(QAbstractItemModel *model, QObject *owner)
{
    // The tester belongs to the owner and is deleted with it, which is why the bare new is not
    // stored. It listens from this moment, so it has to be attached before the changes it should
    // watch.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, owner);
}

// A second connection to the store's file, as another program would hold it.
struct Outsider {
    // The default value of db is set before this body runs, although the member is declared last,
    // so sqlite3_open() writes into an initialised pointer.
    explicit Outsider(const QString &path) { sqlite3_open(path.toUtf8().constData(), &db); }
    ~Outsider() { sqlite3_close_v2(db); }
    // Each statement runs in its own transaction and is visible to the store's connection as soon
    // as it returns. A failing statement is recorded as a test failure.
    void exec(const char *sql) { QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK); }
    sqlite3 *db = nullptr;
};

// Finds archived clients too, because repo.clients() lists them. An unknown id gives an empty
// Client instead of an error.
Client clientById(const Repo &repo, qint64 id)
{
    for (const Client &c : repo.clients())
        if (c.id == id)
            return c;
    return {};
}

// The single line is 60 minutes at an hourly rate of `total`, with no tax, so the invoice comes to
// exactly `total`: 500 gives £5.00. The issue date is 14 days before the due date.
qint64 addInvoice(Repo &repo, qint64 clientId, const QString &number, qint64 total, const QDateTime &due,
                  std::optional<QDateTime> paid = std::nullopt)
{
    // A client record with just the id and the currency is enough here, so tests need not load the
    // stored one.
    Client c;
    c.id = clientId;
    c.currency = QStringLiteral("GBP");
    const qint64 id = repo.createInvoice(c, number, due.addDays(-14), due, due, due,
                                         {InvoiceLine{QStringLiteral("Work"), 60, total}}, 0, {}, {}, {});
    // Paying is a second step after creation, so an invoice without a date stays unpaid.
    if (paid)
        repo.setInvoicePaid(id, paid);
    return id;
}

}  // namespace

// Each test makes its own TrackFixture, which brings a store and the fixed time kNow. The
// view-models read the store when they are built. After that, a direct write to the repo is seen
// once f.state->notify() or refresh() runs, while a save or archive in a dialog informs the other
// models by itself.
class TestClients : public QObject
{
    Q_OBJECT

private slots:
    void emptyStore()
    {
        TrackFixture f(kNow);
        ClientsModel clients(f.state.get());
        // empty() is true here because a read succeeded and found nothing.
        // unreadableFirstRefreshIsNotAnEmptyList() covers the case where the read failed.
        QVERIFY(clients.empty());
        QCOMPARE(clients.clients()->count(), 0);
        QCOMPARE(clients.archived()->count(), 0);
    }

    // One store, one client per case of the card.
    void cards()
    {
        TrackFixture f(kNow);
        Repo &repo = f.repo();
        // Two projects of 10 minutes at 1.00/h: each rounds to 17, together 34 (not 33).
        const qint64 acme = repo.addClient("Acme", "GBP", {}, "IN");
        const qint64 web = repo.addProject(acme, "Web", 100);
        const qint64 app = repo.addProject(acme, "App", 100);
        repo.addEntry(web, {}, at(2026, 12, 1), 10);
        repo.addEntry(app, {}, at(2026, 12, 3), 10);
        addInvoice(repo, acme, "A-1", 500, at(2026, 12, 14, 0));                     // due yesterday: overdue
        addInvoice(repo, acme, "A-2", 500, at(2026, 12, 1, 0), at(2026, 12, 10));  // paid: never overdue
        addInvoice(repo, acme, "A-3", 500, at(2026, 12, 15, 0));                     // due today: not yet

        const qint64 bolt = repo.addClient("bolt", "USD");  // all time on a project not billed
        // addProject() returns the new id, so project and entry are made in one statement. The
        // last argument marks the project as not billable, hence its 120 minutes must not appear
        // as unbilled.
        repo.addEntry(repo.addProject(bolt, "Support", 5000, false), {}, at(2026, 12, 2), 120);

        const qint64 cato = repo.addClient("Cato", "EUR");  // only a running entry
        // A running entry has no final length yet, so it does not make the client invoiceable.
        repo.start(repo.addProject(cato, "Site", 9000), {});

        const qint64 dune = repo.addClient("Dune", "GBP");  // only time after tomorrow's boundary
        // Midnight of 16 December is exactly the start of tomorrow, the first moment outside the
        // range to invoice.
        repo.addEntry(repo.addProject(dune, "Later", 6000), {}, at(2026, 12, 16, 0), 60);

        repo.addClient("Echo", "JPY");  // nothing at all

        // Built after the data is in place, so the first read already covers all five clients.
        ClientsModel model(f.state.get());
        checkModel(model.clients(), &model);
        QVERIFY(!model.empty());
        // The lower case "bolt" sits between Acme and Cato, so the order ignores case. A plain
        // comparison of character codes would put it last.
        QCOMPARE(cardNames(model.clients()), QStringList({"Acme", "bolt", "Cato", "Dune", "Echo"}));

        const Card a = rowWhere(model.clients()->rows(), &Card::name, "Acme");
        QCOMPARE(a.clientId, acme);
        // The country code IN is shown by its name. A client without a country, such as bolt
        // below, gets a line that starts with the currency.
        QCOMPARE(a.subtitle, QStringLiteral("India · GBP · 2 projects"));
        QCOMPARE(a.overdue, QStringLiteral("1 OVERDUE"));
        QVERIFY(a.hasUnbilled);
        // 34 minor units for the two rounded projects, and 10 + 10 minutes.
        QCOMPARE(a.unbilled, QStringLiteral("£0.34 · 0:20"));

        const Card b = rowWhere(model.clients()->rows(), &Card::name, "bolt");
        QCOMPARE(b.subtitle, QStringLiteral("USD · 1 project"));
        QCOMPARE(b.overdue, QString());
        QVERIFY(!b.hasUnbilled);
        // Time that cannot be billed gives no range, so there is nothing for the invoice editor to
        // open on.
        QVERIFY(!model.invoiceRange(bolt).valid);

        QVERIFY(!rowWhere(model.clients()->rows(), &Card::name, "Cato").hasUnbilled);

        const Card d = rowWhere(model.clients()->rows(), &Card::name, "Dune");
        QVERIFY(d.hasUnbilled);
        // The client counts as having unbilled time although none of it lies before tomorrow, so
        // the figures are zero while the flag is set.
        QCOMPARE(d.unbilled, QStringLiteral("£0.00 · 0:00"));
        const InvoiceRange range = model.invoiceRange(dune);
        QVERIFY(range.valid);
        QCOMPARE(range.clientId, dune);
        // The start is the day of the first unbilled entry and the end is the start of tomorrow.
        // Both fall on 16 December at midnight, which gives an empty range that is still valid.
        QCOMPARE(range.fromMs, QDateTime(QDate(2026, 12, 16), QTime(0, 0)).toMSecsSinceEpoch());
        QCOMPARE(range.toMs, QDateTime(QDate(2026, 12, 16), QTime(0, 0)).toMSecsSinceEpoch());

        QCOMPARE(rowWhere(model.clients()->rows(), &Card::name, "Echo").subtitle, QStringLiteral("JPY · 0 projects"));

        // The Acme invoice due today turns overdue at the start of tomorrow.
        Clock::set(QDateTime(QDate(2026, 12, 16), QTime(0, 0)));
        // Nothing in the store changed, just the clock, so the refresh has to work out the state
        // again. A-1 and A-3 are now both late, and A-2 stays out because it is paid.
        model.refresh();
        QCOMPARE(rowWhere(model.clients()->rows(), &Card::name, "Acme").overdue, QStringLiteral("2 OVERDUE"));
    }

    // A change to one client touches its card alone: the other cards are neither rebuilt nor
    // moved, so what the user is pointing at or has focused stays. Archiving moves the card from
    // one list to the other.
    void aChangeTouchesOnlyItsCard()
    {
        TrackFixture f(kNow);
        Repo &repo = f.repo();
        const qint64 acme = repo.addClient("Acme", "GBP");
        const qint64 web = repo.addProject(acme, "Web", 6000);
        const qint64 bolt = repo.addClient("Bolt", "GBP");
        repo.addClient("Cato", "GBP");
        ClientsModel model(f.state.get());
        checkModel(model.archived(), &model);
        ClientCardsModel *cards = model.clients();
        // The spies are attached after the first fill, so they count just what later refreshes
        // signal. Their counts add up over the whole test and are not cleared between the steps.
        QSignalSpy resets(cards, &QAbstractItemModel::modelReset);
        QSignalSpy removed(cards, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(cards, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(cards, &QAbstractItemModel::dataChanged);

        f.state->notify();  // nothing new: nothing signalled
        QCOMPARE(changed.count(), 0);

        repo.addEntry(web, {}, at(2026, 12, 14), 60);
        f.state->notify();
        QCOMPARE(changed.count(), 1);
        // Arguments 0 and 1 are the first and the last changed index. Both on row 0 means that
        // Acme's row alone was reported.
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(changed.first().at(1).value<QModelIndex>().row(), 0);
        QCOMPARE(cards->rows().at(0).unbilled, QStringLiteral("£60.00 · 1:00"));
        // Three counts that cannot be negative add up to zero, so none of the signals was sent.
        QCOMPARE(resets.count() + removed.count() + inserted.count(), 0);

        repo.setClientArchived(bolt, true);
        f.state->notify();
        QCOMPARE(cardNames(cards), QStringList({"Acme", "Cato"}));
        QCOMPARE(cardNames(model.archived()), QStringList({"Bolt"}));
        // Archiving takes out one row and must not reset the list. The count of data changes is
        // still the 1 from the step before, so the remaining cards were not reported again.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(resets.count() + inserted.count(), 0);
        QCOMPARE(changed.count(), 1);
    }

    // A refresh that cannot read leaves the cards and the client's page as they were and says
    // they are stale; the next refresh that can read brings them up to date.
    void failingRefreshKeepsThePicture()
    {
        TrackFixture f(kNow);
        Repo &repo = f.repo();
        const qint64 acme = repo.addClient("Acme", "GBP");
        repo.addProject(acme, "Web", 6000);
        ClientsModel clients(f.state.get());
        ClientScreenModel page(f.state.get());
        page.setClientId(acme);
        QVERIFY(!clients.stale() && !page.stale());

        // This connection stays open for the whole test, because the table renamed here is renamed
        // back further down.
        Outsider outsider(repo.path());
        outsider.exec("ALTER TABLE invoices RENAME TO invoices_away");
        // Clients and projects can still be written while the invoices are away. These two
        // additions would show up if a failed refresh passed on the part it had managed to read.
        repo.addClient("Bolt", "USD");
        repo.addProject(acme, "App", 6000);
        // Expected warnings have to be announced before the call that prints them. The test also
        // fails if one of them does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ClientsModel could not refresh: .*invoices"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ClientScreenModel could not refresh: .*invoices"));
        f.state->notify();
        QVERIFY(clients.stale());
        QVERIFY(page.stale());
        QCOMPARE(cardNames(clients.clients()), QStringList({"Acme"}));
        // Acme has two projects in the store by now, but the card keeps the text of the last
        // complete read.
        QCOMPARE(clients.clients()->rows().at(0).subtitle, QStringLiteral("GBP · 1 project"));
        QVERIFY(page.found());
        QCOMPARE(page.projects()->count(), 1);
        // The page keeps its figures as well, instead of falling back to the look of an unknown
        // client.
        QCOMPARE(page.stats()->count(), 3);

        outsider.exec("ALTER TABLE invoices_away RENAME TO invoices");
        f.state->notify();
        QVERIFY(!clients.stale());
        QVERIFY(!page.stale());
        QCOMPARE(cardNames(clients.clients()), QStringList({"Acme", "Bolt"}));
        // The next successful refresh picks up both changes made in between, the new client and
        // the second project.
        QCOMPARE(clients.clients()->rows().at(0).subtitle, QStringLiteral("GBP · 2 projects"));
        QCOMPARE(page.projects()->count(), 2);
    }

    // A client whose tax details cannot be read on the first refresh: the screen says it could
    // not read, never that there are no clients (which would send the user to add them all).
    void unreadableFirstRefreshIsNotAnEmptyList()
    {
        TrackFixture f(kNow);
        f.repo().addClient("Acme", "GBP");
        // The temporary connection closes at the end of this statement. The damaged text is then
        // read by the constructor of the model, so the expected warning is announced before the
        // model is built.
        Outsider(f.repo().path()).exec("UPDATE clients SET tax_info = 'not json'");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ClientsModel could not refresh: .*tax_info"));
        ClientsModel clients(f.state.get());
        QVERIFY(clients.stale());
        // "Not empty" here means that nothing is known yet. A screen must therefore check stale()
        // as well before it treats the list as read.
        QVERIFY(!clients.empty());
        QCOMPARE(clients.staleNotice(), QStringLiteral("Couldn\u2019t refresh — nothing could be read yet"));
    }

    void clientScreen()
    {
        TrackFixture f(kNow);
        Repo &repo = f.repo();
        // The address has a line break and the PAN is a single blank. The details line below joins
        // the address lines with a comma and leaves the blank tax value out.
        const qint64 id = repo.addClient("Acme", "GBP", "1 Road\nTown", "IN", {}, {{"GSTIN", "29ABC"}, {"PAN", " "}});
        const qint64 web = repo.addProject(id, "Web", 8000);
        const qint64 idle = repo.addProject(id, "Idle", 6000);
        const qint64 support = repo.addProject(id, "Support", 5000, false);
        // 90 minutes at £80.00 an hour make the £120.00 checked below. The half hour on Support is
        // not billable and appears in neither the amount nor the time.
        repo.addEntry(web, {}, at(2026, 12, 14), 90);
        repo.addEntry(support, {}, at(2026, 12, 14), 30);

        ClientScreenModel page(f.state.get());
        // The testers are attached before the client is set, so they also watch the first filling
        // of the three lists.
        checkModel(page.stats(), &page);
        checkModel(page.projects(), &page);
        checkModel(page.invoices(), &page);
        page.setClientId(id);
        QVERIFY(page.found());
        QCOMPARE(page.name(), QStringLiteral("Acme"));
        QCOMPARE(page.details(), QStringLiteral("India · GBP · 1 Road, Town · GSTIN: 29ABC"));
        QVERIFY(page.canInvoice());
        QCOMPARE(page.invoiceText(), QStringLiteral("Invoice unbilled time"));
        QCOMPARE(page.invoiceRange().clientId, id);
        // The entry began at 09:00, but the range starts at midnight of its day.
        QCOMPARE(page.invoiceRange().fromMs, QDateTime(QDate(2026, 12, 14), QTime(0, 0)).toMSecsSinceEpoch());

        // No invoices: nothing owed, nothing paid, no invoices section.
        const auto stats = [&] {
            // Each call reads the rows afresh, so the same lambda serves before and after the
            // invoices are added. A row becomes "caption|value|note|tone".
            QStringList out;
            for (const ClientStatsModel::Row &r : page.stats()->rows())
                out << QStringList{r.caption, r.value, r.note, r.tone}.join('|');
            return out;
        };
        QCOMPARE(stats(), QStringList({"Unbilled|£120.00|1:30 of work|muted", "Owed to you|£0.00|0 unpaid|muted",
                                       "Paid · 2026|£0.00|this year|ok"}));
        QCOMPARE(page.invoices()->count(), 0);

        const ProjectRow w = rowWhere(page.projects()->rows(), &ProjectRow::projectId, web);
        QCOMPARE(w.subtitle, QStringLiteral("1:30 unbilled · £120.00"));
        QCOMPARE(w.trailing, QStringLiteral("£80.00/h"));
        const ProjectRow i = rowWhere(page.projects()->rows(), &ProjectRow::projectId, idle);
        // A billable project without time shows zeros, whereas one that is not billable shows
        // words in place of figures and no rate.
        QCOMPARE(i.subtitle, QStringLiteral("0:00 unbilled · £0.00"));
        const ProjectRow s = rowWhere(page.projects()->rows(), &ProjectRow::projectId, support);
        QCOMPARE(s.subtitle, QStringLiteral("Not billable"));
        QCOMPARE(s.trailing, QString());

        // One overdue and two other unpaid: the note counts the overdue one, the value all three.
        // A payment on the last day of last year is not this year's.
        addInvoice(repo, id, "A-1", 10000, at(2026, 12, 1, 0));
        addInvoice(repo, id, "A-2", 2000, at(2026, 12, 15, 0));
        addInvoice(repo, id, "A-3", 3000, at(2026, 12, 20, 0));
        addInvoice(repo, id, "A-0", 7000, at(2025, 12, 1, 0), QDateTime(QDate(2025, 12, 31), QTime(23, 30)));
        // Due in November but paid in the first moment of 2026, the lower edge of this year. What
        // counts for the yearly sum is the date of payment.
        addInvoice(repo, id, "A-4", 4000, at(2026, 11, 1, 0), at(2026, 1, 1, 0));
        f.state->notify();
        // Owed is 100 + 20 + 30 = £150.00 over three unpaid invoices. Paid this year is £40.00
        // from A-4 alone, without the £70.00 of A-0. The unbilled row is skipped by mid(1).
        QCOMPARE(stats().mid(1), QStringList({"Owed to you|£150.00|1 overdue|accent", "Paid · 2026|£40.00|this year|ok"}));
        QCOMPARE(page.invoices()->count(), 5);
        // Builds "word|tone|detail|total" for one invoice number. A number that is not listed
        // gives an empty row, which fails the comparison.
        const auto status = [&](const QString &number) {
            const InvoiceRow r = rowWhere(page.invoices()->rows(), &InvoiceRow::number, number);
            return QStringList{r.word, r.tone, r.detail, r.total}.join('|');
        };
        // From 1 to 15 December is 14 days. An invoice due today is not late yet, and a paid one
        // shows its day of payment instead of its due date.
        QCOMPARE(status("A-1"), QStringLiteral("OVERDUE|accent|14 days late|£100.00"));
        QCOMPARE(status("A-2"), QStringLiteral("DUE|ink|today|£20.00"));
        QCOMPARE(status("A-3"), QStringLiteral("DUE|ink|in 5 days · Dec 20, 2026|£30.00"));
        QCOMPARE(status("A-0"), QStringLiteral("PAID|ok|Dec 31, 2025|£70.00"));

        // A project dialog's save shows at once on the page.
        ProjectDialogModel dialog(f.state.get());
        // open() loads the stored project into the fields, so it must come before the setters or
        // it would replace what they set.
        dialog.open(id, idle);
        dialog.setName(" Idle later ");
        dialog.setRate("75.5");
        QVERIFY(dialog.save());
        // There is no notify() after the save: the dialog itself makes the page read again. The
        // name arrives without its surrounding blanks.
        const ProjectRow edited = rowWhere(page.projects()->rows(), &ProjectRow::projectId, idle);
        QCOMPARE(edited.name, QStringLiteral("Idle later"));
        QCOMPARE(edited.trailing, QStringLiteral("£75.50/h"));

        // A client without unbilled time has nothing to invoice; an unknown id shows nothing.
        ClientScreenModel other(f.state.get());
        other.setClientId(repo.addClient("Bare", "EUR"));
        QVERIFY(!other.canInvoice());
        QCOMPARE(other.invoiceText(), QStringLiteral("Nothing to invoice yet"));
        QVERIFY(!other.invoiceRange().valid);
        // The same model is pointed at another client, so found() has to turn false again after it
        // was true for Bare.
        other.setClientId(9999);
        QVERIFY(!other.found());
        QCOMPARE(other.projects()->count(), 0);
    }

    void archiving()
    {
        TrackFixture f(kNow);
        Repo &repo = f.repo();
        const qint64 acme = repo.addClient("Acme", "GBP");
        const qint64 web = repo.addProject(acme, "Web", 6000);
        const qint64 entry = repo.addEntry(web, "Old work", at(2026, 12, 14), 60);
        const qint64 bolt = repo.addClient("Bolt", "GBP");
        const qint64 old = repo.addProject(bolt, "Old", 6000);
        const qint64 keep = repo.addProject(bolt, "Keep", 6000);

        ClientDialogModel clientDialog(f.state.get());
        clientDialog.open(acme);
        QCOMPARE(clientDialog.archiveText(), QStringLiteral("Archive"));
        // Archiving takes effect at once, without save(), and the button's text turns to the
        // opposite action.
        QVERIFY(clientDialog.toggleArchived());
        QCOMPARE(clientDialog.archiveText(), QStringLiteral("Restore"));
        ProjectDialogModel projectDialog(f.state.get());
        projectDialog.open(bolt, old);
        QVERIFY(projectDialog.toggleArchived());

        TodayModel today(f.state.get());
        // Web is left out because its client is archived, and Old because it is archived itself.
        // Keep is the one project with neither.
        QCOMPARE(today.projects()->ids(), QList<qint64>({keep}));
        WeekModel week(f.state.get());
        // The list of projects that can be added is read after beginAddRow() has opened the new
        // row.
        QVERIFY(week.beginAddRow());
        QCOMPARE(week.addable()->ids(), QList<qint64>({keep}));
        EntryDialogModel fresh(f.state.get(), std::nullopt);
        QCOMPARE(fresh.projects()->ids(), QList<qint64>({keep}));
        // An entry already on an archived project still shows its project.
        EntryDialogModel existing(f.state.get(), f.allEntries().first().id);
        // Without the exception for its own project, the dialog of an old entry could show no
        // selection or the wrong project. Web comes first, so its index is 0.
        QCOMPARE(existing.projects()->ids(), QList<qint64>({web, keep}));
        QCOMPARE(existing.projectIndex(), 0);

        // The clients list moves Acme to its archived section, its unbilled time still shown;
        // its page, time and projects stay.
        ClientsModel clients(f.state.get());
        QCOMPARE(clients.clients()->count(), 1);
        QCOMPARE(clients.archivedTitle(), QStringLiteral("Archived (1)"));
        // One hour at £60.00. Archiving a client does not give up the money still to be invoiced.
        QCOMPARE(clients.archived()->rows().at(0).unbilled, QStringLiteral("£60.00 · 1:00"));
        ClientScreenModel page(f.state.get());
        page.setClientId(bolt);
        QCOMPARE(rowWhere(page.projects()->rows(), &ProjectRow::projectId, old).subtitle,
                 QStringLiteral("0:00 unbilled · £0.00 · Archived"));
        // The entry keeps its id, so archiving hides projects from choice without rewriting the
        // time on them.
        QCOMPARE(f.allEntries().first().id, entry);
        QCOMPARE(repo.clients().size(), 2);

        // A new invoice's client drop-down leaves Acme out (and does not pick it for its unbilled
        // time); the "Invoice" of Acme's card still opens on Acme.
        InvoiceEditorModel anyClient(f.state.get(), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        QCOMPARE(anyClient.clients()->ids(), QList<qint64>({bolt}));
        QCOMPARE(anyClient.clients()->rows().first().label, QStringLiteral("Bolt"));
        // -1 stands for no choice. Having just one client in the list is not enough for it to be
        // picked.
        QCOMPARE(anyClient.clientIndex(), -1);
        InvoiceEditorModel forAcme(f.state.get(), clientById(repo, acme), std::nullopt, std::nullopt, std::nullopt);
        // A client passed in explicitly joins the list although it is archived, and is selected at
        // index 0.
        QCOMPARE(forAcme.clients()->ids(), QList<qint64>({acme, bolt}));
        QCOMPARE(forAcme.clientIndex(), 0);
        // The unbilled hour on Web turns into one invoice line, so the editor really opened on
        // Acme's time.
        QCOMPARE(forAcme.lines()->rowCount(), 1);
        // With every client archived there is no one to invoice from the Invoices screen.
        repo.setClientArchived(bolt, true);
        // Checked on a temporary model while both clients are archived. Bolt is restored right
        // after, because the last part of the test expects it to be active.
        QVERIFY(!InvoicesModel(f.state.get()).canCreate());
        repo.setClientArchived(bolt, false);

        // Both dialogs are still open on their records, so a second toggle undoes the first.
        QVERIFY(clientDialog.toggleArchived());
        QVERIFY(projectDialog.toggleArchived());
        // The model built earlier has followed both changes. Keep stands before Old although it
        // was created later, so projects are not listed in the order of creation.
        QCOMPARE(today.projects()->ids(), QList<qint64>({web, keep, old}));
        QCOMPARE(clients.clients()->count(), 2);
        QCOMPARE(clients.archived()->count(), 0);
    }

    void clientDialogSaves()
    {
        TrackFixture f(kNow);
        Repo &repo = f.repo();
        // The two settings are the defaults that a new client starts with. They have to be stored
        // before open().
        repo.setSetting("default_currency", "EUR");
        repo.setSetting("biz_country", "GB");

        ClientDialogModel dialog(f.state.get());
        checkModel(dialog.taxFields(), &dialog);
        // An id of -1 opens the dialog for a new client.
        dialog.open(-1);
        QCOMPARE(dialog.title(), QStringLiteral("New client"));
        QCOMPARE(dialog.currency(), QStringLiteral("EUR"));
        QCOMPARE(dialog.country(), QStringLiteral("GB"));
        dialog.setName("   ");
        // A name of blanks counts as missing. The refused save sets the error and writes nothing.
        QVERIFY(!dialog.save());
        QCOMPARE(dialog.nameError(), QStringLiteral("Required"));
        QVERIFY(repo.clients().isEmpty());

        // A GSTIN typed for India survives a detour through the United Kingdom.
        const auto countryIndex = [](const QString &code) {
            // chooseCountry() takes a position in the list of countries, so the code is looked up
            // first. A code that is not in the list gives -1.
            for (int i = 0; i < countries().size(); ++i)
                if (countries()[i].code == code)
                    return i;
            return -1;
        };
        dialog.setName("  Acme Ltd ");
        dialog.chooseCountry(countryIndex("IN"));
        dialog.setTaxValue("GSTIN", " 29ABC ");
        dialog.chooseCountry(countryIndex("GB"));
        // The tax fields follow the country: the first is now the VAT number, while the GSTIN
        // typed before is out of sight but not lost.
        QCOMPARE(dialog.taxFields()->rows().at(0).caption, QStringLiteral("VAT number (optional)"));
        dialog.setTaxValue("VAT number", "GB1");
        dialog.chooseCountry(countryIndex("IN"));
        // The text comes back just as typed, blanks included. Trimming happens on saving, as the
        // stored value below shows.
        QCOMPARE(dialog.taxFields()->rows().at(0).value, QStringLiteral(" 29ABC "));
        QVERIFY(dialog.save());
        const Client saved = repo.clients().first();
        QCOMPARE(saved.name, QStringLiteral("Acme Ltd"));
        QCOMPARE(saved.currency, QStringLiteral("EUR"));
        QCOMPARE(saved.country, QStringLiteral("IN"));
        // All three of India's fields are stored, the unfilled ones as empty text, and the VAT
        // number typed for the United Kingdom is left out.
        QCOMPARE(saved.taxInfo, (QMap<QString, QString>{{"GSTIN", "29ABC"}, {"PAN", ""}, {"State", ""}}));
    }

    // The client's ISO country is asked only where e-invoices cannot tell it: the "Other" row
    // (any country), and the "EU" row while no VAT ID names the member state (a consumer).
    void clientDialogIsoCountry()
    {
        TrackFixture f(kNow);
        Repo &repo = f.repo();
        repo.setSetting("biz_country", "GB");
        const auto countryIndex = [](const QString &code) {
            for (int i = 0; i < countries().size(); ++i)
                if (countries()[i].code == code)
                    return i;
            return -1;
        };
        ClientDialogModel dialog(f.state.get());
        dialog.open(-1);
        dialog.setName("Chen Ltd");
        // The new client takes GB from the business settings. That already names a country, so
        // there is no further question.
        QVERIFY(!dialog.isoChoice());
        dialog.chooseCountry(countryIndex("XX"));
        QVERIFY(dialog.isoChoice());
        QCOMPARE(dialog.isoLabel(), QStringLiteral("Country (for e-invoices)"));
        // The labels of the long list are kept to turn names into positions, here and after the
        // client is opened again. Position 0 is "Not chosen".
        const QStringList all = dialog.isoCountries()->labels();
        QCOMPARE(all.first(), QStringLiteral("Not chosen"));
        dialog.chooseIso(int(all.indexOf(QStringLiteral("China"))));
        QVERIFY(dialog.save());
        QCOMPARE(repo.clients().first().countryIso, QStringLiteral("CN"));

        // Moved to the EU row: only member states, and China is no longer the answer.
        ClientDialogModel edit(f.state.get());
        edit.open(repo.clients().first().id);
        // Opening the saved client finds China again in the same list, so CN made the way to the
        // store and back.
        QCOMPARE(edit.isoIndex(), int(all.indexOf(QStringLiteral("China"))));
        edit.chooseCountry(countryIndex("EU"));
        QVERIFY(edit.isoChoice());
        // 27 member states and the "Not chosen" entry. China is not among them, so the choice
        // falls back to position 0.
        QCOMPARE(edit.isoCountries()->labels().size(), 28);
        QCOMPARE(edit.isoIndex(), 0);
        edit.chooseIso(int(edit.isoCountries()->labels().indexOf(QStringLiteral("France"))));
        edit.setTaxValue("VAT ID", "DE123456789");  // the VAT ID's prefix names it instead
        QVERIFY(!edit.isoChoice());
        QVERIFY(edit.save());
        // France had been chosen by hand, but the DE prefix of the VAT ID takes over. The hidden
        // choice is not stored, or the record would name two countries.
        QCOMPARE(repo.clients().first().countryIso, QString());
    }

    // Currencies and countries the lists do not hold are shown and written back unchanged.
    void clientDialogKeepsUnlistedValues()
    {
        TrackFixture f(kNow);
        Repo &repo = f.repo();
        repo.setSetting("biz_country", "IN");
        // NOK and NO are not in the dialog's own lists, and two tax values are given, of which one
        // does not belong to the fields shown for this client.
        const qint64 nok = repo.addClient("Fjord", "NOK", {}, "NO", {}, {{"Tax ID", "NO9"}, {"VAT number", "x"}});
        const qint64 bare = repo.addClient("Bare", "GBP");

        ClientDialogModel dialog(f.state.get());
        dialog.open(nok);
        QCOMPARE(dialog.currencies()->labels().last(), QStringLiteral("NOK"));
        // The unlisted currency is added behind the 13 known ones, which makes 14 entries and puts
        // NOK at index 13.
        QCOMPARE(dialog.currencies()->labels().size(), 14);
        QCOMPARE(dialog.currencyIndex(), 13);
        QCOMPARE(dialog.countries()->labels().value(dialog.countryIndex()), QStringLiteral("Other"));
        QVERIFY(dialog.save());
        const Client c = clientById(repo, nok);
        QCOMPARE(c.currency, QStringLiteral("NOK"));
        // The row shown is "Other", but the stored code stays NO as long as the user chooses
        // nothing else.
        QCOMPARE(c.country, QStringLiteral("NO"));
        // Saving keeps the values of the fields that belong to the chosen country, so "VAT number"
        // is dropped.
        QCOMPARE(c.taxInfo, (QMap<QString, QString>{{"Tax ID", "NO9"}}));

        ClientDialogModel second(f.state.get());
        second.open(bare);
        // A client without a country is shown with that of the business, and saving writes this
        // default to the record.
        QCOMPARE(second.countries()->labels().value(second.countryIndex()), QStringLiteral("India"));
        QVERIFY(second.save());
        QCOMPARE(clientById(repo, bare).country, QStringLiteral("IN"));
    }

    void paymentLink_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // The link is optional, so an empty text is accepted. Anything else needs the https scheme
        // and a host, which the rows below break one at a time.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("bare domain and path") << "buy.stripe.com/abc" << false;
        QTest::newRow("http") << "http://buy.stripe.com/abc" << false;
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("https with host, blanks around") << "  https://rzp.io/l/acme " << true;
    }
    void paymentLink()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        TrackFixture f(kNow);
        ClientDialogModel dialog(f.state.get());
        dialog.open(-1);
        dialog.setName("Acme");
        dialog.setPayLink(typed);
        // Saving is compared with the expected outcome, so one body serves the accepted and the
        // refused rows.
        QCOMPARE(dialog.save(), accepted);
        QCOMPARE(dialog.linkError(),
                 accepted ? QString() : QStringLiteral("Paste the full https:// link from Stripe or Razorpay"));
        // A bad link stops the whole save and not just the link, so no client is added.
        QCOMPARE(f.repo().clients().size(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(f.repo().clients().first().payLink, typed.trimmed());
    }

    void projectDialogRate_data()
    {
        QTest::addColumn<bool>("billable");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("accepted");
        // Expected rate in minor units. For a refused row it is not compared with anything, so
        // those rows carry 0.
        QTest::addColumn<qint64>("stored");
        QTest::newRow("billable, empty") << true << "" << false << qint64(0);
        QTest::newRow("billable, not a number") << true << "abc" << false << qint64(0);
        QTest::newRow("billable, zero") << true << "0" << true << qint64(0);
        // With a comma before a point, the comma groups thousands: 1250.50 is 125050 minor units.
        QTest::newRow("billable, decimals") << true << "1,250.5" << true << qint64(125050);
        // A lone comma followed by two digits is read as the decimal sign, so this is 85.50. In
        // the row below the last separator is the decimal one and the point groups thousands.
        QTest::newRow("billable, decimal comma") << true << "85,50" << true << qint64(8550);
        QTest::newRow("billable, European grouping") << true << "1.250,00" << true << qint64(125000);
        QTest::newRow("not billable, empty") << false << "" << true << qint64(0);
        // The rate is stored although it is not used, so it is there if the project becomes
        // billable later.
        QTest::newRow("not billable keeps its rate") << false << "40" << true << qint64(4000);
    }
    void projectDialogRate()
    {
        QFETCH(bool, billable);
        QFETCH(QString, rate);
        QFETCH(bool, accepted);
        QFETCH(qint64, stored);
        TrackFixture f(kNow);
        const qint64 client = f.repo().addClient("Acme", "GBP");
        ProjectDialogModel dialog(f.state.get());
        dialog.open(client, -1);
        QCOMPARE(dialog.title(), QStringLiteral("New project for Acme"));
        QCOMPARE(dialog.rateLabel(), QStringLiteral("Hourly rate (GBP)"));
        // New projects start as billable, so the switch is set explicitly below for the rows that
        // need it off.
        QVERIFY(dialog.billable());
        dialog.setName("Web");
        dialog.setRate(rate);
        dialog.setBillable(billable);
        QCOMPARE(dialog.save(), accepted);
        QCOMPARE(dialog.rateError(), accepted ? QString() : QStringLiteral("Enter a number"));
        // The line under the field says how the text was read.
        const QString understood = !billable || rate.isEmpty() ? QString()
                                   : accepted ? fmtMoney(stored, "GBP") + QStringLiteral(" per hour")
                                              : QStringLiteral("Not an amount");
        // The hint depends on the switch and the text: nothing for an empty field or a project
        // that is not billable, else the amount as read, or "Not an amount" when the text cannot
        // be read.
        QCOMPARE(dialog.rateUnderstood(), understood);
        const QList<Project> projects = f.repo().projects();
        QCOMPARE(projects.size(), accepted ? 1 : 0);
        // first() may be read just when a project was stored, since a refused row leaves the list
        // empty.
        if (accepted) {
            QCOMPARE(projects.first().rateMinor, stored);
            QCOMPARE(projects.first().billable, billable);
        }
    }

    void projectDialogEdits()
    {
        TrackFixture f(kNow);
        const qint64 client = f.repo().addClient("Tokyo", "JPY");
        const qint64 id = f.repo().addProject(client, "Site", 1500);
        ProjectDialogModel dialog(f.state.get());
        dialog.open(client, id);
        QCOMPARE(dialog.title(), QStringLiteral("Edit project"));
        // The yen has no smaller unit, so the stored 1500 is shown as it is and not as 15.00. In
        // the same way "2000" is stored as 2000 below.
        QCOMPARE(dialog.rate(), QStringLiteral("1500"));
        QCOMPARE(dialog.rateLabel(), QStringLiteral("Hourly rate (JPY)"));
        dialog.setName("  ");
        // A refused save leaves the dialog on the same project, so it can be corrected and saved
        // again without a new open().
        QVERIFY(!dialog.save());
        QCOMPARE(dialog.nameError(), QStringLiteral("Required"));
        dialog.setName("Site 2");
        dialog.setRate("2000");
        QVERIFY(dialog.save());
        // Read from the store again, so it checks what was written and not what the dialog holds.
        QCOMPARE(f.repo().project(id)->rateMinor, qint64(2000));
        QCOMPARE(f.repo().project(id)->name, QStringLiteral("Site 2"));
    }
};

QTEST_MAIN(TestClients)
#include "test_clients.moc"
