// The entry dialog: adding, validating, editing with undo, deleting with Undo, read-only entries.

#include "ui/common/track_fixture.h"
#include "ui/track/entry_dialog.h"
#include "ui/track/week.h"

#include <QtTest>

// Drives EntryDialogModel without any QML, on a TrackFixture whose store is read back after each
// action. A dialog is opened either with no entry, to add one, or with an entry's id, to edit it;
// setters fill the form, then save or remove returns whether it wrote. Edits and deletions leave
// an action on the undo stack of the shared state, while adding leaves none. Refusals come in two
// kinds: bad input sets the dialog's error, and an entry that can no longer be changed raises a
// toast.
class TestEntryDialog : public QObject
{
    Q_OBJECT

private slots:
    void emptyFormThenEmptyHours()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        EntryDialogModel dialog(f.state.get(), std::nullopt);
        QCOMPARE(dialog.title(), QStringLiteral("Add time"));
        QCOMPARE(dialog.dismissLabel(), QStringLiteral("Cancel"));
        QVERIFY(!dialog.showDelete());
        // Both the project and the hours are missing here, and the project is reported first; the
        // hours get their turn only once a project is chosen.
        QVERIFY(!dialog.save());
        QCOMPARE(dialog.error(), QStringLiteral("Pick a project"));
        dialog.chooseProject(id);
        dialog.setHours(QStringLiteral("1:30"));
        QCOMPARE(dialog.error(), QStringLiteral("Pick a project"));  // stays until the next save
        dialog.setHours(QString());
        QVERIFY(!dialog.save());
        QCOMPARE(dialog.error(), QStringLiteral("Enter hours like 1:30 or 1.5"));
        // Neither refused save may leave a row behind.
        QVERIFY(f.allEntries().isEmpty());
    }

    // The accepted range is 1 to 1440 minutes: 24:00 is 24 × 60 = 1440 and passes, 24:01 would be
    // 1441 and is refused, as is zero. A decimal point and a comma mean the same, so 1.5 and 1,5
    // both give 90.
    void hours_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<int>("minutes");  // 0: refused
        QTest::newRow("24:00 is the largest block") << QStringLiteral("24:00") << 1440;
        QTest::newRow("24:01") << QStringLiteral("24:01") << 0;
        QTest::newRow("0:00") << QStringLiteral("0:00") << 0;
        QTest::newRow("letters") << QStringLiteral("abc") << 0;
        QTest::newRow("1.5") << QStringLiteral("1.5") << 90;
        QTest::newRow("1,5") << QStringLiteral("1,5") << 90;
        QTest::newRow("1h 30m") << QStringLiteral("1h 30m") << 90;
        QTest::newRow("one minute") << QStringLiteral("1m") << 1;
    }
    void hours()
    {
        QFETCH(QString, hours);
        QFETCH(int, minutes);
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        EntryDialogModel dialog(f.state.get(), std::nullopt);
        dialog.chooseProject(id);
        dialog.setHours(hours);
        // The spaces around the task are there to be trimmed; the stored entry below has none.
        dialog.setTask(QStringLiteral("  Layout  "));
        QCOMPARE(dialog.save(), minutes > 0);
        if (minutes == 0) {
            QCOMPARE(dialog.error(), QStringLiteral("Enter hours like 1:30 or 1.5"));
            QVERIFY(f.allEntries().isEmpty());
            // A refused row ends here, since there is no stored entry to look at.
            return;
        }
        const QList<Entry> entries = f.allEntries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().minutes, minutes);
        QCOMPARE(entries.first().task, QStringLiteral("Layout"));
        QVERIFY(!f.state->canUndo());  // a new entry is not put on the undo stack
    }

    void newEntryStartsAtNineToday()
    {
        // The clock stands at 16:00, so a start of 09:00 shows that the time is a fixed default
        // and only the date comes from today.
        TrackFixture f(TrackFixture::at(14, 16, 0, 12, 2026));
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        EntryDialogModel dialog(f.state.get(), std::nullopt);
        QCOMPARE(dialog.start(), TrackFixture::at(14, 9, 0, 12, 2026));
        QCOMPARE(dialog.dateText(), QStringLiteral("Dec 14, 2026"));
        QCOMPARE(dialog.timeText(), QStringLiteral("In 09:00"));
        dialog.chooseProject(id);
        dialog.setHours(QStringLiteral("2"));
        QVERIFY(dialog.save());
        QCOMPARE(f.allEntries().first().start, TrackFixture::at(14, 9, 0, 12, 2026));
    }

    void datePickerKeepsTimeAndTimePickerKeepsDate()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        // Seconds and milliseconds are included so that a date picker which rebuilt the time from
        // hours and minutes alone would be caught.
        const QDateTime start(QDate(2024, 3, 11), QTime(14, 25, 42, 500));
        const qint64 entryId = f.repo().addEntry(id, QStringLiteral("Call"), start, 30);
        EntryDialogModel dialog(f.state.get(), f.allEntries().first().id);
        dialog.chooseDate(2024, 2, 29);
        QCOMPARE(dialog.start(), QDateTime(QDate(2024, 2, 29), QTime(14, 25, 42, 500)));
        // Choosing a time replaces all of it: 14:25:42.500 becomes 08:05:00.000, while the date
        // chosen just before stays.
        dialog.chooseTime(8, 5);
        QCOMPARE(dialog.start(), QDateTime(QDate(2024, 2, 29), QTime(8, 5, 0)));
        QCOMPARE(dialog.dateText(), QStringLiteral("Feb 29, 2024"));
        QCOMPARE(dialog.timeText(), QStringLiteral("In 08:05"));
        QVERIFY(dialog.save());
        // The same id shows that the entry was changed in place and not deleted and added again.
        QCOMPARE(f.allEntries().first().id, entryId);
        QCOMPARE(f.allEntries().first().start, QDateTime(QDate(2024, 2, 29), QTime(8, 5)));
    }

    void editUndoneFromTheWeek()
    {
        TrackFixture f;
        const qint64 web = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        const qint64 app = f.project(QStringLiteral("Bolt"), QStringLiteral("App"));
        const QDateTime start = TrackFixture::at(11, 10, 15);
        const qint64 entryId = f.repo().addEntry(web, QStringLiteral("Call"), start, 45);
        EntryDialogModel dialog(f.state.get(), f.allEntries().first().id);
        QCOMPARE(dialog.title(), QStringLiteral("Edit entry"));
        QCOMPARE(dialog.hours(), QStringLiteral("0:45"));
        QVERIFY(dialog.showDelete());
        dialog.chooseProject(app);
        dialog.setTask(QStringLiteral("Review"));
        dialog.chooseDate(2024, 3, 12);
        dialog.setHours(QStringLiteral("2h"));
        QVERIFY(dialog.save());
        Entry changed = f.allEntries().first();
        QCOMPARE(changed.projectId, app);
        QCOMPARE(changed.minutes, 120);

        // Created only after the save and still able to undo it: the undo stack belongs to the
        // state, not to the dialog or the Week view.
        WeekModel week(f.state.get());
        QVERIFY(week.canUndo());
        week.undo();
        const Entry back = f.allEntries().first();
        QCOMPARE(back.id, entryId);
        QCOMPARE(back.projectId, web);
        QCOMPARE(back.task, QStringLiteral("Call"));
        QCOMPARE(back.start, start);
        QCOMPARE(back.minutes, 45);
        // One save is one step, though it changed the project, task, date and length together.
        QVERIFY(!week.canUndo());
    }

    void deleteAndUndo()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        const QDateTime start = TrackFixture::at(12, 9, 30);
        const qint64 entryId = f.repo().addEntry(id, QStringLiteral("Call"), start, 45);
        // SQLite may hand the highest id out again once its row is deleted. With a later entry
        // holding that id, the restored entry must get a new one, which the check on the id below
        // relies on.
        f.repo().addEntry(id, QStringLiteral("Other"), TrackFixture::at(12, 11), 10);  // takes the top id
        EntryDialogModel dialog(f.state.get(), f.allEntries().first().id);
        QSignalSpy toasts(f.state.get(), &AppState::toastRequested);
        QVERIFY(dialog.remove());
        QCOMPARE(toasts.count(), 1);
        // The second value of the signal tells that the toast comes with an action, here the Undo.
        QCOMPARE(toasts.first(), (QVariantList{QStringLiteral("Entry deleted"), true}));
        QCOMPARE(f.allEntries().size(), 1);

        // The toast's Undo runs the action just pushed; a second press finds nothing left.
        f.state->undo();
        f.state->undo();
        const QList<Entry> entries = f.allEntries();
        QCOMPARE(entries.size(), 2);
        const Entry back = entries.first();
        // Undoing a deletion adds the entry as a new row with the old contents, so an id
        // remembered from before no longer leads to it.
        QVERIFY(back.id != entryId);
        QCOMPARE(back.projectId, id);
        QCOMPARE(back.task, QStringLiteral("Call"));
        QCOMPARE(back.start, start);
        QCOMPARE(back.minutes, 45);
    }

    // The dialog reads the entry when it opens and again when it saves, so the undo brings back
    // what was stored at that moment, not what the dialog first showed.
    void undoRestoresWhatWasStoredAtTheSave()
    {
        TrackFixture f;
        const qint64 web = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        const QDateTime start = TrackFixture::at(11, 10);
        const qint64 entryId = f.repo().addEntry(web, QStringLiteral("Call"), start, 45);
        EntryDialogModel dialog(f.state.get(), entryId);
        QCOMPARE(dialog.entryId(), entryId);
        QCOMPARE(dialog.task(), QStringLiteral("Call"));
        // Changes the entry from 45 to 60 minutes behind the open dialog, which still shows 45.
        // The save then writes 120, and the undo must give 60: going back to 45 would wipe out
        // this change.
        f.repo().updateEntry(entryId, web, QStringLiteral("Call"), start, 60);  // the Week grid, say
        dialog.setHours(QStringLiteral("2"));
        QVERIFY(dialog.save());
        QCOMPARE(f.repo().entry(entryId)->minutes, 120);
        f.state->undo();
        QCOMPARE(f.repo().entry(entryId)->minutes, 60);
    }

    // The entry changed under the open dialog so that it can no longer be changed: the save or
    // the delete fails with the reason, writes nothing and pushes no undo.
    void entryGoneOrInvoicedSinceOpening_data()
    {
        QTest::addColumn<bool>("invoiced");  // else deleted
        QTest::addColumn<bool>("remove");    // else save
        QTest::addColumn<QString>("toast");
        const QString gone = QStringLiteral("The entry is no longer there.");
        const QString billed = QStringLiteral("This time is on an invoice now.");
        QTest::newRow("deleted, save") << false << false << QStringLiteral("Couldn\u2019t save the entry. ") + gone;
        QTest::newRow("deleted, delete") << false << true << QStringLiteral("Couldn\u2019t delete the entry. ") + gone;
        QTest::newRow("invoiced, save") << true << false << QStringLiteral("Couldn\u2019t save the entry. ") + billed;
        QTest::newRow("invoiced, delete") << true << true << QStringLiteral("Couldn\u2019t delete the entry. ") + billed;
    }
    void entryGoneOrInvoicedSinceOpening()
    {
        QFETCH(bool, invoiced);
        QFETCH(bool, remove);
        QFETCH(QString, toast);
        TrackFixture f;
        const qint64 web = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        const qint64 entryId = f.repo().addEntry(web, QStringLiteral("Call"), TrackFixture::at(11, 10), 45);
        EntryDialogModel dialog(f.state.get(), entryId);
        if (invoiced)
            f.invoice({entryId});
        else
            f.repo().deleteEntry(entryId);
        // Taken after the change made behind the dialog, so the comparison below covers only what
        // the failed action did.
        const QList<Entry> before = f.allEntries();
        dialog.setHours(QStringLiteral("2"));
        QSignalSpy toasts(f.state.get(), &AppState::toastRequested);
        // Must be announced before the action runs. It also works as a check: Qt Test fails the
        // test if the expected warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Couldn\u2019t (save|delete) the entry\\.")));
        QVERIFY(!(remove ? dialog.remove() : dialog.save()));
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().first().toString(), toast);
        QCOMPARE(f.allEntries().size(), before.size());
        // Only for the invoiced rows; in the deleted ones the list is empty and has no first
        // entry. The 45 minutes show that the 2 hours typed in were not written.
        if (invoiced)
            QCOMPARE(f.allEntries().first().minutes, 45);
        QVERIFY(!f.state->canUndo());
    }

    void invoicedEntryIsReadOnly()
    {
        TrackFixture f;
        const qint64 id = f.project(QStringLiteral("Acme"), QStringLiteral("Web"));
        const qint64 other = f.project(QStringLiteral("Bolt"), QStringLiteral("App"));
        const qint64 entryId = f.repo().addEntry(id, QStringLiteral("Billed"), TrackFixture::at(11, 9), 60);
        // The entry is invoiced before the dialog opens, so the dialog is read-only from the
        // start; in the test above it became invoiced only afterwards.
        f.invoice({entryId});
        EntryDialogModel dialog(f.state.get(), f.allEntries().first().id);
        QVERIFY(dialog.readOnly());
        QCOMPARE(dialog.title(), QStringLiteral("Invoiced entry"));
        QCOMPARE(dialog.note(), QStringLiteral("This time is on an invoice. Delete the invoice to change it."));
        QCOMPARE(dialog.dismissLabel(), QStringLiteral("Close"));
        QVERIFY(!dialog.readWrite());
        QVERIFY(!dialog.showDelete());
        // The setters still accept calls, but a read-only dialog ignores them, so the form goes on
        // showing what is stored.
        dialog.chooseProject(other);
        dialog.setTask(QStringLiteral("Changed"));
        dialog.setHours(QStringLiteral("5"));
        dialog.chooseDate(2024, 1, 1);
        QCOMPARE(dialog.projectId(), id);
        QCOMPARE(dialog.task(), QStringLiteral("Billed"));
        QCOMPARE(dialog.hours(), QStringLiteral("1:00"));
        // Both actions also refuse by themselves, so the entry does not depend on the buttons
        // being hidden.
        QVERIFY(!dialog.save());
        QVERIFY(!dialog.remove());
        QCOMPARE(f.allEntries().first().task, QStringLiteral("Billed"));
    }
};

QTEST_MAIN(TestEntryDialog)
#include "test_entry_dialog.moc"
