// tessarine-test: display
// Global hotkeys on a real X server: the grabs, key presses sent through XTest, a
// combination another client holds, presses whose release goes elsewhere (to the selection
// overlay's grab, to another client), and the key table over the server's keymap.
#include "platform/hotkeys/X11GlobalHotkeys.h"

#include "HelperWindows.h"
#include "TestSupport.h"
#include "fakes/FakeBookmarks.h"
#include "fakes/FakeDefaults.h"
#include "fakes/FakePaths.h"
#include "fakes/StdoutCapture.h"
#include "model/AppSettings.h"
#include "platform/keycodes/X11Keymap.h"
#include "platform/screens/X11Screens.h"
#include "platform/x11/XcbSupport.h"
#include "services/AreaSelectionSession.h"
#include "services/AreaSelectionView.h"
#include "services/HotkeyManager.h"

#include <QProcess>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

// Test data columns carry their values in QVariant, which needs these types declared as metatypes.
Q_DECLARE_METATYPE(HotkeyModifiers)
Q_DECLARE_METATYPE(PlatformError::Kind)

namespace {

constexpr quint16 shiftSuper = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_4;
constexpr quint16 numLock = XCB_MOD_MASK_2; // where Xvfb's keymap puts NumLock
constexpr quint16 capsLock = XCB_MOD_MASK_LOCK;
// X compares the modifiers of a key grab exactly, lock bits included. A grab for shift+super alone
// does not fire while NumLock is on, so one hotkey takes four grabs: plain, Caps Lock, NumLock and
// both.
constexpr quint16 lockCombinations[] = {0, capsLock, numLock, capsLock | numLock};

// A second X client, as another application would be.
class OtherClient
{
public:
    // A null display name means the one in DISPLAY, the same server the application uses. The
    // connection is separate, and that is what makes the server treat the two as rivals for a
    // grab.
    OtherClient() : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~OtherClient() { xcb_disconnect(m_connection); }

    // Whether this client may grab the combination, i.e. nobody else holds it; the grab is
    // released again at once.
    bool canGrab(quint8 key, quint16 modifiers)
    {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(
            m_connection, 0, m_root, modifiers, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Waits for the server's verdict. The server refuses a key grab that another client holds,
        // but lets a client repeat its own, so a grab made through this same object does not make
        // canGrab false.
        xcb_generic_error_t *error = xcb_request_check(m_connection, cookie);
        if (error) {
            std::free(error);
            return false;
        }
        // This also drops a grab that was taken earlier with grab() for the same key and
        // modifiers.
        release(key, modifiers);
        return true;
    }

    // Unlike canGrab it keeps the grab, until release() or until the connection closes. The error
    // belongs to the caller and is freed; freeing null does nothing.
    bool grab(quint8 key, quint16 modifiers)
    {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(
            m_connection, 0, m_root, modifiers, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t *error = xcb_request_check(m_connection, cookie);
        std::free(error);
        return error == nullptr;
    }

    void release(quint8 key, quint16 modifiers)
    {
        // The request has no reply to wait for, so it must be flushed or it could stay in the
        // client's buffer. The server reads other connections in no fixed order with this one, so
        // the effect may be seen a little later.
        xcb_ungrab_key(m_connection, key, m_root, modifiers);
        xcb_flush(m_connection);
    }

    // Takes the whole keyboard, as a menu or a screen locker does; false when another
    // client holds it already.
    bool grabKeyboard()
    {
        const std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&std::free)> reply(
            xcb_grab_keyboard_reply(m_connection,
                                    xcb_grab_keyboard(m_connection, 0, m_root, XCB_CURRENT_TIME,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                    nullptr),
            &std::free);
        // The reply is null when the request failed; a keyboard held by another client gives a
        // reply with a different status. Both count as not taken.
        return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    }

    void ungrabKeyboard()
    {
        xcb_ungrab_keyboard(m_connection, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

    // Whether some client holds the whole keyboard now.
    bool keyboardIsTaken()
    {
        // The only way to find out is to try, so the keyboard is taken for a moment when it was
        // free. A client's own grab does not stand in its way, so this object must not be holding
        // the keyboard itself.
        if (!grabKeyboard())
            return true;
        ungrabKeyboard();
        return false;
    }

    // The X key code that carries keysym in the server's keymap.
    quint8 keyFor(xcb_keysym_t keysym)
    {
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_connection);
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(symbols, keysym);
        // More than one key may carry the keysym; the first is used. 0 means that no key has it,
        // which is never a valid X key code.
        const quint8 key = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        return key;
    }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root;
};

// Blocks until xdotool has ended and runs no event loop meanwhile. The hotkeys it sets off are
// handled afterwards, when the case waits or processes events.
bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

// One press of the keys, held for the given time, while our event loop runs: what the
// hotkey starts happens while the key is still down, as it does for a user.
bool press(const QString &keys, int holdMilliseconds)
{
    // xdotool runs the whole chain in one process. A hold of 80 gives keydown, sleep 0.08, keyup;
    // a hold of 0 leaves the sleep out.
    QStringList arguments{QStringLiteral("keydown"), keys};
    if (holdMilliseconds > 0)
        arguments << QStringLiteral("sleep") << QString::number(holdMilliseconds / 1000.0);
    arguments << QStringLiteral("keyup") << keys;
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // Waiting this way keeps our events running while the key is down. Using waitForFinished here
    // would put off the handler until after the release.
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000) &&
           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QList<int> holds()
{
    // From no hold up to 200 ms, all below the server's 660 ms auto-repeat delay, so a second
    // trigger cannot be blamed on a repeated key.
    return {0, 30, 80, 120, 200};
}

} // namespace

class tst_X11GlobalHotkeys : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TESSARINE_REQUIRE_X11();
        // Settings of its own for each case: a case may change a shortcut.
        m_manager.reset();
        // The old objects are taken down users first: the manager before the hotkeys it was built
        // on, the settings before the defaults. Replacing the defaults while the old settings
        // still existed would leave those with a reference to a deleted object.
        m_settings.reset();
        m_defaults = std::make_unique<FakeDefaults>();
        m_settings = std::make_unique<AppSettings>(*m_defaults, m_bookmarks, m_paths);
        m_hotkeys = std::make_unique<X11GlobalHotkeys>();
        m_manager = std::make_unique<HotkeyManager>(*m_hotkeys);
        m_triggered.clear();
        // Records the actions in the order they arrive. On a wrong thread the comparison returns
        // from the lambda before the action is added, so the count then falls short too.
        m_manager->setOnActionTriggered([this](HotkeyAction action) {
            QCOMPARE(QThread::currentThread(), qApp->thread());
            m_triggered << action;
        });
    }

    void cleanup()
    {
        // Runs after a failed case as well. The manager was given a reference to the hotkeys and
        // has to go first.
        m_manager.reset();
        m_hotkeys.reset();
    }

    void theKeyTableFollowsTheServersKeymap_data()
    {
        QTest::addColumn<quint32>("keyCode");
        QTest::addColumn<quint32>("keysym");
        QTest::addRow("2") << 19u << quint32('2');
        // Key code 0 is a real key here, the letter A, so 0 cannot be used as a sign for no key.
        // Letters are looked up by their lower-case keysym, the one the key gives without shift.
        QTest::addRow("A") << 0u << quint32('a');
        QTest::addRow("Z") << 6u << quint32('z');
        QTest::addRow("Space") << 49u << 0x20u;
        QTest::addRow("F1") << 122u << 0xffbeu;
        QTest::addRow("F13 is Print") << 105u << 0xff61u;
        QTest::addRow("left arrow") << 123u << 0xff51u;
        QTest::addRow("keypad 0") << 82u << 0xffb0u;
    }

    void theKeyTableFollowsTheServersKeymap()
    {
        QFETCH(quint32, keyCode);
        QFETCH(quint32, keysym);
        X11Keymap keymap;
        QVERIFY(keymap.isValid());
        // The expected code comes from the server through a second connection, so the table is not
        // checked against itself.
        const quint8 expected = OtherClient().keyFor(keysym);
        QVERIFY(expected != 0);
        QCOMPARE(keymap.x11KeyCode(keyCode), std::optional<quint8>(expected));
        // The way back is checked too: the X key code must lead to the key code the row began
        // with.
        QCOMPARE(keymap.keyCode(expected), std::optional<quint32>(keyCode));
    }

    void aCombinationIsGrabbedWithItsXModifiers_data()
    {
        QTest::addColumn<HotkeyModifiers>("modifiers");
        // The grab mask each set of modifiers should become, without the lock bits, which the case
        // adds itself.
        QTest::addColumn<quint16>("mask");
        using enum HotkeyModifier;
        QTest::addRow("shift") << HotkeyModifiers(shift) << quint16(XCB_MOD_MASK_SHIFT);
        QTest::addRow("control") << HotkeyModifiers(control) << quint16(XCB_MOD_MASK_CONTROL);
        QTest::addRow("alt is Mod1") << HotkeyModifiers(alt) << quint16(XCB_MOD_MASK_1);
        QTest::addRow("super is Mod4") << HotkeyModifiers(super) << quint16(XCB_MOD_MASK_4);
        QTest::addRow("all four") << (shift | control | alt | super)
                                  << quint16(XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL |
                                             XCB_MOD_MASK_1 | XCB_MOD_MASK_4);
        QTest::addRow("none") << HotkeyModifiers() << quint16(0);
    }

    void aCombinationIsGrabbedWithItsXModifiers()
    {
        QFETCH(HotkeyModifiers, modifiers);
        QFETCH(quint16, mask);
        // The key is named by its XKB name, which stands for a place on the keyboard and not for
        // the character it types.
        const Expected<GlobalHotkeys::Registration> registration =
            m_hotkeys->registerHotkey(KeyCombination{"AE04", modifiers}, HotkeyID{1, 1});
        QVERIFY2(registration, qPrintable(registration.errorDescription()));
        OtherClient other;
        const quint8 key = *X11Keymap().x11KeyCodeForName("AE04");
        for (quint16 locks : lockCombinations)
            QVERIFY(!other.canGrab(key, mask | locks));
        // Flipping the shift bit gives a neighbouring combination: the shift row tries no
        // modifier, the control row control+shift. It must still be free, which shows that nothing
        // beyond the wanted mask was grabbed.
        QVERIFY(other.canGrab(key, mask ^ XCB_MOD_MASK_SHIFT));
        m_hotkeys->unregisterHotkey(*registration);
        // The server may take the other client's request before it has read our release.
        QTRY_VERIFY(other.canGrab(key, mask));
    }

    void aRefusedCombinationSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("keyName");
        QTest::addColumn<QString>("heldBy");
        QTest::addColumn<PlatformError::Kind>("kind");
        QTest::addRow("another client holds it")
            << QByteArray("AE03") << "other" << PlatformError::Kind::alreadyInUse;
        QTest::addRow("this client holds it")
            << QByteArray("AE03") << "us" << PlatformError::Kind::alreadyInUse;
        QTest::addRow("no key named") << QByteArray() << "" << PlatformError::Kind::invalidArgument;
        QTest::addRow("a key this keyboard lacks")
            << QByteArray("ZZZZ") << "" << PlatformError::Kind::invalidArgument;
    }

    void aRefusedCombinationSaysWhy()
    {
        QFETCH(QByteArray, keyName);
        QFETCH(QString, heldBy);
        QFETCH(PlatformError::Kind, kind);
        const KeyCombination combination{keyName, HotkeyModifier::shift | HotkeyModifier::super};
        OtherClient other;
        // Empty in the two rows whose name matches no key. Those rows have an empty heldBy, so the
        // optional is not dereferenced for them.
        std::optional<quint8> key = X11Keymap().x11KeyCodeForName(keyName);
        if (heldBy == QLatin1String("other"))
            QVERIFY(other.grab(*key, shiftSuper));
        // The returned registration is dropped, yet the hotkey stays held: it is given up by
        // unregisterHotkey, not when the value is destroyed. X lets a client repeat its own grab,
        // so this refusal has to come from the hotkeys object and not from the server.
        if (heldBy == QLatin1String("us"))
            QVERIFY(m_hotkeys->registerHotkey(combination, HotkeyID{1, 1}));
        // The ID differs from the one used above, so it is the combination that is refused and not
        // a repeated ID.
        const Expected<GlobalHotkeys::Registration> refused =
            m_hotkeys->registerHotkey(combination, HotkeyID{1, 2});
        QVERIFY(!refused);
        QCOMPARE(refused.error().kind(), kind);
        QVERIFY(!refused.errorDescription().isEmpty());
        if (heldBy == QLatin1String("other"))
            other.release(*key, shiftSuper);
    }

    void registeringGrabsEveryLockCombination()
    {
        m_manager->registerHotkeys(*m_settings);
        QVERIFY(m_manager->failedActions().isEmpty());
        OtherClient other;
        // The key codes of the three default shortcuts, on the keys 2, 3 and 6.
        for (quint32 keyCode : {19u, 20u, 22u}) {
            const quint8 key = *X11Keymap().x11KeyCode(keyCode);
            for (quint16 locks : lockCombinations)
                QVERIFY2(!other.canGrab(key, shiftSuper | locks),
                         qPrintable(QString::number(locks)));
            // Shift alone with the same key stays free, so typing the shifted character still
            // reaches other applications.
            QVERIFY(other.canGrab(key, XCB_MOD_MASK_SHIFT));
        }
    }

    void aKeyPressTriggersItsActionOnTheMainThread_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<HotkeyAction>("action");
        QTest::addRow("area") << "shift+super+2" << HotkeyAction::areaCapture;
        QTest::addRow("full screen") << "shift+super+3" << HotkeyAction::fullScreenCapture;
        QTest::addRow("window") << "shift+super+6" << HotkeyAction::windowCapture;
    }

    void aKeyPressTriggersItsActionOnTheMainThread()
    {
        QFETCH(QString, keys);
        QFETCH(HotkeyAction, action);
        m_manager->registerHotkeys(*m_settings);
        QVERIFY(xdotool({QStringLiteral("key"), keys}));
        // The press has already been sent; waiting here runs the event loop that brings it to the
        // handler.
        QTRY_COMPARE(m_triggered, QList<HotkeyAction>{action});
    }

    void firesWithNumLockAndCapsLockOn()
    {
        m_manager->registerHotkeys(*m_settings);
        // One press of each turns both locks on. The hotkey then arrives with both lock bits set
        // and needs the fourth of the lock combinations.
        QVERIFY(xdotool(
            {QStringLiteral("key"), QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift+super+3")}));
        // The lock state belongs to the server and outlives the case, so it is switched back
        // before the result is compared. Otherwise a failed comparison would leave the locks on
        // for the cases that follow.
        QVERIFY(xdotool(
            {QStringLiteral("key"), QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")}));
        QTRY_COMPARE(m_triggered, QList<HotkeyAction>{HotkeyAction::fullScreenCapture});
    }

    void holdingAHotkeyFiresItOnce()
    {
        m_manager->registerHotkeys(*m_settings);
        // Held for longer than the server's auto-repeat delay (660 ms on Xvfb).
        QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("shift+super+2"),
                         QStringLiteral("sleep"), QStringLiteral("1.2"), QStringLiteral("keyup"),
                         QStringLiteral("shift+super+2")}));
        // A second hotkey marks the end of the first. Repeats of the held key would come before it
        // in the list: a single repeat would give area, area, full screen instead of the two
        // expected entries.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift+super+3")}));
        QTRY_COMPARE(m_triggered.size(), 2);
        QCOMPARE(m_triggered,
                 (QList<HotkeyAction>{HotkeyAction::areaCapture, HotkeyAction::fullScreenCapture}));
    }

    void everyPressOpensTheSelectionAgain_data()
    {
        QTest::addColumn<int>("hold");
        for (int hold : holds())
            QTest::addRow("held %d ms", hold) << hold;
    }

    void everyPressOpensTheSelectionAgain()
    {
        // The overlay takes the keyboard while the key may still be down, so the key's
        // release goes to the overlay, not to the root window.
        QFETCH(int, hold);
        // Declared before the session, which is given a reference to it, so it is destroyed after
        // the session.
        X11Screens screens;
        std::unique_ptr<AreaSelectionSession> session;
        int cancelled = 0;
        // Takes the place of the handler from init. It must count the action as well, since the
        // loop waits on m_triggered.
        m_manager->setOnActionTriggered([&](HotkeyAction action) {
            m_triggered << action;
            // Each press makes a new session, and the assignment destroys the one before. The
            // callback counts an outcome of whatever kind; in this case only Escape is used to end
            // the selection.
            session = std::make_unique<AreaSelectionSession>(
                screens, [&](const AreaSelectionSession::Outcome &) { ++cancelled; });
            session->showOverlays();
        });
        m_manager->registerHotkeys(*m_settings);
        OtherClient other;
        for (int i = 1; i <= 5; ++i) {
            QVERIFY(press(QStringLiteral("shift+super+2"), hold));
            // The count must rise by exactly one per press. A release that was lost to the overlay
            // must not make the next press look like a repeat of a key still held.
            QTRY_COMPARE(m_triggered.size(), i);
            // Open once the overlay holds the keyboard: nobody else can take it.
            QTRY_VERIFY(session && !session->panels().isEmpty() &&
                        session->panels().first()->isExposed() && other.keyboardIsTaken());
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
            // Waits until the session has ended before the next press, so that press does not meet
            // the previous overlay's hold on the keyboard.
            QTRY_COMPARE(cancelled, i);
        }
        QCOMPARE(m_triggered, QList<HotkeyAction>(5, HotkeyAction::areaCapture));
    }

    void everyPressFiresWhileAnotherClientTakesTheKeyboard_data()
    {
        // The same hold times as above, as whether the release comes before or after the keyboard
        // changes hands depends on them.
        everyPressOpensTheSelectionAgain_data();
    }

    void everyPressFiresWhileAnotherClientTakesTheKeyboard()
    {
        // Another client takes the keyboard as soon as the hotkey has fired (a menu, say),
        // so the key's release goes to that client and never reaches us.
        QFETCH(int, hold);
        HelperWindows helper({{QStringLiteral("Front"), Qt::white, QRect(200, 200, 300, 200)}});
        QVERIFY(helper.start());
        OtherClient other;
        m_manager->setOnActionTriggered([&](HotkeyAction action) {
            m_triggered << action;
            // While a grabbed key is down, the server gives the whole keyboard to the client that
            // grabbed it. That hold has to be dropped and the request flushed, or the other client
            // would be told that the keyboard is already taken.
            xcb_ungrab_keyboard(xcb_support::connection(), XCB_CURRENT_TIME);
            xcb_flush(xcb_support::connection());
            QVERIFY(other.grabKeyboard());
        });
        m_manager->registerHotkeys(*m_settings);
        for (int i = 1; i <= 5; ++i) {
            QVERIFY(press(QStringLiteral("shift+super+3"), hold));
            QTRY_COMPARE(m_triggered.size(), i);
            // While the other client holds the keyboard, key grabs do not fire. It has to let go
            // before the next press can trigger the hotkey.
            other.ungrabKeyboard();
        }
        QCOMPARE(m_triggered, QList<HotkeyAction>(5, HotkeyAction::fullScreenCapture));
    }

    void aSecondRegistrationReplacesTheFirst()
    {
        m_manager->registerHotkeys(*m_settings);
        // Registering again must first give up the manager's own registrations. Otherwise the
        // combinations would be refused as already in use and show up among the failed actions.
        m_manager->registerHotkeys(*m_settings);
        QVERIFY(m_manager->failedActions().isEmpty());
        // This moves the area capture to shift+super+4, as the key press further down shows.
        m_settings->setAreaCaptureShortcut(HotkeyShortcut{21, 768});
        m_manager->registerHotkeys(*m_settings);
        QVERIFY(m_manager->failedActions().isEmpty());
        OtherClient other;
        // The former combination, key code 19, must be free for others once the shortcut has
        // changed.
        QVERIFY(other.canGrab(*X11Keymap().x11KeyCode(19), shiftSuper));
        // The old and the new combination are both pressed, yet only one action is expected: the
        // old one no longer does anything.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift+super+2"),
                         QStringLiteral("shift+super+4")}));
        QTRY_COMPARE(m_triggered, QList<HotkeyAction>{HotkeyAction::areaCapture});
    }

    void aCombinationAnotherClientHoldsIsAFailedAction()
    {
        OtherClient other;
        const quint8 key = *X11Keymap().x11KeyCode(20);
        // The other client holds only the NumLock form: the grabs made for the other lock
        // states must be released again.
        QVERIFY(other.grab(key, shiftSuper | numLock));
        StdoutCapture log;
        m_manager->registerHotkeys(*m_settings);
        QCOMPARE(m_manager->failedActions(), QSet<HotkeyAction>{HotkeyAction::fullScreenCapture});
        // One line for the action, however many of its grabs were tried. The whole output is
        // compared, so the other two shortcuts must not log anything.
        QCOMPARE(log.lines(),
                 QStringList{QStringLiteral("[Tessarine] Failed to register hotkey ⇧⌘3 for Capture "
                                            "Full Screen (OSStatus -9878)")});
        other.release(key, shiftSuper | numLock);
        // With the other client's own grab gone, the plain and the Caps Lock forms are tried. A
        // leftover from the broken-off registration would refuse them.
        QVERIFY(other.canGrab(key, shiftSuper));
        QVERIFY(other.canGrab(key, shiftSuper | XCB_MOD_MASK_LOCK));
        // One refused shortcut must not take the others with it.
        QVERIFY(m_manager->isRegistered(HotkeyAction::areaCapture));
        QVERIFY(m_manager->isRegistered(HotkeyAction::windowCapture));
    }

    void twoActionsWithOneShortcutRegisterOnce()
    {
        m_settings->setWindowCaptureShortcut(m_settings->areaCaptureShortcut());
        StdoutCapture log;
        m_manager->registerHotkeys(*m_settings);
        QCOMPARE(m_manager->failedActions().size(), 1);
        // On two booleans != means exactly one. Which of the two actions gets the shortcut is left
        // open.
        QVERIFY(m_manager->isRegistered(HotkeyAction::areaCapture) !=
                m_manager->isRegistered(HotkeyAction::windowCapture));
        QCOMPARE(log.lines().size(), 1);
    }

    void unregisteringReleasesEverythingAndKeepsTheFailures()
    {
        OtherClient other;
        const quint8 fullScreenKey = *X11Keymap().x11KeyCode(20);
        // Held by the other client so that the full screen shortcut fails and leaves an entry in
        // the failed actions.
        QVERIFY(other.grab(fullScreenKey, shiftSuper));
        {
            // Catches the expected failure message, which would otherwise end up in the test's own
            // output.
            StdoutCapture quiet;
            m_manager->registerHotkeys(*m_settings);
        }
        other.release(fullScreenKey, shiftSuper);
        m_manager->unregisterAllHotkeys();
        // The failure remains although the combination is free by now: the set records how the
        // last registration went, and unregistering does not clear it.
        QCOMPARE(m_manager->failedActions(), QSet<HotkeyAction>{HotkeyAction::fullScreenCapture});
        for (quint32 keyCode : {19u, 20u, 22u}) {
            const quint8 key = *X11Keymap().x11KeyCode(keyCode);
            for (quint16 locks : lockCombinations)
                QVERIFY(other.canGrab(key, shiftSuper | locks));
        }
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift+super+2")}));
        // Nothing is expected to happen, and a waiting macro would accept the empty list at once.
        // xdotool has already ended, so the events that have arrived are processed once before the
        // list is checked.
        QCoreApplication::processEvents();
        QVERIFY(m_triggered.isEmpty());
    }

private:
    // Members are destroyed from the last to the first, so the manager goes before the hotkeys,
    // and the settings before the paths, bookmarks and defaults they were given.
    std::unique_ptr<FakeDefaults> m_defaults;
    FakeBookmarks m_bookmarks;
    FakePaths m_paths;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<X11GlobalHotkeys> m_hotkeys;
    std::unique_ptr<HotkeyManager> m_manager;
    QList<HotkeyAction> m_triggered;
};

QTEST_MAIN(tst_X11GlobalHotkeys)
#include "tst_X11GlobalHotkeys.moc"
