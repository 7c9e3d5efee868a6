// The Settings destination: the summary rows, back up, restore with its answers, the About links
// and the CSV export.

#include "ui/common/track_fixture.h"
#include "services/fake_platform.h"
#include "ui/settings/settings.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <QtTest>

namespace {

// Adds the two things the settings model talks to besides the repo: the platform's dialogs and
// links, and the toasts. Both members are built from the base's dir and state, which exist first
// because a base is constructed before the members.
struct SettingsFixture : TrackFixture {
    SettingsFixture() : platform(dir.path()), toasts(state.get(), &AppState::toastRequested) {}

    // Gives an empty string when there has been no toast, so a comparison fails with a readable
    // message instead of reading past an empty list.
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last().at(0).toString(); }

    // Models get a pointer to this. Each test declares its model after the fixture, so the model
    // is destroyed first and the pointer stays valid for its whole life.
    FakePlatform platform;
    QSignalSpy toasts;
};

}  // namespace

// Dialog answers are queued on the fake platform before the call that needs them, and results are
// read from the toasts, the repo and the files written. Back up and export finish later than the
// call that starts them, so their tests wait for the toast before looking at anything else;
// restore gives its answer directly.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void subtitles_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QString>("business");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<bool>("bankMissing");
        QTest::newRow("nothing set") << QVariantMap() << "Name and address not set" << "None yet"
                                     << "Not set: clients won’t see how to pay you" << true;
        // A missing country is not left out of the line: it is shown as "Other".
        QTest::newRow("name, no country") << QVariantMap{{"biz_name", "Ana Lima"}} << "Ana Lima · Other" << "None yet"
                                          << "Not set: clients won’t see how to pay you" << true;
        // Tax values carry their labels, bank values stand alone, and the free text comes last in
        // both. The account number precedes the IFSC code although it was given after it, so the
        // order is not that of writing. The VAT number is left out because India has no such
        // field.
        QTest::newRow("tax and bank lines")
            << QVariantMap{{"biz_name", "Ana"}, {"biz_country", "IN"}, {"biz_tax:GSTIN", "29ABCDE1234F1Z5"},
                           {"biz_tax:PAN", "ABCDE1234F"}, {"biz_tax_id", "LUT filed"},
                           {"biz_bank:IFSC", "HDFC0001"}, {"biz_bank:Account number", "1234"},
                           {"biz_bank", "UPI ana@hdfc"}, {"biz_tax:VAT number", "kept for the UK"}}
            << "Ana · India" << "GSTIN: 29ABCDE1234F1Z5 · PAN: ABCDE1234F · LUT filed"
            << "1234 · HDFC0001 · UPI ana@hdfc" << false;
    }
    void subtitles()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(QString, business);
        QFETCH(QString, tax);
        QFETCH(QString, bank);
        QFETCH(bool, bankMissing);
        SettingsFixture f;
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            f.repo().setSetting(it.key(), it.value().toString());
        SettingsModel m(f.state.get(), &f.platform);
        QCOMPARE(m.businessSubtitle(), business);
        QCOMPARE(m.taxSubtitle(), tax);
        QCOMPARE(m.bankSubtitle(), bank);
        // The flag goes with the "Not set" text, so the page can mark the row without comparing
        // strings.
        QCOMPARE(m.bankMissing(), bankMissing);
        QCOMPARE(m.dataFolder(), f.dir.path());
    }

    void followsChanges()
    {
        SettingsFixture f;
        SettingsModel m(f.state.get(), &f.platform);
        f.repo().setSetting(QStringLiteral("biz_name"), QStringLiteral("Ana"));
        // The repo is written to directly here, so the state has to announce the change before the
        // model is asked again.
        f.state->notify();
        QCOMPARE(m.businessSubtitle(), QStringLiteral("Ana · Other"));
    }

    // "Attach e-invoice data (Factur-X)": on by default for a business in the EU, off elsewhere;
    // once switched, the stored choice holds whatever the country.
    void attachFacturX()
    {
        SettingsFixture f;
        SettingsModel m(f.state.get(), &f.platform);
        // With no country stored the option is off, just as for a country outside the EU.
        QVERIFY(!m.attachFacturX());
        // EU stands between two countries that are off, so the default has to switch on and then
        // off again as the country changes.
        const QList<QPair<QString, bool>> defaults{{"GB", false}, {"EU", true}, {"US", false}};
        for (const auto &[country, on] : defaults) {
            f.repo().setSetting(QStringLiteral("biz_country"), country);
            f.state->notify();
            QCOMPARE(m.attachFacturX(), on);
        }
        m.setAttachFacturX(false);  // in the EU, switched off
        // Switching off stores "0" rather than removing the setting. An absent setting means the
        // country's default, so the two must stay distinct.
        QCOMPARE(f.repo().setting(QStringLiteral("attach_factur_x")), QStringLiteral("0"));
        QVERIFY(!m.attachFacturX());
        f.repo().setSetting(QStringLiteral("biz_country"), QStringLiteral("GB"));
        // GB is off by default, so only the stored "1" can make this true.
        m.setAttachFacturX(true);
        QCOMPARE(f.repo().setting(QStringLiteral("attach_factur_x")), QStringLiteral("1"));
        QVERIFY(m.attachFacturX());
    }

    // The copy is made in the background; the toast comes once it is done.
    void backUp()
    {
        SettingsFixture f;
        SettingsModel m(f.state.get(), &f.platform);
        m.backUp();
        // The file name carries the time in milliseconds. The check relies on Clock::now() giving
        // the same value here as it did during backUp().
        const QString ms = QString::number(Clock::now().toMSecsSinceEpoch());
        // Runs the event loop until the toast arrives; a plain comparison would look before the
        // background copy has finished.
        QTRY_COMPARE(f.toasts.size(), 1);
        // Cuts by length alone, whatever the text says. The next comparison is what proves that
        // the toast really begins with this prefix.
        const QString path = f.lastToast().mid(QStringLiteral("Backup saved: ").size());
        QCOMPARE(f.lastToast(), QStringLiteral("Backup saved: ") + path);
        QVERIFY2(QFileInfo(path).fileName().contains(QStringLiteral("manual-") + ms), qPrintable(path));
        QVERIFY(QFileInfo::exists(path));
    }

    void backUpFailureIsReported()
    {
        SettingsFixture f;
        SettingsModel m(f.state.get(), &f.platform);
        // A file where the backups folder belongs: the copy cannot be made.
        QFile blocker(QDir(f.dir.path()).filePath(QStringLiteral("backups")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m.backUp();
        QTRY_COMPARE(f.toasts.size(), 1);
        // Only the prefix is fixed; the rest is the reason for the failure and is printed if the
        // check fails.
        QVERIFY2(f.lastToast().startsWith(QStringLiteral("Backup failed: ")), qPrintable(f.lastToast()));
    }

    void restoreAnswers()
    {
        SettingsFixture f;
        f.repo().addClient(QStringLiteral("Before"), QStringLiteral("GBP"));
        // Taken between the two clients, so the copy holds one and the live data two. The counts
        // below tell which of them is in use.
        const QString backup = f.repo().backup(f.dir.path(), QStringLiteral("manual-1"));
        f.repo().addClient(QStringLiteral("After"), QStringLiteral("GBP"));
        const QString junk = QDir(f.dir.path()).filePath(QStringLiteral("notes.db"));
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some text, not a database");
        file.close();

        SettingsModel m(f.state.get(), &f.platform);
        // Answers are used up in order, one for each dialog: the first chooseRestoreFile() gives
        // the junk file, the second the real backup.
        f.platform.openAnswers = {junk, backup};
        QCOMPARE(m.chooseRestoreFile(), junk);
        QCOMPARE(f.platform.calls.last(),
                 QStringLiteral("openFile: Restore from a backup file [Hourwell backup (*.db)]"));
        // The dialog starts among the program's own copies.
        QCOMPARE(f.platform.dialogs.last().kind, FileKind::Restore);
        QCOMPARE(f.platform.dialogs.last().preferredFolder, QDir(f.dir.path()).filePath(QStringLiteral("backups")));
        // The question names the file without its folder, and asking it does not yet change
        // anything.
        QCOMPARE(m.restoreQuestion(junk), QStringLiteral("Everything in Hourwell will be replaced with notes.db. "
                                                         "Your current data is backed up first."));
        QVERIFY(!m.restore(junk));
        QCOMPARE(f.lastToast(), QStringLiteral("That file isn’t an Hourwell backup: file is not a database."));
        // Both clients are still there, so the file was refused before the live data was replaced.
        QCOMPARE(f.repo().clients().size(), 2);  // nothing changed

        QCOMPARE(m.chooseRestoreFile(), backup);
        QVERIFY(m.restore(backup));
        // The toast names the copy made of the replaced data. Its path varies, so only the start
        // is compared.
        QVERIFY2(f.lastToast().startsWith(QStringLiteral("Restored. Previous data saved to ")), qPrintable(f.lastToast()));
        QCOMPARE(f.repo().clients().size(), 1);
        QCOMPARE(f.repo().clients()[0].name, QStringLiteral("Before"));
    }

    // A refused restore says why: here a value the program cannot compute with.
    void refusedRestoreGivesItsReason()
    {
        SettingsFixture f;
        // A database of its own in a second folder, so the damage done below does not touch the
        // fixture's data.
        QTemporaryDir other;
        Repo::open(other.path())->addClient(QStringLiteral("Bad"), QStringLiteral("EUR"));
        {
            // Writes the bad value with plain SQL, so that it gets into an otherwise well-formed
            // database. The inner scope ends the connection before restore() opens the same file.
            Connection db(Repo::databasePath(other.path()), SQLITE_OPEN_READWRITE, 1000);
            execScript(db.get(), "UPDATE clients SET tax_info = 'x'");
        }
        SettingsModel m(f.state.get(), &f.platform);
        // Has to come before the call that logs the warning. It also makes the warning required:
        // Qt Test fails the test if the message never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("restore refused"));
        QVERIFY(!m.restore(Repo::databasePath(other.path())));
        QCOMPARE(f.toasts.size(), 1);
        QCOMPARE(f.lastToast(),
                 QStringLiteral("That file isn\u2019t an Hourwell backup: the tax details of client 1 are not readable."));
    }

    void cancelledDialogsChangeNothing()
    {
        SettingsFixture f;
        f.repo().addClient(QStringLiteral("Acme"), QStringLiteral("GBP"));
        SettingsModel m(f.state.get(), &f.platform);
        // No answers were queued, so both dialogs behave as cancelled; for the file choice that
        // means an empty path.
        QCOMPARE(m.chooseRestoreFile(), QString());
        m.exportCsv();
        // A cancelled export must not leave the model marked as busy.
        QVERIFY(!m.exporting());
        QCOMPARE(f.toasts.size(), 0);
        // The dialog was still opened, with a suggested name that carries the date, so the empty
        // result comes from the cancelling and not from a skipped step.
        QCOMPARE(f.platform.calls.last(),
                 QStringLiteral("saveFile: Export to CSV (hourwell-time-2024-03-12.csv) [CSV files (*.csv)]"));
        // Only the data file (with the write-ahead log's side files and its record): no export
        // was written.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot)
                     .filter(QRegularExpression("^(?!hourwell\\.db-(wal|shm|identity)$)")),
                 QStringList{"hourwell.db"});
    }

    void aboutLinks()
    {
        SettingsFixture f;
        SettingsModel m(f.state.get(), &f.platform);
        QVERIFY(m.openPrivacy());
        QVERIFY(m.openHome());
        // Looks at the last two calls only, so earlier calls to the platform do not matter, but
        // the order of these two does.
        QCOMPARE(f.platform.calls.mid(f.platform.calls.size() - 2),
                 QStringList({"openUrl: https://hourwell.app/privacy", "openUrl: https://hourwell.app/"}));
        // The version and the commit of the build, the same line `hourwell --version` prints.
        static const QRegularExpression title(QStringLiteral("^Hourwell 1\\.1\\.0 \\(commit ([0-9a-f]{7,40}|unknown)\\)$"));
        QVERIFY2(title.match(m.versionTitle()).hasMatch(), qPrintable(m.versionTitle()));
        f.platform.openUrlAnswer = false;  // no browser: nothing visible happens
        // The failure is passed on in the return value alone, with no toast.
        QVERIFY(!m.openHome());
        QCOMPARE(f.toasts.size(), 0);
    }

    void exportWritesTheFileOffTheUiThread()
    {
        SettingsFixture f;
        const qint64 web = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        f.repo().addEntry(web, QStringLiteral("Layout"), f.at(11, 9), 90);
        f.repo().addEntry(web, QStringLiteral("Review"), f.at(12, 9), 30);
        // A third entry that is still running. It must stay out of both the count in the toast and
        // the records in the file.
        f.repo().start(web, QStringLiteral("Running: not exported"));
        const QString out = QDir(f.dir.path()).filePath(QStringLiteral("time.csv"));
        f.platform.saveAnswers = {out};
        SettingsModel m(f.state.get(), &f.platform);
        m.exportCsv();
        // The toast marks the end of the background write; reading the file before it could find
        // it missing or incomplete.
        QTRY_COMPARE(f.toasts.size(), 1);
        QCOMPARE(f.lastToast(), QStringLiteral("Exported 2 entries to time.csv"));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Counts CRLF pairs, so records ended by a bare newline would not be counted and the check
        // would fail.
        QCOMPARE(file.readAll().count("\r\n"), 3);  // header and two records
        // The busy mark has to be gone by the time the toast is seen, or a further export would
        // still look blocked.
        QVERIFY(!m.exporting());
    }

    void exportFailureIsReported()
    {
        SettingsFixture f;
        // The folders on this path do not exist and are not created for the export, so the file
        // cannot be opened for writing.
        f.platform.saveAnswers = {QDir(f.dir.path()).filePath(QStringLiteral("no/such/folder/time.csv"))};
        SettingsModel m(f.state.get(), &f.platform);
        m.exportCsv();
        QTRY_COMPARE(f.toasts.size(), 1);
        QVERIFY2(f.lastToast().startsWith(QStringLiteral("Export failed: ")), qPrintable(f.lastToast()));
    }
};

// Runs without a GUI; the event loop that the QTRY checks depend on comes from the
// QCoreApplication made here.
QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
