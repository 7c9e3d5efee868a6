// Every action a user starts that writes more than once, driven through its view-model with the
// store refusing its first write, then its second, and so on until the action completes: each
// time it either completes (the store changed, no failure told) or leaves every table exactly as
// it was and the toast says what did not happen. Never both, never half.

#include "common/old_schema.h"
#include "common/refused_write.h"
#include "services/fake_platform.h"
#include "common/store_helpers.h"
#include "ui/clients/client_dialog.h"
#include "ui/clients/project_dialog.h"
#include "ui/common/track_fixture.h"
#include "ui/invoices/invoice_actions.h"
#include "ui/invoices/invoice_editor.h"
#include "ui/presence/presence.h"
#include "ui/settings/import_model.h"
#include "ui/settings/onboarding.h"
#include "ui/settings/settings.h"
#include "ui/track/today.h"
#include "ui/track/week.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// One store with a client, two projects and a week of time: Acme's Web (80.00/h) and Docs; time on
// Monday 11 and Tuesday 12 March 2024 (the fixture's today), three entries on Monday's Web cell.
struct World {
    // The week scenarios count on the 60 + 90 + 30 = 180 minutes of Web's Monday cell, on its
    // three separate entries, and on Docs having time on Tuesday only.
    World()
    {
        acme = f.repo().addClient("Acme", "GBP");
        web = f.repo().addProject(acme, "Web", 8000);
        docs = f.repo().addProject(acme, "Docs", 6000);
        f.repo().addEntry(web, "Design", TrackFixture::at(11, 9), 60);
        f.repo().addEntry(web, "Build", TrackFixture::at(11, 11), 90);
        f.repo().addEntry(web, "Review", TrackFixture::at(11, 14), 30);
        recent = f.repo().addEntry(docs, "Manual", TrackFixture::at(12, 9), 45);
    }

    Repo &repo() { return f.repo(); }
    AppState *state() { return f.state.get(); }
    // A stored invoice of Web's time with two lines.
    qint64 invoice()
    {
        return repo().createInvoice(*repo().client(acme), "INV-1", TrackFixture::at(12, 0), TrackFixture::at(26, 0),
                                    TrackFixture::at(1, 0), TrackFixture::at(13, 0),
                                    {{"Web", 180, 8000}, {"Extra", 60, 8000}}, 2000, {}, {}, {web});
    }
    void startRunning() { repo().start(web, "Running"); }

    TrackFixture f;
    FakePlatform platform;
    qint64 acme = 0, web = 0, docs = 0, recent = 0;
};

// An action: sets up what it needs on the world and returns the user's gesture.
using Prepare = std::function<std::function<void()>(World &)>;

// A recipe that holds no World, so it can be prepared again on a fresh one for each refused write.
// Refusals are armed only after prepare, so just the function it returns is measured; check runs
// only after a round that changed the store.
struct Scenario {
    QString failed;       // how the toast of the abandoned action begins
    QString done;         // how the toast of the completed action begins; empty: no toast
    Prepare prepare;
    std::function<void(World &)> check;  // what the completed action stored
};

// Takes ownership of a new model. std::function needs copyable callables, so the gestures capture
// a shared_ptr, and the model lives as long as its gesture.
template <typename T>
std::shared_ptr<T> keep(T *model)
{
    return std::shared_ptr<T>(model);
}

// Ends the whole run with qFatal on failure, since QVERIFY's bare return does not compile in a
// function that returns a value. The QFile closes on return, so the caller gets the path of a
// complete file.
QString writeFile(const QString &folder, const QString &name, const QByteArray &text)
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Each key becomes a test row, so an entry added here is run without further wiring. Whatever a
// prepare writes itself is neither refused nor counted.
QMap<QString, Scenario> scenarios()
{
    QMap<QString, Scenario> s;
    s["invoice created"] = {
        "The invoice was not saved.", "",
        [](World &w) {
            // The period from 1 to 13 March takes in all four entries, three of Web and one of
            // Docs, and the check expects each of them to carry the invoice.
            auto editor = keep(new InvoiceEditorModel(w.state(), w.repo().client(w.acme), TrackFixture::at(1, 0),
                                                      TrackFixture::at(13, 0), std::nullopt));
            editor->setTaxText(" 20 ");
            return [editor] { editor->save(); };
        },
        [](World &w) {
            QCOMPARE(w.repo().invoices().size(), 1);
            QCOMPARE(scalar(w.repo(), "SELECT COUNT(*) FROM entries WHERE invoice_id IS NOT NULL"), 4);
            // Saving also remembers the tax, the terms and the number. They belong to the same
            // action: an invoice stored without them fails here.
            QCOMPARE(w.repo().get(settings::DefaultTax), QStringLiteral("20"));
            QCOMPARE(w.repo().stored(settings::TermsDays), std::optional<qint64>(14));
            QCOMPARE(w.repo().get(settings::LastInvoiceNumber), w.repo().invoices().first().number);
        }};
    s["invoice edited"] = {
        "The invoice was not saved.", "",
        [](World &w) {
            const qint64 id = w.invoice();
            auto editor = keep(new InvoiceEditorModel(w.state(), std::nullopt, std::nullopt, std::nullopt,
                                                      w.repo().invoice(id)));
            editor->setNotes("Thanks");
            editor->removeLine(1);
            return [editor] { editor->save(); };
        },
        [](World &w) {
            QCOMPARE(w.repo().invoices().first().notes, QStringLiteral("Thanks"));
            QCOMPARE(w.repo().invoiceLines(w.repo().invoices().first().id).size(), 1);
        }};
    s["invoice deleted"] = {
        "Couldn’t delete the invoice.", "Invoice INV-1 deleted.",
        [](World &w) {
            auto actions = keep(new InvoiceActionsModel(w.state()));
            actions->setInvoiceId(w.invoice());
            return [actions] { actions->deleteInvoice(); };
        },
        [](World &w) {
            QVERIFY(w.repo().invoices().isEmpty());
            QCOMPARE(scalar(w.repo(), "SELECT COUNT(*) FROM entries WHERE invoice_id IS NOT NULL"), 0);
        }};
    s["invoice marked paid"] = {
        "Couldn’t mark the invoice paid.", "Invoice INV-1 marked as paid.",
        [](World &w) {
            auto actions = keep(new InvoiceActionsModel(w.state()));
            actions->setInvoiceId(w.invoice());
            return [actions] { actions->markPaidToday(); };
        },
        [](World &w) { QVERIFY(w.repo().invoices().first().paid); }};
    s["punch in, window"] = {
        "Couldn’t punch in.", "",
        [](World &w) {
            // With Web already running, punching in has to move the clock from one project to
            // another, so a refusal can fall between the steps.
            w.startRunning();
            auto today = keep(new TodayModel(w.state()));
            today->selectProject(w.docs);
            today->setTask("Typed");
            return [today] { today->punchIn(); };
        },
        [](World &w) {
            QCOMPARE(w.repo().running()->projectId, w.docs);
            QCOMPARE(w.repo().lastProject(), std::optional<qint64>(w.docs));
        }};
    s["punch out, window"] = {
        "Couldn’t punch out.", "",
        [](World &w) {
            w.repo().start(w.web, "Running");
            // An hour passes after the start, so the entry being closed has 60 minutes. The next
            // World sets the clock back to 16:00.
            Clock::set(Clock::now().addSecs(3600));
            auto today = keep(new TodayModel(w.state()));
            return [today] { today->punchOut(); };
        },
        [](World &w) { QVERIFY(!w.repo().running()); }};
    s["punch in, tray"] = {
        "Couldn’t punch in.", "",
        [](World &w) {
            w.startRunning();
            auto tray = keep(new PresenceModel(w.state(), &w.platform));
            const qint64 recent = w.recent;
            // The number in the trigger is an entry's id, not a project's: recent is the Docs
            // entry, so Docs is expected to run.
            return [tray, recent] { tray->trigger(QStringLiteral("punch-in:") + QString::number(recent)); };
        },
        [](World &w) {
            QCOMPARE(w.repo().running()->projectId, w.docs);
            QCOMPARE(w.repo().lastProject(), std::optional<qint64>(w.docs));
        }};
    s["punch out, tray"] = {
        "Couldn’t punch out.", "",
        [](World &w) {
            w.repo().start(w.web, "Running");
            Clock::set(Clock::now().addSecs(3600));
            auto tray = keep(new PresenceModel(w.state(), &w.platform));
            return [tray] { tray->trigger(QStringLiteral("punch-out")); };
        },
        [](World &w) { QVERIFY(!w.repo().running()); }};
    s["week cell lowered"] = {
        "Couldn’t save the hours.", "",
        [](World &w) {
            auto week = keep(new WeekModel(w.state()));
            const qint64 web = w.web;
            // Column 0 is Monday. Going from 180 to 45 takes off 135 minutes, more than the
            // longest entry (90) holds, so at least two entries have to change.
            return [week, web] { week->commitCell(web, 0, 45); };
        },
        [](World &w) {
            QCOMPARE(w.repo().weekGrid(TrackFixture::at(11, 0)).value(w.web).at(0), 45);
        }};
    s["week cell raised"] = {
        "Couldn’t save the hours.", "",
        [](World &w) {
            auto week = keep(new WeekModel(w.state()));
            const qint64 docs = w.docs;
            // Docs has nothing on Monday, so the cell goes from 0 to 120 and there is no entry
            // there to lengthen.
            return [week, docs] { week->commitCell(docs, 0, 120); };
        },
        [](World &w) {
            QCOMPARE(w.repo().weekGrid(TrackFixture::at(11, 0)).value(w.docs).at(0), 120);
        }};
    s["week cell undone"] = {
        "Couldn’t undo.", "",
        [](World &w) {
            auto week = keep(new WeekModel(w.state()));
            // The lowering is done during preparation, with writes still allowed; only its undo is
            // measured.
            week->commitCell(w.web, 0, 45);
            AppState *state = w.state();
            return [week, state] { state->undo(); };
        },
        [](World &w) {
            QCOMPARE(w.repo().weekGrid(TrackFixture::at(11, 0)).value(w.web).at(0), 180);
            // A total of 180 could also come from one merged entry; the count shows that three are
            // back.
            QCOMPARE(w.repo().entriesBetween(TrackFixture::at(11, 0), TrackFixture::at(12, 0)).size(), 3);
        }};
    s["client added"] = {
        "The client wasn’t saved.", "",
        [](World &w) {
            auto dialog = keep(new ClientDialogModel(w.state()));
            // -1 opens the dialog for a new client; an existing id, as in the next scenario, opens
            // that client for change.
            dialog->open(-1);
            dialog->setName("Beta");
            return [dialog] { dialog->save(); };
        },
        [](World &w) { QCOMPARE(w.repo().clients().size(), 2); }};
    s["client changed"] = {
        "The client wasn’t saved.", "",
        [](World &w) {
            auto dialog = keep(new ClientDialogModel(w.state()));
            dialog->open(w.acme);
            dialog->setName("Acme Ltd");
            return [dialog] { dialog->save(); };
        },
        [](World &w) { QCOMPARE(w.repo().client(w.acme)->name, QStringLiteral("Acme Ltd")); }};
    s["project added"] = {
        "The project wasn’t saved.", "",
        [](World &w) {
            auto dialog = keep(new ProjectDialogModel(w.state()));
            dialog->open(w.acme, -1);
            dialog->setName("Support");
            dialog->setRate("50");
            return [dialog] { dialog->save(); };
        },
        [](World &w) { QCOMPARE(w.repo().projects(w.acme).size(), 3); }};
    s["project changed"] = {
        "The project wasn’t saved.", "",
        [](World &w) {
            auto dialog = keep(new ProjectDialogModel(w.state()));
            dialog->open(w.acme, w.web);
            dialog->setRate("95");
            return [dialog] { dialog->save(); };
        },
        [](World &w) { QCOMPARE(w.repo().project(w.web)->rateMinor, 9500); }};
    s["onboarding, business"] = {
        "Your details weren’t saved.", "",
        [](World &w) {
            auto onboarding = keep(new OnboardingModel(w.state()));
            onboarding->setUp();
            onboarding->setBusinessName("Ana Lima Studio");
            // No currency is set here: the check expects the choice of IN to bring INR with it.
            onboarding->chooseCountry("IN");
            return [onboarding] { onboarding->continueBusiness(); };
        },
        [](World &w) {
            QCOMPARE(w.repo().get(settings::BizName), QStringLiteral("Ana Lima Studio"));
            QCOMPARE(w.repo().get(settings::BizCountry), QStringLiteral("IN"));
            QCOMPARE(w.repo().get(settings::DefaultCurrency), QStringLiteral("INR"));
        }};
    s["onboarding, first client"] = {
        "Your client wasn’t saved.", "",
        [](World &w) {
            auto onboarding = keep(new OnboardingModel(w.state()));
            onboarding->setUp();
            // The business step makes its own writes here, before refusals are armed, so only
            // those of saveClient are refused.
            onboarding->continueBusiness();
            onboarding->setClientName("Beta");
            onboarding->setProjectName("Site");
            onboarding->setRate("90");
            return [onboarding] { onboarding->saveClient(); };
        },
        [](World &w) {
            QCOMPARE(w.repo().clients().size(), 2);
            QCOMPARE(w.repo().projects().size(), 3);
        }};
    s["onboarding, finished"] = {
        "Setup couldn’t be finished.", "",
        [](World &w) {
            auto onboarding = keep(new OnboardingModel(w.state()));
            return [onboarding] { onboarding->finish(); };
        },
        [](World &w) { QVERIFY(w.repo().get(settings::Onboarded)); }};
    s["restore of an older backup"] = {
        "Restore failed:", "Restored.",
        [](World &w) {
            // Its migration writes on the store the restore opens, under the same refusals.
            const QString file = QDir(w.f.dir.path()).filePath("old-backup.db");
            // No invoice line is inserted, yet the check finds one for invoice 1: it has to be
            // made while the old layout is brought up to date, which is part of what a refusal
            // must not leave half done.
            oldschema::create(file, 1,
                              "INSERT INTO clients (id, name, currency) VALUES (1, 'Old', 'EUR');"
                              "INSERT INTO projects (id, client_id, name, rate_minor) VALUES (1, 1, 'P', 5000);"
                              "INSERT INTO invoices (id, number, client_id, issued_ms, due_ms, currency, tax_bp, "
                              "subtotal, tax, total) VALUES (1, 'O-1', 1, 0, 0, 'EUR', 0, 500, 0, 500);"
                              "INSERT INTO entries (project_id, start_ms, minutes, invoice_id) VALUES (1, 0, 60, 1);"
                              "INSERT INTO entries (project_id, start_ms, minutes) VALUES (1, 3600000, 30);");
            auto settings = keep(new SettingsModel(w.state()));
            return [settings, file] { settings->restore(file); };
        },
        [](World &w) {
            QCOMPARE(w.repo().clients().size(), 1);
            QCOMPARE(w.repo().clients().first().name, QStringLiteral("Old"));
            QCOMPARE(w.repo().invoiceLines(1).size(), 1);
        }};
    s["import"] = {
        "Nothing was imported.", "Imported 3 entries",
        [](World &w) {
            auto import = keep(new ImportModel(w.state()));
            import->chooseFile(writeFile(w.f.dir.path(), "harvest.csv",
                                         "Date,Client,Project,Task,Hours\n2024-03-04,Acme,Web,Call,1\n"
                                         "2024-03-05,Beta,Site,Plan,2\n2024-03-06,Beta,Site,Build,1.5\n"));
            return [import] {
                // The import may finish before startImport returns or later, from the event loop.
                // The spy is therefore connected first and its count asked before waiting, because
                // wait() notices only a further signal and would otherwise time out.
                QSignalSpy finished(import.get(), &ImportModel::finished);
                import->startImport();
                QVERIFY(finished.count() == 1 || finished.wait(20000));
            };
        },
        [](World &w) {
            // The first row names Acme and Web, which exist; the other two bring in Beta and Site.
            // That makes two clients and 4 + 3 = 7 entries.
            QCOMPARE(w.repo().clients().size(), 2);
            QCOMPARE(scalar(w.repo(), "SELECT COUNT(*) FROM entries"), 7);
        }};
    return s;
}

QStringList texts(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).toString();
    return out;
}

} // namespace

// Runs one test row per scenario, and within a row repeats the action from a fresh World, moving
// the refusal one write further each time.
class TestOneAction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Each refused write is logged by the error boundary; hundreds of them say nothing here.
        QLoggingCategory::setFilterRules(QStringLiteral("hourwell.*.warning=false"));
    }

    void completesOrLeavesTheStoreAsItWas_data()
    {
        QTest::addColumn<QString>("action");
        for (const QString &name : scenarios().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    // An action of three writes takes four rounds: writes 1, 2 and 3 are refused in turn, then
    // round 4 arms a refusal that is never met, completes and ends the loop, logging 4 - 1 = 3
    // writes.
    void completesOrLeavesTheStoreAsItWas()
    {
        QFETCH(QString, action);
        const Scenario s = scenarios().value(action);
        for (int n = 1;; ++n) {
            QVERIFY2(n < 200, "the action never completed");
            // Declared before the gesture and the spies, w is destroyed after them, so the models
            // go while the state they were given still exists. A new World also gives each round
            // the same starting rows and clock.
            World w;
            const std::function<void()> act = s.prepare(w);
            RefusedWrite::install(w.repo().db());
            // Covers connections opened during the action as well, which the restore needs. It is
            // switched off again before the next round opens its own store.
            RefusedWrite::onEveryConnection();
            // The snapshot and the spies start after prepare, so neither its rows nor its toasts
            // are put down to the gesture.
            const QStringList before = dumpTables(w.repo().db());
            QSignalSpy toasts(w.state(), &AppState::toastRequested);
            QSignalSpy actionToasts(w.state(), &AppState::actionToastRequested);

            RefusedWrite::arm(n);
            act();
            const bool refused = RefusedWrite::refused();
            RefusedWrite::disarm();
            RefusedWrite::offEveryConnection();

            // Action toasts are placed after plain ones whatever order they appeared in, so last()
            // below is an action toast whenever there was one.
            const QStringList told = texts(toasts) + texts(actionToasts);
            const bool toldFailure = std::any_of(told.begin(), told.end(), [&](const QString &t) { return t.startsWith(s.failed); });
            // The two-string arg() fills %2 and %3 in one pass, so a percent sign in a toast's
            // text is not taken for a placeholder.
            const QString at = QStringLiteral("write %1 refused: %2; told %3").arg(n).arg(refused ? "yes" : "no", told.join(" / "));
            // The tables, not the refusal, decide which outcome the round is held to: if a write
            // was refused and the store still changed, everything a completed action owes is
            // checked. The database handle is asked for again because a restore puts another store
            // in place.
            if (dumpTables(w.repo().db()) == before) {
                QVERIFY2(refused, qPrintable("the action wrote nothing; " + at));
                QVERIFY2(toldFailure, qPrintable("abandoned without saying so; " + at));
            } else {
                QVERIFY2(!toldFailure, qPrintable("completed, but the user was told it failed; " + at));
                if (s.done.isEmpty())
                    QVERIFY2(told.isEmpty(), qPrintable(at));
                else
                    QVERIFY2(!told.isEmpty() && told.last().startsWith(s.done), qPrintable(at));
                s.check(w);
                // A failing QCOMPARE inside check returns from that lambda only, so the failure
                // has to be asked for here or the loop would carry on.
                if (QTest::currentTestFailed())
                    return;
            }
            // An unrefused round gets here only by having changed the store, since the unchanged
            // branch insists on a refusal.
            if (!refused) {
                // The action ran with every write it makes, each refused in turn before.
                QVERIFY2(n > 1, "no write of the action was seen");
                qInfo("%s: %d writes", qPrintable(action), n - 1);
                break;
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestOneAction)
#include "test_one_action.moc"
