#include "platform/sound/CanberraSoundPlayer.h"

#include <QGuiApplication>

#include <canberra.h>
#include <xcb/xcb.h>

struct CanberraSoundPlayer::Context
{
    ca_context *handle = nullptr;

    ~Context()
    {
        if (handle)
            ca_context_destroy(handle);
    }
};

CanberraSoundPlayer::CanberraSoundPlayer() : m_context(std::make_unique<Context>())
{
    if (ca_context_create(&m_context->handle) != CA_SUCCESS) {
        m_context->handle = nullptr;
        return;
    }
    ca_context_change_props(m_context->handle, CA_PROP_APPLICATION_NAME, "Tessarine",
                            CA_PROP_APPLICATION_ID, "tessarine", nullptr);
}

CanberraSoundPlayer::~CanberraSoundPlayer() = default;

QString CanberraSoundPlayer::eventIdForSound(const QString &soundName)
{
    if (soundName == QLatin1String("Pop"))
        return QStringLiteral("screen-capture");
    return {};
}

bool CanberraSoundPlayer::play(const QString &soundName)
{
    const QByteArray eventId = eventIdForSound(soundName).toUtf8();
    if (!m_context->handle || eventId.isEmpty())
        return false;
    return ca_context_play(m_context->handle, 0, CA_PROP_EVENT_ID, eventId.constData(),
                           CA_PROP_EVENT_DESCRIPTION, "Screenshot taken", nullptr) == CA_SUCCESS;
}

void CanberraSoundPlayer::beep()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    xcb_bell(x11->connection(), 0);
    xcb_flush(x11->connection());
}
