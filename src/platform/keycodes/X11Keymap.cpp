/*
 * Reads the core keyboard's keymap from the X server once, in the constructor, and answers lookups
 * from that copy. Shortcut key codes go through the XKB key name in both directions: KeyCodeTable
 * relates code and name, the keymap relates name and X key code. If a setup step fails the keymap
 * stays null, and the lookups then find nothing.
 */
#include "platform/keycodes/X11Keymap.h"

#include "platform/keycodes/KeyCodeTable.h"
#include "platform/x11/XcbSupport.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace {

struct ContextDeleter
{
    void operator()(xkb_context *context) const { xkb_context_unref(context); }
};
struct KeymapDeleter
{
    void operator()(xkb_keymap *keymap) const { xkb_keymap_unref(keymap); }
};

} // namespace

// Members are destroyed in reverse order, so the keymap is released before its context.
struct X11Keymap::Keymap
{
    std::unique_ptr<xkb_context, ContextDeleter> context;
    std::unique_ptr<xkb_keymap, KeymapDeleter> keymap;
};

X11Keymap::X11Keymap() : m_keymap(std::make_unique<Keymap>())
{
    xcb_connection_t *connection = xcb_support::connection();
    if (!connection)
        return;
    // The extension has to be set up on the connection before the device and keymap queries below.
    // The null pointers are results not needed here.
    if (!xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return;
    m_keymap->context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!m_keymap->context)
        return;
    const int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    if (device < 0)
        return;
    m_keymap->keymap.reset(xkb_x11_keymap_new_from_device(m_keymap->context.get(), connection,
                                                          device, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

X11Keymap::~X11Keymap() = default;

bool X11Keymap::isValid() const
{
    return m_keymap->keymap != nullptr;
}

// Key code 19 becomes "AE02", whose X key code is then looked up; a failure at either step gives
// no value.
std::optional<quint8> X11Keymap::x11KeyCode(quint32 keyCode) const
{
    const std::optional<QByteArray> name = KeyCodeTable::xkbKeyName(keyCode);
    if (!name)
        return std::nullopt;
    return x11KeyCodeForName(*name);
}

std::optional<quint8> X11Keymap::x11KeyCodeForName(QByteArrayView xkbKeyName) const
{
    if (!m_keymap->keymap || xkbKeyName.isEmpty())
        return std::nullopt;
    // xkbcommon wants a terminated string; a view need not be one.
    const QByteArray name = xkbKeyName.toByteArray();
    const xkb_keycode_t code = xkb_keymap_key_by_name(m_keymap->keymap.get(), name.constData());
    // X key codes run from 8 to 255, while xkbcommon's can be larger. Without the check the cast
    // would wrap: 300 would become 44, another key.
    if (code == XKB_KEYCODE_INVALID || code < 8 || code > 255)
        return std::nullopt;
    return quint8(code);
}

std::optional<quint32> X11Keymap::keyCode(quint8 x11KeyCode) const
{
    if (!m_keymap->keymap)
        return std::nullopt;
    // Null for a code that has no named key in this keymap.
    const char *name = xkb_keymap_key_get_name(m_keymap->keymap.get(), x11KeyCode);
    if (!name)
        return std::nullopt;
    if (const std::optional<quint32> code = KeyCodeTable::keyCode(QByteArrayView(name)))
        return code;
    return std::nullopt;
}
