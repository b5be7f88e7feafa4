// What a shortcut asks of the desktop's hot keys: its key by position, its modifiers by
// the desktop's names.
#include "services/HotkeyCombination.h"

#include <QTest>

// Runs hotkeyCombination over a table of key codes and modifier masks and checks both halves of
// its result, the key name and the modifier set. The slot ending in _data fills the table, and Qt
// Test then runs the slot of the same name once per row, where QFETCH reads the columns by name
// and type. The flag set is declared as a metatype so that a column can hold it.
Q_DECLARE_METATYPE(HotkeyModifiers)

class tst_HotkeyCombination : public QObject
{
    Q_OBJECT

private slots:
    void aShortcutBecomesItsKeyCombination_data()
    {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<quint32>("carbonModifiers");
        QTest::addColumn<QByteArray>("keyName");
        QTest::addColumn<HotkeyModifiers>("modifiers");
        using enum HotkeyModifier;
        // 768 is 0x300: bit 0x200 gives Shift and bit 0x100 gives Super.
        QTest::addRow("the default area shortcut")
            << 19u << 768u << QByteArray("AE02") << (shift | super);
        QTest::addRow("command is Super")
            << 0u << 0x100u << QByteArray("AC01") << HotkeyModifiers(super);
        QTest::addRow("option is Alt")
            << 0u << 0x800u << QByteArray("AC01") << HotkeyModifiers(alt);
        QTest::addRow("control") << 0u << 0x1000u << QByteArray("AC01") << HotkeyModifiers(control);
        // 0x1b00 is 0x1000 + 0x800 + 0x200 + 0x100, the four known bits together.
        QTest::addRow("every modifier")
            << 49u << 0x1b00u << QByteArray("SPCE") << (shift | control | alt | super);
        // Of these four bits only 0x200 has a modifier; 0x400, 0x80 and 0x1 must be dropped
        // without an error.
        QTest::addRow("other mask bits add nothing")
            << 123u << quint32(0x200 | 0x400 | 0x80 | 0x1) << QByteArray("LEFT")
            << HotkeyModifiers(shift);
        QTest::addRow("no modifier") << 122u << 0u << QByteArray("FK01") << HotkeyModifiers();
        QTest::addRow("F13 is Print") << 105u << 0u << QByteArray("PRSC") << HotkeyModifiers();
        // An unmapped key code gives an empty name, yet its modifiers are still translated.
        QTest::addRow("a code without a key here")
            << 52u << 768u << QByteArray() << (shift | super);
    }

    void aShortcutBecomesItsKeyCombination()
    {
        QFETCH(quint32, keyCode);
        QFETCH(quint32, carbonModifiers);
        QFETCH(QByteArray, keyName);
        QFETCH(HotkeyModifiers, modifiers);
        const KeyCombination combination =
            hotkeyCombination(HotkeyShortcut{keyCode, carbonModifiers});
        QCOMPARE(combination.keyName, keyName);
        QCOMPARE(combination.modifiers, modifiers);
    }
};

QTEST_GUILESS_MAIN(tst_HotkeyCombination)
#include "tst_HotkeyCombination.moc"
