/*
 * Turns hot keys into passive key grabs on the X root window, and the key events that come back
 * into handler calls. A registration grabs its combination once per lock state and is kept in a
 * hash, where the native event filter looks up the presses it receives. The keys that are down are
 * kept in a set shared by the filter, the removal of a hot key and a polling timer, which is how a
 * held key fires once. Handler and registrations are independent: removing the handler leaves the
 * grabs in place.
 */
#include "platform/hotkeys/X11GlobalHotkeys.h"

#include "platform/keycodes/X11Keymap.h"
#include "platform/x11/XcbSupport.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
// xkb.h names a member "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <vector>

namespace {

// Applied to an event's state before it is compared with a grab, since that state also carries the
// locks and the mouse buttons. Control with NumLock on Mod2 arrives as 0x14 and is compared as
// 0x04.
constexpr quint16 shortcutModifierMask =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
constexpr xcb_keysym_t numLockKeysym = 0xff7f;
constexpr quint8 badAccessError = 10;
// How often the keyboard is looked at while a hot key's key is down.
constexpr int keyPollMilliseconds = 30;

// Super is Mod4 and Alt is Mod1, where the desktops put them.
quint16 x11Modifiers(HotkeyModifiers modifiers)
{
    // The two sets of bits differ, so each flag is translated by itself: control and super are 0x2
    // | 0x8 in HotkeyModifier but 0x04 | 0x40 for X.
    quint16 mask = 0;
    if (modifiers & HotkeyModifier::super)
        mask |= XCB_MOD_MASK_4;
    if (modifiers & HotkeyModifier::shift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & HotkeyModifier::alt)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & HotkeyModifier::control)
        mask |= XCB_MOD_MASK_CONTROL;
    return mask;
}

PlatformError noConnection()
{
    return PlatformError(QStringLiteral("There is no connection to an X server"),
                         PlatformError::Kind::internal);
}

// BadAccess: another client holds the combination. Any other error of a grab (BadValue
// for a key code out of range, say) says the combination itself is wrong.
PlatformError grabError(const xcb_generic_error_t &error)
{
    if (error.error_code == badAccessError) {
        return PlatformError(QStringLiteral("Another client holds the key combination (BadAccess)"),
                             PlatformError::Kind::alreadyInUse);
    }
    return PlatformError(
        QStringLiteral("The X server refused the key grab (error %1)").arg(error.error_code),
        PlatformError::Kind::invalidArgument);
}

// xcb allocates replies and errors with malloc and leaves them to the caller, so they need free
// and not delete.
struct FreeDeleter
{
    void operator()(void *pointer) const { std::free(pointer); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

struct KeySymbolsDeleter
{
    void operator()(xcb_key_symbols_t *symbols) const { xcb_key_symbols_free(symbols); }
};

} // namespace

class X11GlobalHotkeys::Backend final : public QAbstractNativeEventFilter
{
public:
    struct Grab
    {
        // The key and modifiers are stored without lock bits; this pair identifies a hot key, both
        // for the duplicate check and for incoming events.
        xcb_keycode_t key = 0;
        quint16 modifiers = 0;
        // The lock masks used when grabbing. Ungrabbing has to name the same masks, and asking the
        // server again could give others if NumLock was moved to another modifier meanwhile.
        std::vector<quint16> lockCombinations;
        HotkeyID id;
    };

    // Without a connection this returns early and m_keymap stays null, so the public operations
    // test m_connection, or find no registration, before they touch either.
    Backend()
    {
        m_connection = xcb_support::connection();
        if (!m_connection)
            return;
        // The root of the first screen. Grabs are made on this window, and the filter accepts only
        // events reported for it.
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // With detectable auto-repeat a held key sends presses without releases between
        // them, so a press while the key is down is a repeat.
        // Their replies are not needed; unread, they would be kept until the connection ends.
        xcb_discard_reply(m_connection, xcb_xkb_use_extension(m_connection, XCB_XKB_MAJOR_VERSION,
                                                              XCB_XKB_MINOR_VERSION)
                                            .sequence);
        // The first flag argument selects which setting to change and the second gives its value,
        // so the client's other XKB flags stay as they are.
        xcb_discard_reply(m_connection, xcb_xkb_per_client_flags(
                                            m_connection, XCB_XKB_ID_USE_CORE_KBD,
                                            XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT,
                                            XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT, 0, 0, 0)
                                            .sequence);
        m_keymap = std::make_unique<X11Keymap>();
        m_keyPoll.setInterval(keyPollMilliseconds);
        QObject::connect(&m_keyPoll, &QTimer::timeout, [this] { forgetReleasedKeys(); });
    }

    ~Backend() override
    {
        // The filter goes first, so no event can reach the handler while the grabs are being
        // released.
        removeHandler();
        // A copy of the keys, because unregisterHotkey erases from m_grabs during the loop.
        const auto registrations = m_grabs.keys();
        for (Registration registration : registrations)
            unregisterHotkey(registration);
    }

    Expected<void> installHandler(Handler handler)
    {
        if (!m_connection)
            return noConnection();
        m_handler = std::move(handler);
        // A second call only replaces the handler; the filter is installed once.
        if (!m_filtering) {
            qGuiApp->installNativeEventFilter(this);
            m_filtering = true;
        }
        return {};
    }

    void removeHandler()
    {
        m_handler = nullptr;
        // qGuiApp is null when the application object has been destroyed before this one.
        if (m_filtering && qGuiApp)
            qGuiApp->removeNativeEventFilter(this);
        m_filtering = false;
    }

    Expected<Registration> registerHotkey(const KeyCombination &combination, HotkeyID id)
    {
        if (!m_connection)
            return noConnection();
        // The code is looked up once, here; an empty or unknown name ends the registration before
        // anything is sent to the server.
        const std::optional<quint8> key = m_keymap->x11KeyCodeForName(combination.keyName);
        if (!key) {
            return PlatformError(QStringLiteral("The keyboard has no key \"%1\"")
                                     .arg(QString::fromLatin1(combination.keyName)),
                                 PlatformError::Kind::invalidArgument);
        }
        Grab grab{*key, x11Modifiers(combination.modifiers), lockCombinations(), id};
        // X lets a client grab its own combination twice; a hot key is registered once.
        for (const Grab &existing : std::as_const(m_grabs)) {
            if (existing.key == grab.key && existing.modifiers == grab.modifiers)
                return PlatformError(QStringLiteral("The key combination is registered already"),
                                     PlatformError::Kind::alreadyInUse);
        }
        // All grabs are sent before the first answer is awaited, which saves a round trip for
        // each. Control+Alt is 0x0c; with NumLock on Mod2 the grabs are 0x0c, 0x0e, 0x1c and 0x1e.
        std::vector<xcb_void_cookie_t> cookies;
        for (quint16 locks : grab.lockCombinations) {
            cookies.push_back(xcb_grab_key_checked(m_connection, 0, m_root, grab.modifiers | locks,
                                                   grab.key, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC));
        }
        std::vector<quint16> granted;
        std::optional<PlatformError> failure;
        // cookies[i] belongs to lockCombinations[i]. The loop goes on after a failure, so that
        // every grab's outcome is known, and the first error is the one reported.
        for (std::size_t i = 0; i < cookies.size(); ++i) {
            const Reply<xcb_generic_error_t> error(xcb_request_check(m_connection, cookies[i]));
            if (!error)
                granted.push_back(grab.lockCombinations[i]);
            else if (!failure)
                failure = grabError(*error);
        }
        if (failure) {
            // A hot key is held with all its lock states or not at all. Only the granted ones are
            // taken back.
            ungrab(grab.key, grab.modifiers, granted);
            return *failure;
        }
        // Numbers count up from 1 and are not given out again after a hot key is removed, so an
        // old number doesn't come to mean a new hot key.
        const Registration registration = ++m_lastRegistration;
        m_grabs.insert(registration, grab);
        return registration;
    }

    void unregisterHotkey(Registration registration)
    {
        // An unknown number, or one already removed, is ignored.
        const auto found = m_grabs.constFind(registration);
        if (found == m_grabs.constEnd())
            return;
        // This reads from the entry, so it has to come before the erase.
        ungrab(found->key, found->modifiers, found->lockCombinations);
        // The key may still be down, for instance when its own handler removes the hot key;
        // forgetting it lets the poll stop.
        m_pressedKeys.remove(found->key);
        m_grabs.erase(found);
        if (m_pressedKeys.isEmpty())
            m_keyPoll.stop();
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        // Qt passes native events of other platforms under other names, and the cast below holds
        // only for this one.
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks events sent by another client with SendEvent; without it the type
        // compares equal either way.
        const quint8 type = event->response_type & 0x7f;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        // Key releases have the same layout as key presses in xcb, so one cast serves both.
        const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
        // The release of a hot key's key reaches whichever window holds the keyboard by
        // then: a window of ours that grabbed it (the selection overlay takes the keyboard
        // while the key is still down) sends it here too.
        if (type == XCB_KEY_RELEASE) {
            // The key is forgotten whatever window or modifiers the release reports. The timer
            // isn't stopped here; its next tick finds the set empty and stops it.
            const bool wasDown = m_pressedKeys.remove(key->detail);
            // Only a release that belongs to a grab is kept from Qt. If Control is let go before
            // the key, the state no longer matches and the release is passed on.
            return wasDown && key->event == m_root &&
                   grabFor(key->detail, key->state & shortcutModifierMask);
        }
        if (key->event != m_root)
            return false;
        const Grab *grab = grabFor(key->detail, key->state & shortcutModifierMask);
        if (!grab)
            return false;
        if (m_pressedKeys.contains(key->detail))
            return true; // auto-repeat
        // Marked before the handler is called, so a repeat that arrives while the handler runs an
        // event loop doesn't fire again.
        m_pressedKeys.insert(key->detail);
        // A release that went to another client never comes here: the keyboard itself says
        // when the key is up.
        m_keyPoll.start();
        // The handler's result decides whether the press is consumed; with no handler it goes on
        // to Qt.
        return m_handler && m_handler(grab->id);
    }

private:
    // Drops the keys that are no longer down from the pressed ones.
    void forgetReleasedKeys()
    {
        // This waits for the server's answer, a round trip at each tick, which is why the timer
        // runs only while a key is thought to be down.
        const Reply<xcb_query_keymap_reply_t> keymap(
            xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr));
        // Without a reply nothing is known about the keys, so the set stays as it is and the next
        // tick asks again.
        if (keymap) {
            for (auto it = m_pressedKeys.begin(); it != m_pressedKeys.end();) {
                const xcb_keycode_t key = *it;
                // The reply holds one bit per key code, lowest first: key 38 is bit 6 of byte 4.
                if (keymap->keys[key / 8] & (1u << (key % 8)))
                    ++it;
                else
                    it = m_pressedKeys.erase(it);
            }
        }
        if (m_pressedKeys.isEmpty())
            m_keyPoll.stop();
    }

    // Expects modifiers without lock bits. At most one entry can match, since registerHotkey
    // refuses duplicates. The pointer leads into m_grabs and holds only until that changes.
    const Grab *grabFor(xcb_keycode_t key, quint16 modifiers) const
    {
        for (const Grab &grab : m_grabs) {
            if (grab.key == key && grab.modifiers == modifiers)
                return &grab;
        }
        return nullptr;
    }

    // No lock, NumLock, CapsLock, both; NumLock's modifier is read from the server.
    std::vector<quint16> lockCombinations() const
    {
        const quint16 numLock = numLockMask();
        std::vector<quint16> combinations{0, XCB_MOD_MASK_LOCK};
        // When NumLock has no modifier, or shares the one of CapsLock, the further masks would
        // only repeat the first two.
        if (numLock != 0 && numLock != XCB_MOD_MASK_LOCK) {
            combinations.push_back(numLock);
            combinations.push_back(quint16(numLock | XCB_MOD_MASK_LOCK));
        }
        return combinations;
    }

    // Finds the modifier whose keys include a NumLock key. Zero means there is none or the server
    // could not be asked; the hot key is then grabbed without and with CapsLock only.
    quint16 numLockMask() const
    {
        const std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter> symbols(
            xcb_key_symbols_alloc(m_connection));
        if (!symbols)
            return 0;
        // A list, as several keys may carry the symbol; XCB_NO_SYMBOL ends it.
        const Reply<xcb_keycode_t> numLockKeys(
            xcb_key_symbols_get_keycode(symbols.get(), numLockKeysym));
        if (!numLockKeys)
            return 0;
        const Reply<xcb_get_modifier_mapping_reply_t> mapping(xcb_get_modifier_mapping_reply(
            m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
        if (!mapping)
            return 0;
        // Eight rows of perModifier key codes, in the order Shift, Lock, Control, Mod1 to Mod5.
        // With four per row, Mod2 is row 4, entries 16 to 19, and a match there returns 1 << 4 =
        // 0x10. Unused entries are 0 and are skipped.
        const xcb_keycode_t *keys = xcb_get_modifier_mapping_keycodes(mapping.get());
        const int perModifier = mapping->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t key = keys[modifier * perModifier + i];
                for (const xcb_keycode_t *numLock = numLockKeys.get();
                     key != 0 && *numLock != XCB_NO_SYMBOL; ++numLock) {
                    if (*numLock == key)
                        return quint16(1u << modifier);
                }
            }
        }
        return 0;
    }

    void ungrab(xcb_keycode_t key, quint16 modifiers, const std::vector<quint16> &lockCombinations)
    {
        for (quint16 locks : lockCombinations)
            xcb_ungrab_key(m_connection, key, m_root, modifiers | locks);
        // xcb buffers requests; without the flush the combination could stay grabbed until
        // something else is sent.
        xcb_flush(m_connection);
    }

    // Borrowed from xcb_support and not closed here.
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    std::unique_ptr<X11Keymap> m_keymap;
    Handler m_handler;
    bool m_filtering = false;
    QHash<Registration, Grab> m_grabs;
    // Key codes whose press matched a hot key and whose release has not been noticed yet.
    QSet<xcb_keycode_t> m_pressedKeys;
    QTimer m_keyPoll;
    Registration m_lastRegistration = 0;
};

X11GlobalHotkeys::X11GlobalHotkeys() : m_backend(std::make_unique<Backend>()) {}

X11GlobalHotkeys::~X11GlobalHotkeys() = default;

Expected<void> X11GlobalHotkeys::installHandler(Handler handler)
{
    return m_backend->installHandler(std::move(handler));
}

void X11GlobalHotkeys::removeHandler()
{
    m_backend->removeHandler();
}

Expected<GlobalHotkeys::Registration>
X11GlobalHotkeys::registerHotkey(const KeyCombination &combination, HotkeyID id)
{
    return m_backend->registerHotkey(combination, id);
}

void X11GlobalHotkeys::unregisterHotkey(Registration registration)
{
    m_backend->unregisterHotkey(registration);
}
