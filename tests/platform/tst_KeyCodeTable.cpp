// The shortcut key codes and the XKB key names of the same key positions, both ways.
#include "platform/keycodes/KeyCodeTable.h"

#include "model/HotkeyShortcut.h"

#include <QSet>
#include <QTest>

// Checks a table between numeric shortcut codes and XKB key names in both directions. Sample rows
// pin single pairs, a sweep over the codes 0 to 127 checks that no two share a key and that each
// name leads back to its code, and the last test asks for codes and names without a counterpart.
class tst_KeyCodeTable : public QObject
{
    Q_OBJECT

private slots:
    void namesTheKeyPositions_data()
    {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<QByteArray>("name");
        QTest::addRow("A") << 0u << QByteArray("AC01");
        QTest::addRow("H before G") << 4u << QByteArray("AC06");
        QTest::addRow("2") << 19u << QByteArray("AE02");
        QTest::addRow("6") << 22u << QByteArray("AE06");
        // The codes of 5 and 6 run against the order of the keys: 6 is 22 and 5 is 23, while the
        // XKB names count along the row.
        QTest::addRow("5") << 23u << QByteArray("AE05");
        QTest::addRow("grave") << 50u << QByteArray("TLDE");
        QTest::addRow("ISO section") << 10u << QByteArray("LSGT");
        QTest::addRow("Return") << 36u << QByteArray("RTRN");
        QTest::addRow("Delete is Backspace") << 51u << QByteArray("BKSP");
        QTest::addRow("F1") << 122u << QByteArray("FK01");
        QTest::addRow("F13 is Print") << 105u << QByteArray("PRSC");
        QTest::addRow("F20") << 90u << QByteArray("FK20");
        QTest::addRow("keypad 0") << 82u << QByteArray("KP0");
        QTest::addRow("left arrow") << 123u << QByteArray("LEFT");
        QTest::addRow("forward delete") << 117u << QByteArray("DELE");
    }

    void namesTheKeyPositions()
    {
        QFETCH(quint32, keyCode);
        QFETCH(QByteArray, name);
        // The expected value is wrapped in an optional as well, so a missing entry fails the
        // comparison instead of being dereferenced.
        QCOMPARE(KeyCodeTable::xkbKeyName(keyCode), std::optional<QByteArray>(name));
        QCOMPARE(KeyCodeTable::keyCode(name), std::optional<quint32>(keyCode));
    }

    void everyCodeWithALegendHasAKeyAndEachKeyOneCode()
    {
        QSet<QByteArray> names;
        for (quint32 keyCode = 0; keyCode < 128; ++keyCode) {
            const std::optional<QByteArray> name = KeyCodeTable::xkbKeyName(keyCode);
            // A name starting with "Key(" is taken to mean that the code has no legend.
            const bool hasLegend =
                !HotkeyShortcut::keyName(keyCode).startsWith(QLatin1String("Key("));
            if (hasLegend)
                QVERIFY2(name, qPrintable(HotkeyShortcut::keyName(keyCode)));
            // Gets past the check above only for codes without a legend, which may lack a key. A
            // code that has a key but no legend still goes through the checks below.
            if (!name)
                continue;
            // Two codes with one name would leave the way back ambiguous: keyCode() can return
            // only one of them.
            QVERIFY2(!names.contains(*name), name->constData());
            names.insert(*name);
            QCOMPARE(KeyCodeTable::keyCode(*name), std::optional<quint32>(keyCode));
        }
    }

    void unknownKeysHaveNoCounterpart()
    {
        // 52 lies within the range swept above and 1000 far beyond it, so both a gap and a code
        // past the end must give no name.
        QCOMPARE(KeyCodeTable::xkbKeyName(52), std::nullopt);
        QCOMPARE(KeyCodeTable::xkbKeyName(1000), std::nullopt);
        QCOMPARE(KeyCodeTable::keyCode("LWIN"), std::nullopt);
        QCOMPARE(KeyCodeTable::keyCode(""), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(tst_KeyCodeTable)
#include "tst_KeyCodeTable.moc"
