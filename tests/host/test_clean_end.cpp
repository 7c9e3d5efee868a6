// The installed program as a user's session ends it: SIGTERM (what a log-off sends) closes the
// store the usual way, so the data file alone, copied afterwards, holds every committed row; and
// a lock that cannot be cleared is told, never a silent start that ends with 0.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sqlite3.h>

namespace {

int count(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *q = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
            n = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close_v2(db);
    return n;
}

}  // namespace

class TestCleanEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    QString folder() const { return m_home.filePath(QStringLiteral("Hourwell")); }

    void start(QProcess &program)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(HW_PROGRAM), {});
        QVERIFY(program.waitForStarted());
    }

    // Copies the data file alone, as a user keeping it safe would.
    QString copyAlone()
    {
        const QString copy = m_home.filePath(QStringLiteral("copied.db"));
        QFile::remove(copy);
        QFile::remove(copy + QStringLiteral("-wal"));
        QFile::remove(copy + QStringLiteral("-shm"));
        if (!QFile::copy(QDir(folder()).filePath(QStringLiteral("hourwell.db")), copy))
            return QString();
        return copy;
    }

private slots:
    void sigtermLeavesTheDataFileWhole()
    {
        QProcess program;
        start(program);
        const QString db = QDir(folder()).filePath(QStringLiteral("hourwell.db"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(db + QStringLiteral("-wal")), 60000);
        QTest::qWait(1500);  // the store is open and migrated

        // Committed rows that only the log holds: another connection that never copies the log.
        {
            sqlite3 *writer = nullptr;
            QCOMPARE(sqlite3_open_v2(db.toUtf8().constData(), &writer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            sqlite3_busy_timeout(writer, 5000);
            QCOMPARE(sqlite3_exec(writer,
                                  "PRAGMA wal_autocheckpoint = 0; BEGIN IMMEDIATE;"
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                                  "INSERT INTO settings (key, value) SELECT 'probe' || i, 'x' FROM n; COMMIT;",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close_v2(writer);
        }
        const QString before = copyAlone();
        QVERIFY(count(before, "SELECT count(*) FROM settings WHERE key LIKE 'probe%'") < 50);

        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        const QString after = copyAlone();
        QCOMPARE(count(after, "SELECT count(*) FROM settings WHERE key LIKE 'probe%'"), 50);
        QVERIFY(QFileInfo(db + QStringLiteral("-wal")).size() == 0);
    }

    void stuckLockIsToldAndEndsNonZero()
    {
        // A lock file that cannot be removed stands for one left in a read-only folder.
        const QString lock = QDir(folder()).filePath(QStringLiteral("hourwell.lock"));
        QFile::remove(lock);
        QVERIFY(QDir().mkpath(lock));
        QProcess program;
        start(program);
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += program.readAll()).contains("lock is stuck"), 60000);
        ::kill(pid_t(program.processId()), SIGTERM);  // closes the message window
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
        QDir(lock).removeRecursively();
    }
};

QTEST_GUILESS_MAIN(TestCleanEnd)
#include "test_clean_end.moc"
