// The host's pure rules: DPI placement, command-line conversion and the title-bar theme flag.

#include "host_pure.h"

#include <QtTest>

using hostwin::WindowRect;

// Every function here gets plain values and returns plain values, so the host's rules are checked
// with no window, registry or real message.
class TestHostPure : public QObject
{
    Q_OBJECT

private slots:
    // Position and size are both multiplied by dpi / 96, and fractions are cut off: at 120 dpi, 10
    // becomes 12.5 and then 12, while 820 gives exactly 1025.
    void scaleToDpi_data()
    {
        QTest::addColumn<unsigned>("dpi");
        QTest::addColumn<QList<int>>("rect");
        QTest::newRow("96 dpi") << 96u << QList<int>{10, 10, 1280, 820};
        QTest::newRow("120 dpi truncates 12.5") << 120u << QList<int>{12, 12, 1600, 1025};
        QTest::newRow("144 dpi") << 144u << QList<int>{15, 15, 1920, 1230};
        QTest::newRow("192 dpi") << 192u << QList<int>{20, 20, 2560, 1640};
    }
    void scaleToDpi()
    {
        QFETCH(unsigned, dpi);
        QFETCH(QList<int>, rect);
        const WindowRect r = hostwin::scaleToDpi(10, 10, 1280, 820, dpi);
        QCOMPARE((QList<int>{r.x, r.y, r.width, r.height}), rect);
    }

    // Text with a broken surrogate pair gives an empty result as a whole; the valid letters next
    // to it are not kept.
    void utf16ToUtf8_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("ascii") << QStringLiteral("--flag") << QByteArray("--flag");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("latin and cjk") << QStringLiteral("café 時間") << QByteArray("caf\xc3\xa9 \xe6\x99\x82\xe9\x96\x93");
        QTest::newRow("surrogate pair") << QString::fromUtf8("\xf0\x9f\x95\x92") << QByteArray("\xf0\x9f\x95\x92");
        QTest::newRow("lone high surrogate") << (QStringLiteral("a") + QChar(0xD83D)) << QByteArray();
        QTest::newRow("lone low surrogate") << (QChar(0xDD52) + QStringLiteral("b")) << QByteArray();
        // Both halves are there but in the wrong order, which counts as broken as well.
        QTest::newRow("swapped pair") << (QString(QChar(0xDD52)) + QChar(0xD83D)) << QByteArray();
    }
    void utf16ToUtf8()
    {
        QFETCH(QString, in);
        QFETCH(QByteArray, out);
        // The view points into the string's own buffer, so the string has to outlive it. The
        // length is passed along, so the view does not depend on a terminator.
        const std::u16string_view view(reinterpret_cast<const char16_t *>(in.utf16()), size_t(in.size()));
        QCOMPARE(QByteArray::fromStdString(hostwin::utf16ToUtf8(view)), out);
    }

    // Input beyond the limit is cut off, not refused. An ASCII letter is one unit and one byte, so
    // the byte count shows the units read.
    void utf16ToUtf8_readsAtMost32767Units()
    {
        const std::u16string longArg(40000, u'x');
        QCOMPARE(hostwin::utf16ToUtf8(longArg).size(), size_t(32767));
    }

    // A bad argument turns into an empty string and is not dropped, so the ones after it keep
    // their positions.
    void argumentsSkipTheProgramAndBlankBadOnes()
    {
        const std::u16string bad{u'a', char16_t(0xD800)};
        const auto args = hostwin::argumentsAfterProgram({u"C:\\hourwell.exe", u"one", bad, u"", u"zwei"});
        QCOMPARE(args, (std::vector<std::string>{"one", "", "", "zwei"}));
        // With no program name to skip, the result must still be an empty list.
        QVERIFY(hostwin::argumentsAfterProgram({}).empty());
        QVERIFY(hostwin::argumentsAfterProgram({u"hourwell.exe"}).empty());
    }

    void darkTitleBar_data()
    {
        QTest::addColumn<int>("value");  // -1: the value cannot be read
        QTest::addColumn<int>("dark");   // -1: leave the title bar as it is
        QTest::newRow("0 is dark") << 0 << 1;
        QTest::newRow("1 is light") << 1 << 0;
        QTest::newRow("other values are light") << 2 << 0;
        QTest::newRow("missing value changes nothing") << -1 << -1;
    }
    // The table holds plain ints, so -1 stands for "no value" both going in and coming out.
    void darkTitleBar()
    {
        QFETCH(int, value);
        QFETCH(int, dark);
        const auto result = hostwin::darkTitleBar(value < 0 ? std::nullopt : std::optional<std::uint32_t>(value));
        QCOMPARE(result.has_value() ? int(*result) : -1, dark);
    }

    // A hot key is one or more modifiers and then exactly one key, in any letter case. Shift alone
    // is not enough of a modifier.
    void parseHotKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");  // -1: refused
        QTest::addColumn<int>("key");
        using namespace hostwin;
        QTest::newRow("default") << "Ctrl+Alt+P" << int(kModControl | kModAlt) << int('P');
        QTest::newRow("any case, digit") << "ctrl+SHIFT+7" << int(kModControl | kModShift) << int('7');
        // Function keys are numbered in a row: F12 is 0x7B, and twelve further on F24 is 0x87, the
        // last one accepted.
        QTest::newRow("meta is the Windows key") << "Meta+F12" << int(kModWin) << 0x7B;
        QTest::newRow("named key") << "Alt+PgDown" << int(kModAlt) << 0x22;
        QTest::newRow("F24") << "Ctrl+F24" << int(kModControl) << 0x87;
        QTest::newRow("shift alone") << "Shift+P" << -1 << 0;
        QTest::newRow("no key") << "Ctrl+Alt" << -1 << 0;
        QTest::newRow("trailing plus") << "Ctrl+" << -1 << 0;
        // The key has to come last, so a modifier after it refuses the whole text.
        QTest::newRow("key not last") << "Ctrl+P+Alt" << -1 << 0;
        QTest::newRow("unknown name") << "Ctrl+Banana" << -1 << 0;
        QTest::newRow("F25") << "Ctrl+F25" << -1 << 0;
        QTest::newRow("empty") << "" << -1 << 0;
    }
    void parseHotKey()
    {
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(int, key);
        const auto parsed = hostwin::parseHotKey(text.toStdString());
        // Refused rows stop mattering here: their key column is a filler that is never compared.
        QCOMPARE(parsed.has_value(), modifiers >= 0);
        if (parsed)
            QCOMPARE(*parsed, (hostwin::HotKey{unsigned(modifiers), unsigned(key)}));
    }

    // The first argument is the current tick, the second that of the last input.
    void idleMillisecondsAcrossTheTickWrap()
    {
        QCOMPARE(hostwin::idleMilliseconds(70000, 10000), 60000u);
        // The 32-bit counter has wrapped in between: the last input was 5000 ticks before zero and
        // now is 5000 after, and unsigned subtraction still gives 10000.
        QCOMPARE(hostwin::idleMilliseconds(5000, 0xFFFFFFFFu - 4999), 10000u);  // 49.7 days in
        QCOMPARE(hostwin::idleMilliseconds(1234, 1234), 0u);
    }

    // The arguments are the message, its parameter and the id our hot key is registered under.
    void presenceMessages()
    {
        using hostwin::PresenceMessage;
        QCOMPARE(hostwin::presenceMessage(0x02B1, 0x7, 1), PresenceMessage::Locked);
        QCOMPARE(hostwin::presenceMessage(0x02B1, 0x8, 1), PresenceMessage::Unlocked);
        QCOMPARE(hostwin::presenceMessage(0x02B1, 0x5, 1), PresenceMessage::None);  // logon
        QCOMPARE(hostwin::presenceMessage(0x0218, 0x4, 1), PresenceMessage::Sleeping);
        QCOMPARE(hostwin::presenceMessage(0x0218, 0x12, 1), PresenceMessage::Resumed);
        // Two different parameters both mean a resume, so a caller may get Resumed more than once.
        QCOMPARE(hostwin::presenceMessage(0x0218, 0x7, 1), PresenceMessage::Resumed);
        QCOMPARE(hostwin::presenceMessage(0x0312, 0x4877, 0x4877), PresenceMessage::HotKey);
        QCOMPARE(hostwin::presenceMessage(0x0312, 0x4878, 0x4877), PresenceMessage::None);  // not ours
        // Id 0 means no hot key, so two equal zeros must not count as a match.
        QCOMPARE(hostwin::presenceMessage(0x0312, 0, 0), PresenceMessage::None);  // none registered
    }

    // The store copies its log home on these: the process may be ended right after.
    void sessionEndMessages()
    {
        QVERIFY(hostwin::endsSession(0x0011, 0));   // asked whether the session may end
        // For this message the parameter decides, whereas the question above counts even with 0.
        QVERIFY(hostwin::endsSession(0x0016, 1));   // it ends
        QVERIFY(!hostwin::endsSession(0x0016, 0));  // someone refused: it goes on
        QVERIFY(!hostwin::endsSession(0x0010, 0));  // WM_CLOSE goes the usual way
    }
};

// Runs without an application object, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestHostPure)
#include "test_host_pure.moc"
