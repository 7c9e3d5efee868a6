// Platform services: the fake's script and record, the desktop data folder and the dark-mode
// reading of the freedesktop portal, and the inert consent and analytics services.

#include "services/ads.h"
#include "services/analytics.h"
#include "services/desktop_platform.h"
#include "services/fake_platform.h"
#include "services/graphics_adapter.h"

#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#if defined(HW_HAVE_DBUS)
#include <QDBusVariant>
#endif

namespace {

// Checks the platform layer from the outside: what the scripted fake returns and records, where
// file dialogs start, and how raw system values become answers. The portal and adapter tests are
// tables of inputs with the expected result, run through functions that need no real desktop or
// graphics card. The folder tests work on real directories and a settings file, so the order of
// creating, remembering and deleting matters in them. This list is shared by the message handler
// below and the analytics test, which empties it before use.
QStringList g_log;

// Keeps the text only and passes nothing on, so while it is installed no message reaches the
// handler that was there before.
void recordAll(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log << message;
}

}  // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void fakeAnswersFromItsScriptAndRecords()
    {
        FakePlatform platform(QStringLiteral("/tmp/hw"));
        // openFile() takes one answer from this list per call. With a single entry, the first call
        // gets the path and the second an empty string.
        platform.openAnswers = {QStringLiteral("/data/export.csv")};
        QCOMPARE(platform.openFile(FileKind::Import, QStringLiteral("Import"), {QStringLiteral("CSV files (*.csv)")}),
                 QStringLiteral("/data/export.csv"));
        QCOMPARE(platform.openFile(FileKind::Import, QStringLiteral("Import"), {}), QString());  // script used up: cancelled
        QCOMPARE(platform.saveFile(FileKind::Pdf, QStringLiteral("Save"), QStringLiteral("INV-7.pdf"), {}), QString());
        platform.printAnswer = false;
        QVERIFY(!platform.printPdf(QStringLiteral("/tmp/a.pdf"), QStringLiteral("INV-7")));
        QVERIFY(platform.openUrl(QUrl(QStringLiteral("https://example.org/privacy"))));
        QCOMPARE(platform.dataFolder(), QStringLiteral("/tmp/hw"));
        // The whole record is compared, so cancelled and refused calls have to be in it too, in
        // call order. Filters stand in brackets after the title, and an empty filter list still
        // leaves "[]".
        QCOMPARE(platform.calls,
                 (QStringList{"openFile: Import [CSV files (*.csv)]", "openFile: Import []", "saveFile: Save (INV-7.pdf) []",
                              "printPdf: /tmp/a.pdf (INV-7)", "openUrl: https://example.org/privacy", "dataFolder"}));

        QSignalSpy changed(&platform, &Platform::darkChanged);
        platform.setDark(true);
        // Setting the same value again must not signal, which is why one change is counted after
        // two calls.
        platform.setDark(true);
        QVERIFY(platform.dark());
        QCOMPARE(changed.count(), 1);
    }

    // Each kind of dialog starts where its last file was, across restarts (a new QSettings on the
    // same file); a caller's preferred folder comes first; a folder that went away is skipped.
    void dialogFolders()
    {
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("settings.ini"));
        QDir(dir.path()).mkpath(QStringLiteral("pdfs"));
        QDir(dir.path()).mkpath(QStringLiteral("gone"));
        QDir(dir.path()).mkpath(QStringLiteral("backups"));
        const QString pdfs = dir.filePath(QStringLiteral("pdfs"));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // A folder that does not exist is skipped, so the fallback has to be there even on a
        // machine without a documents folder.
        QDir().mkpath(documents);
        {
            // The inner block ends the life of this QSettings, which writes its values to the ini
            // file. The second QSettings below then reads them from disk, as after a restart.
            QSettings settings(ini, QSettings::IniFormat);
            DialogFolders folders(settings);
            QCOMPARE(folders.startFolder(FileKind::Pdf), documents);
            folders.remember(FileKind::Pdf, pdfs + QStringLiteral("/INV-1.pdf"));
            // The folder still exists at this point and is deleted only after the block, so the
            // path is stored and later found to be stale.
            folders.remember(FileKind::Csv, dir.filePath(QStringLiteral("gone/x.csv")));
            folders.remember(FileKind::Xml, QString());  // cancelled: nothing to remember
        }
        QDir(dir.filePath(QStringLiteral("gone"))).removeRecursively();
        QSettings settings(ini, QSettings::IniFormat);
        DialogFolders folders(settings);
        // What comes back is the folder of the remembered file: pdfs/INV-1.pdf gives pdfs.
        QCOMPARE(folders.startFolder(FileKind::Pdf), pdfs);
        QCOMPARE(folders.startFolder(FileKind::Xml), documents);
        QCOMPARE(folders.startFolder(FileKind::Csv), documents);
        // A remembered folder exists for this kind as well, so this shows that the preferred one
        // wins over it.
        QCOMPARE(folders.startFolder(FileKind::Pdf, dir.filePath(QStringLiteral("backups"))), dir.filePath(QStringLiteral("backups")));
        // Neither step gives a folder here: the preferred one does not exist and nothing was
        // remembered for this kind, so the documents folder is left.
        QCOMPARE(folders.startFolder(FileKind::Restore, dir.filePath(QStringLiteral("nowhere"))), documents);
    }

    void desktopDataFolderIsCreated()
    {
        // Test mode moves the application data location away from the user's own, which matters
        // because this test deletes that folder.
        QStandardPaths::setTestModeEnabled(true);
        // The application name is part of the data path, so it has to be set before the expected
        // path is worked out.
        QCoreApplication::setApplicationName(QStringLiteral("HourwellPlatformTest"));
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // The folder is removed first. Otherwise one left by an earlier run would satisfy the
        // exists() check below without anything having been created.
        QDir(expected).removeRecursively();
        DesktopPlatform platform;
        QCOMPARE(platform.dataFolder(), expected);
        QVERIFY(QDir(expected).exists());
        QDir(expected).removeRecursively();
    }

    void portalColorScheme_data()
    {
        QTest::addColumn<QVariant>("value");
        // An int rather than a bool, because there are three outcomes: 1 for dark, 0 for light and
        // -1 for no answer.
        QTest::addColumn<int>("dark");  // -1: the portal says nothing
        QTest::newRow("1 prefers dark") << QVariant(1u) << 1;
        QTest::newRow("2 prefers light") << QVariant(2u) << 0;
        QTest::newRow("0 no preference") << QVariant(0u) << -1;
        QTest::newRow("not a number") << QVariant(QStringLiteral("dark")) << -1;
        QTest::newRow("missing") << QVariant() << -1;
#if defined(HW_HAVE_DBUS)
        // D-Bus replies can carry a variant inside a variant. Each layer has to be taken off
        // before the number is read, so 2 wrapped twice still means light.
        QTest::newRow("wrapped once") << QVariant::fromValue(QDBusVariant(1u)) << 1;
        QTest::newRow("wrapped twice") << QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(2u)))) << 0;
#endif
    }
    void portalColorScheme()
    {
        QFETCH(QVariant, value);
        QFETCH(int, dark);
        const auto result = DesktopPlatform::darkFromPortal(value);
        // An empty optional becomes -1, so "no preference" stays apart from a definite light,
        // which is 0.
        QCOMPARE(result.has_value() ? int(*result) : -1, dark);
    }

    // Real adapter names, as their drivers report them.
    void softwareRasterisersAreKnown_data()
    {
        QTest::addColumn<QByteArray>("name");
        // The ids stay 0 in the rows where only a name is given, so those rows have to be decided
        // by the name or by the cpu flag.
        QTest::addColumn<uint>("vendor");
        QTest::addColumn<uint>("device");
        QTest::addColumn<bool>("cpu");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << QByteArray("Mesa llvmpipe (LLVM 15.0.6, 256 bits) 4.5 (Core Profile) Mesa 22.3.6")
                                  << 0u << 0u << false << true;
        QTest::newRow("softpipe") << QByteArray("Mesa/X.org softpipe 3.3 Mesa 22.3.6") << 0u << 0u << false << true;
        QTest::newRow("SwiftShader") << QByteArray("Google Inc. Google SwiftShader OpenGL ES 3.0 SwiftShader 4.1.0.7")
                                     << 0u << 0u << false << true;
        // A localised name has no fixed word to look for, so this row can only be recognised by
        // its vendor and device ids together.
        QTest::newRow("WARP, localised name") << QByteArray("Microsoft Standard-Rendertreiber") << 0x1414u << 0x8cu
                                              << false << true;
        // The telling part stands in the brackets, behind the name of the layer that passes the
        // drawing on.
        QTest::newRow("WSL's D3D12 layer") << QByteArray("Microsoft Corporation D3D12 (Microsoft Basic Render Driver)")
                                           << 0u << 0u << false << true;
        // Neither the name nor the ids say anything here, so the driver's own flag has to be
        // enough.
        QTest::newRow("driver says CPU") << QByteArray("Unnamed") << 0u << 0u << true << true;
        QTest::newRow("Intel on Mesa") << QByteArray("Intel Mesa Intel(R) UHD Graphics 620 (KBL GT2) 4.6 (Core Profile) Mesa 22.3.6")
                                       << 0u << 0u << false << false;
        QTest::newRow("NVIDIA on Windows") << QByteArray("NVIDIA GeForce RTX 3060") << 0x10deu << 0x2503u << false << false;
        // Same vendor id as the WARP row but another device id: matching on the vendor alone would
        // wrongly count this one as software.
        QTest::newRow("Hyper-V video") << QByteArray("Microsoft Hyper-V Video") << 0x1414u << 0x5353u << false << false;
        QTest::newRow("virgl") << QByteArray("Mesa virgl (NVIDIA GeForce RTX 3060) 4.3 (Core Profile) Mesa 22.3.6")
                               << 0u << 0u << false << false;
    }
    void softwareRasterisersAreKnown()
    {
        QFETCH(QByteArray, name);
        QFETCH(uint, vendor);
        QFETCH(uint, device);
        QFETCH(bool, cpu);
        QFETCH(bool, software);
        QCOMPARE(rasterisesOnCpu(GraphicsAdapter{name, vendor, device, cpu}), software);
    }

    void consentIsNeverRequired()
    {
        Ads &ads = Ads::instance();
        QCOMPARE(&ads, &Ads::instance());
        QVERIFY(!ads.ready());
        QVERIFY(!ads.notifier());
        QCOMPARE(ads.privacyOptionsRequired().result(), false);
        // Asking for the options form must change nothing, so the same two answers are checked
        // again after it.
        ads.showPrivacyOptions();
        QCOMPARE(ads.privacyOptionsRequired().result(), false);
        QVERIFY(!ads.ready());
    }

    void analyticsRecordsNothing()
    {
        g_log.clear();
        // Both forms of the call, with and without parameters, run while the recording handler is
        // installed, so a log line from either would be caught.
        const QtMessageHandler previous = qInstallMessageHandler(recordAll);
        Analytics::event(QStringLiteral("onboarding_done"), {{QStringLiteral("step"), 2}});
        Analytics::event(QStringLiteral("onboarding_done"));
        // The old handler goes back before the check, because a failing QVERIFY returns at once
        // and would leave the recorder installed for whatever runs next.
        qInstallMessageHandler(previous);
        QVERIFY(g_log.isEmpty());
    }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
