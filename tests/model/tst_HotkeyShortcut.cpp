// Shortcuts: what the user sees, the JSON the settings keep (and what they refuse to
// read), and the Carbon mask of a key event's modifiers.
#include "model/HotkeyShortcut.h"

#include <QSet>
#include <QTest>

// Pins how a key code and a modifier mask become display text and JSON, and how key event flags
// become that mask. Most checks are tables, with a _data function filling the rows for the test of
// the same name. The expected numbers tie the tests together: command contributes 256 and shift
// 512, so 768 is both, while option and control together add 6144. A change to the mask would
// therefore show up in the display and conversion tests alike.
class tst_HotkeyShortcut : public QObject
{
    Q_OBJECT

private slots:
    void displayString_data()
    {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<quint32>("modifiers");
        QTest::addColumn<QString>("expected");
        QTest::addRow("shift command 2") << 19u << 768u << QString::fromUtf8("⇧⌘2");
        // The mask is 6144 + 768 = 6912. Symbols appear in a fixed order, control, option, shift,
        // command, followed by the key name.
        QTest::addRow("all four on F1") << 122u << 6912u << QString::fromUtf8("⌃⌥⇧⌘F1");
        QTest::addRow("space alone") << 49u << 0u << QStringLiteral("Space");
        QTest::addRow("control option A") << 0u << 0x1800u << QString::fromUtf8("⌃⌥A");
        // Of these bits only 0x200, shift, has a symbol. Bit 16 and bit 0 are dropped from the
        // text without an error.
        QTest::addRow("unknown bits are not shown")
            << 1u << (0x200u | (1u << 16) | 1u) << QString::fromUtf8("⇧S");
        // A key without a legend falls back to its code in parentheses, so the keypad's 0 cannot
        // be confused with the digit key.
        QTest::addRow("keypad 0") << 82u << 256u << QString::fromUtf8("⌘Key(82)");
        QTest::addRow("left arrow") << 123u << 0u << QStringLiteral("Key(123)");
    }

    void displayString()
    {
        QFETCH(quint32, keyCode);
        QFETCH(quint32, modifiers);
        QFETCH(QString, expected);
        QCOMPARE((HotkeyShortcut{keyCode, modifiers}.displayString()), expected);
    }

    void keyName_data()
    {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<QString>("expected");
        QTest::addRow("A") << 0u << QStringLiteral("A");
        QTest::addRow("ISO section key has no legend") << 10u << QStringLiteral("Key(10)");
        // Key codes follow neither the alphabet nor the number order, so names have to be looked
        // up and cannot be computed from the code.
        QTest::addRow("digit 6 sits at 22") << 22u << QStringLiteral("6");
        QTest::addRow("backslash") << 42u << QStringLiteral("\\");
        QTest::addRow("grave") << 50u << QStringLiteral("`");
        QTest::addRow("return") << 36u << QString::fromUtf8("↩");
        QTest::addRow("tab") << 48u << QString::fromUtf8("⇥");
        QTest::addRow("delete") << 51u << QString::fromUtf8("⌫");
        QTest::addRow("escape") << 53u << QString::fromUtf8("⎋");
        QTest::addRow("F13") << 105u << QStringLiteral("F13");
        QTest::addRow("F17") << 64u << QStringLiteral("F17");
        QTest::addRow("F20") << 90u << QStringLiteral("F20");
        // 65536 + 122 = 65658. Cut down to 16 bits it would become 122 and show as F1, so the full
        // 32-bit code must be compared.
        QTest::addRow("beyond 16 bits") << (65536u + 122u) << QStringLiteral("Key(65658)");
    }

    void keyName()
    {
        QFETCH(quint32, keyCode);
        QFETCH(QString, expected);
        QCOMPARE(HotkeyShortcut::keyName(keyCode), expected);
    }

    void everyLetterAndDigitHasOneKey()
    {
        QStringList legends;
        // Goes through codes 0 to 127 and takes every name that is not the "Key(" fallback as a
        // real legend.
        for (quint32 code = 0; code < 128; ++code) {
            const QString name = HotkeyShortcut::keyName(code);
            if (!name.startsWith(QLatin1String("Key(")))
                legends << name;
        }
        // A set drops duplicates, so equal sizes prove that no two codes share a legend.
        QCOMPARE(QSet<QString>(legends.cbegin(), legends.cend()).size(), legends.size());
        for (QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"))
            QVERIFY2(legends.contains(QString(c)), qPrintable(QString(c)));
        // Letters, digits, eleven punctuation keys, five special keys, twenty function keys.
        QCOMPARE(legends.size(), 26 + 10 + 11 + 5 + 20);
    }

    void functionKeys()
    {
        // The codes are F17 and F1 from the name tables; 53 is escape and 0 is the letter A.
        // Function key codes are scattered, so a simple range check on the code would not do.
        QVERIFY(HotkeyShortcut::isFunctionKey(64));
        QVERIFY(HotkeyShortcut::isFunctionKey(122));
        QVERIFY(!HotkeyShortcut::isFunctionKey(53));
        QVERIFY(!HotkeyShortcut::isFunctionKey(0));
    }

    void carbonModifiersFrom_data()
    {
        QTest::addColumn<KeyModifiers>("flags");
        QTest::addColumn<quint32>("expected");
        QTest::addRow("command and shift")
            << KeyModifiers(KeyModifier::command | KeyModifier::shift) << 768u;
        // Caps lock is a flag of the event but not part of a shortcut, so it leaves the mask at 0.
        QTest::addRow("caps lock alone") << KeyModifiers(KeyModifier::capsLock) << 0u;
        QTest::addRow("option and control")
            << KeyModifiers(KeyModifier::option | KeyModifier::control) << 6144u;
        // Function and keypad flags can come along with command; only command's 256 may remain, or
        // the same shortcut would yield different masks.
        QTest::addRow("function and keypad add nothing")
            << (KeyModifier::command | KeyModifier::function | KeyModifier::numericPad) << 256u;
        QTest::addRow("none") << KeyModifiers() << 0u;
    }

    void carbonModifiersFrom()
    {
        QFETCH(KeyModifiers, flags);
        QFETCH(quint32, expected);
        QCOMPARE(HotkeyShortcut::carbonModifiersFrom(flags), expected);
    }

    void jsonRoundTrip()
    {
        // The key code is the largest 32-bit unsigned value. It must be written as 4294967295 and
        // read back unchanged, which a detour through a signed 32-bit integer would break.
        const HotkeyShortcut shortcut{4294967295u, 6912u};
        const QByteArray json = shortcut.toJson();
        // The JSON is the compact form, without any spaces.
        QVERIFY(!json.contains(' '));
        QVERIFY(json.contains("\"keyCode\":4294967295"));
        QVERIFY(json.contains("\"carbonModifiers\":6912"));
        QCOMPARE(HotkeyShortcut::fromJson(json), shortcut);
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        QTest::addRow("both members")
            << QByteArray("{\"keyCode\":19,\"carbonModifiers\":768}") << true;
        QTest::addRow("members in the other order")
            << QByteArray("{\"carbonModifiers\":768,\"keyCode\":19}") << true;
        // Unknown members are ignored, while each of the two known ones is required.
        QTest::addRow("an extra member")
            << QByteArray("{\"keyCode\":19,\"carbonModifiers\":768,\"label\":\"x\"}") << true;
        QTest::addRow("without carbonModifiers") << QByteArray("{\"keyCode\":19}") << false;
        QTest::addRow("negative keyCode")
            << QByteArray("{\"keyCode\":-1,\"carbonModifiers\":768}") << false;
        QTest::addRow("keyCode as text")
            << QByteArray("{\"keyCode\":\"19\",\"carbonModifiers\":768}") << false;
        // A fraction is refused rather than rounded to 19 or 20.
        QTest::addRow("keyCode with a fraction")
            << QByteArray("{\"keyCode\":19.5,\"carbonModifiers\":768}") << false;
        // 4294967296 is one more than 32 bits can hold. Truncated it would turn into 0, a shortcut
        // without modifiers, so it has to be refused.
        QTest::addRow("modifiers beyond 32 bits")
            << QByteArray("{\"keyCode\":19,\"carbonModifiers\":4294967296}") << false;
        QTest::addRow("null member")
            << QByteArray("{\"keyCode\":null,\"carbonModifiers\":768}") << false;
        QTest::addRow("an array") << QByteArray("[19,768]") << false;
        QTest::addRow("cut off") << QByteArray("{\"keyCode\":19,\"carbonMod") << false;
        QTest::addRow("empty") << QByteArray() << false;
    }

    void decoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        const std::optional<HotkeyShortcut> shortcut = HotkeyShortcut::fromJson(json);
        QCOMPARE(shortcut.has_value(), decodes);
        // The value may only be dereferenced when decoding succeeded; every accepted row describes
        // the same shortcut.
        if (decodes)
            QCOMPARE(*shortcut, (HotkeyShortcut{19, 768}));
    }

    void equalityAndHash()
    {
        const HotkeyShortcut a{19, 768};
        QCOMPARE(a, (HotkeyShortcut{19, 768}));
        QVERIFY(a != (HotkeyShortcut{19, 256}));
        QVERIFY(a != (HotkeyShortcut{20, 768}));
        QCOMPARE(qHash(a), qHash(HotkeyShortcut{19, 768}));
        // The repeated pair collapses, but the swapped pair stays separate because key code and
        // modifiers are not interchangeable, leaving 2 entries.
        const QSet<HotkeyShortcut> set{a, {19, 768}, {768, 19}};
        QCOMPARE(set.size(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_HotkeyShortcut)
#include "tst_HotkeyShortcut.moc"
