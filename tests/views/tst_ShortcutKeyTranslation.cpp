// What the recorder makes of each key press: Escape cancels whatever is held, a modifier
// alone is ignored, a combination needs ⌘, ⌥ or ⌃ unless its key is F1–F20 (Print is F13),
// and the mask follows the Qt modifiers of an X11 key event (Super is ⌘).
#include "views/ShortcutKeyTranslation.h"

#include <QKeyEvent>
#include <QTest>

using namespace ShortcutKeyTranslation;

// Test columns store their values through Qt's meta types, and this makes Action one of them for
// addColumn and QFETCH. The macro has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(ShortcutKeyTranslation::Action)

namespace {

// These are the codes a shortcut is stored with, not X key codes: the 5 key is 23 here and 14 on
// the X side.
constexpr quint32 key5 = 23;
constexpr quint32 escape = 53;
constexpr quint32 f5 = 96;
constexpr quint32 print = 105;

// X key codes of the evdev keymap Xvfb uses, for the translation through a lookup.
constexpr quint32 x11Key5 = 14;
// The lookup turns this 107 into the 105 above.
constexpr quint32 x11Print = 107;

// A table of just two keys in place of a real keymap. An empty result means the key has no
// shortcut code, which is the case for the 133 and 135 used in the event rows.
std::optional<quint32> lookup(quint32 x11KeyCode)
{
    switch (x11KeyCode) {
    case x11Key5:
        return key5;
    case x11Print:
        return print;
    default:
        return std::nullopt;
    }
}

} // namespace

// The tests go from the inside out: first the decision on plain values, then the recognition of
// modifier keys, then the overload that takes a whole key event and a lookup.
class tst_ShortcutKeyTranslation : public QObject
{
    Q_OBJECT

private slots:
    void decide_data()
    {
        QTest::addColumn<std::optional<quint32>>("keyCode");
        QTest::addColumn<bool>("modifierKey");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Action>("action");
        // Only read for rows that record; in the others the 0 is a filler.
        QTest::addColumn<quint32>("mask");

        const Qt::KeyboardModifiers none;
        QTest::addRow("Escape cancels")
            << std::optional<quint32>(escape) << false << none << Action::cancel << 0u;
        QTest::addRow("Shift-Escape cancels too")
            << std::optional<quint32>(escape) << false << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << Action::cancel << 0u;
        // Super would make a combination of any ordinary key, so this row shows that Escape is
        // judged before the modifiers.
        QTest::addRow("Super-Escape cancels too")
            << std::optional<quint32>(escape) << false << Qt::KeyboardModifiers(Qt::MetaModifier)
            << Action::cancel << 0u;
        // 768 is 512 for Shift plus 256 for Super.
        QTest::addRow("Shift-Super-5 records 23 with 768")
            << std::optional<quint32>(key5) << false
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::MetaModifier) << Action::record
            << 768u;
        QTest::addRow("Shift-5 beeps")
            << std::optional<quint32>(key5) << false << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << Action::beep << 0u;
        QTest::addRow("5 alone beeps")
            << std::optional<quint32>(key5) << false << none << Action::beep << 0u;
        QTest::addRow("Alt-5 records option")
            << std::optional<quint32>(key5) << false << Qt::KeyboardModifiers(Qt::AltModifier)
            << Action::record << 2048u;
        QTest::addRow("Control-5 records control")
            << std::optional<quint32>(key5) << false << Qt::KeyboardModifiers(Qt::ControlModifier)
            << Action::record << 4096u;
        // The sum of all four: 4096 for Control, 2048 for Alt, 512 for Shift and 256 for Super
        // make 6912.
        QTest::addRow("all four modifiers")
            << std::optional<quint32>(key5) << false
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier |
                                     Qt::MetaModifier)
            << Action::record << 6912u;
        // A mask of 0 is a full result for a function key, whereas the 5 key without modifiers
        // beeps.
        QTest::addRow("F5 alone records with 0")
            << std::optional<quint32>(f5) << false << none << Action::record << 0u;
        QTest::addRow("Shift-F5 records with shift")
            << std::optional<quint32>(f5) << false << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << Action::record << 512u;
        QTest::addRow("Print alone records F13")
            << std::optional<quint32>(print) << false << none << Action::record << 0u;
        // Qt sets this flag for keys on the number pad. If it leaked into the mask, the result
        // would no longer be the 256 of Super alone.
        QTest::addRow("the keypad flag adds nothing")
            << std::optional<quint32>(quint32(82)) << false
            << Qt::KeyboardModifiers(Qt::KeypadModifier | Qt::MetaModifier) << Action::record
            << 256u;
        // This row and the next both lack a key code; only the modifierKey flag separates a silent
        // ignore from a beep.
        QTest::addRow("a modifier alone is ignored")
            << std::optional<quint32>() << true << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << Action::ignore << 0u;
        QTest::addRow("a key outside the table beeps, even with Super")
            << std::optional<quint32>() << false << Qt::KeyboardModifiers(Qt::MetaModifier)
            << Action::beep << 0u;
    }

    void decide()
    {
        QFETCH(std::optional<quint32>, keyCode);
        QFETCH(bool, modifierKey);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Action, action);
        QFETCH(quint32, mask);
        // Qt's flags pass through keyModifiers first, so the rows test that conversion together
        // with the decision.
        const Decision decision =
            ShortcutKeyTranslation::decide(keyCode, modifierKey, keyModifiers(modifiers));
        QCOMPARE(decision.action, action);
        // The shortcut has a meaning only when something is recorded, and each recording row has a
        // key code, so the optional can be read here.
        if (action == Action::record)
            QCOMPARE(decision.shortcut, (HotkeyShortcut{*keyCode, mask}));
    }

    void modifierKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("modifier");
        // The lock keys are listed too: pressed on their own, they must not count as a refused
        // shortcut.
        for (int key :
             {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr, Qt::Key_Meta,
              Qt::Key_Super_L, Qt::Key_Super_R, Qt::Key_Hyper_L, Qt::Key_CapsLock, Qt::Key_NumLock})
            QTest::addRow("%s", qPrintable(QKeySequence(key).toString())) << key << true;
        // Tab, Return and Space have to count as real keys, or the recorder would silently ignore
        // them instead of judging them.
        for (int key : {Qt::Key_5, Qt::Key_Escape, Qt::Key_F13, Qt::Key_Print, Qt::Key_Tab,
                        Qt::Key_Return, Qt::Key_Space})
            QTest::addRow("%s", qPrintable(QKeySequence(key).toString())) << key << false;
    }

    void modifierKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, modifier);
        QCOMPARE(isModifierKey(key), modifier);
    }

    // The X11 event as it arrives: the X key code in nativeScanCode, the held modifiers in
    // Qt's flags (Caps Lock is none of them).
    void anX11KeyEventIsTranslatedThroughTheLookup_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Action>("action");
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<quint32>("mask");
        // With Shift held, the Qt key is the percent sign, which depends on the layout. The scan
        // code 14 still leads to 23, so the position of the key decides.
        QTest::addRow("Shift-Super-5 under any layout")
            << int(Qt::Key_Percent) << x11Key5
            << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::MetaModifier) << Action::record << key5
            << 768u;
        QTest::addRow("Print") << int(Qt::Key_Print) << x11Print << Qt::KeyboardModifiers()
                               << Action::record << print << 0u;
        // The lookup has no entry for 133; the Qt key alone shows that this is a modifier to be
        // ignored.
        QTest::addRow("Super pressed alone")
            << int(Qt::Key_Super_L) << quint32(133) << Qt::KeyboardModifiers() << Action::ignore
            << 0u << 0u;
        // Menu is no modifier and 135 has no entry either, so it beeps although Super is held.
        QTest::addRow("a key the table lacks")
            << int(Qt::Key_Menu) << quint32(135) << Qt::KeyboardModifiers(Qt::MetaModifier)
            << Action::beep << 0u << 0u;
    }

    void anX11KeyEventIsTranslatedThroughTheLookup()
    {
        QFETCH(int, qtKey);
        QFETCH(quint32, scanCode);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Action, action);
        QFETCH(quint32, keyCode);
        QFETCH(quint32, mask);
        // The scan code is the native value under test; the virtual key and the native modifiers
        // stay 0.
        const QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, scanCode, 0, 0);
        const Decision decision = ShortcutKeyTranslation::decide(event, lookup);
        QCOMPARE(decision.action, action);
        if (action == Action::record)
            QCOMPARE(decision.shortcut, (HotkeyShortcut{keyCode, mask}));
    }
};

// No GUI application is needed: the events are only built and read, never delivered to a window.
QTEST_GUILESS_MAIN(tst_ShortcutKeyTranslation)
#include "tst_ShortcutKeyTranslation.moc"
