/*
 * Turns changes of _NET_ACTIVE_WINDOW on the X11 root window into applicationActivated signals.
 * The constructor interns the atom, asks for property events on the root window and installs the
 * object as a native event filter. From then on a matching event leads through nativeEventFilter
 * to activeWindowChanged, which reads the property again and compares the application found with
 * m_lastApplication. Without an XCB connection the constructor stops early, the filter is not
 * installed and activeWindow answers 0.
 */
#include "platform/workspace/X11ActiveWindowWatcher.h"

#include "platform/x11/XcbSupport.h"

#include "platform/workspace/X11Applications.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace xcb_support;

bool sameApplication(const ApplicationInfo &a, const ApplicationInfo &b)
{
    return a.processId == b.processId && a.bundleIdentifier == b.bundleIdentifier &&
           a.name == b.name;
}

} // namespace

X11ActiveWindowWatcher::X11ActiveWindowWatcher(QObject *parent) : QObject(parent)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    static const char name[] = "_NET_ACTIVE_WINDOW";
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr),
        &std::free);
    m_activeWindowAtom = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);

    // Qt shares this connection and has its own interest in the root window: add ours to it.
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, m_root), nullptr),
        &std::free);
    // The request below replaces this client's whole mask for the window, so PROPERTY_CHANGE on
    // its own would silence the events Qt selected.
    const uint32_t mask =
        (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    // Recorded before the filter goes in, so the first change is measured against the application
    // already in front.
    m_lastApplication = activeApplication();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ActiveWindowWatcher::~X11ActiveWindowWatcher()
{
    // The application object can be destroyed before this one; then there is nothing to unregister
    // from.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

quint32 X11ActiveWindowWatcher::activeWindow() const
{
    xcb_connection_t *c = connection();
    if (!c || m_activeWindowAtom == XCB_ATOM_NONE)
        return 0;
    Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, m_root, m_activeWindowAtom, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    // A property that is not set comes back with format 0 and no data, and ends here as "no
    // window".
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) < 4)
        return 0;
    return *static_cast<const quint32 *>(xcb_get_property_value(property.get()));
}

std::optional<ApplicationInfo> X11ActiveWindowWatcher::activeApplication() const
{
    return X11Applications::applicationOfWindow(activeWindow());
}

bool X11ActiveWindowWatcher::nativeEventFilter(const QByteArray &eventType, void *message,
                                               qintptr *)
{
    if (eventType != "xcb_generic_event_t" || m_activeWindowAtom == XCB_ATOM_NONE)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client with SendEvent; masking it off lets them
    // match too.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
    if (property->window == m_root && property->atom == m_activeWindowAtom)
        activeWindowChanged();
    // False even after a match, so Qt still processes the event.
    return false;
}

void X11ActiveWindowWatcher::activeWindowChanged()
{
    // Window managers clear the active window for a moment between two switches.
    const quint32 window = activeWindow();
    if (window == 0)
        return;
    const std::optional<ApplicationInfo> application = X11Applications::applicationOfWindow(window);
    // A switch between two windows of one application stops here without a signal.
    if (!application || (m_lastApplication && sameApplication(*m_lastApplication, *application)))
        return;
    m_lastApplication = application;
    emit applicationActivated(*application);
}
