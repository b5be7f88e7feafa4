#include "platform/sound/CanberraSoundPlayer.h"

#include "platform/log/Log.h"
#include "platform/x11/XcbSupport.h"

#include <alsa/asoundlib.h>
#include <canberra.h>

namespace {

// alsa-lib prints a block of errors to standard error each time a device fails to open,
// which on a machine without audio hardware is every capture. Whether sound plays is
// decided here, by the play's result, and said once in our own log.
void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) {}

} // namespace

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
    // The handler is the process's: libcanberra's ALSA back end is our only ALSA user.
    snd_lib_error_set_handler(&ignoreAlsaError);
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
    if (!m_context->handle || eventId.isEmpty() || m_cannotPlay)
        return false;
    const int status = ca_context_play(m_context->handle, 0, CA_PROP_EVENT_ID, eventId.constData(),
                                       CA_PROP_EVENT_DESCRIPTION, "Screenshot taken", nullptr);
    if (status == CA_SUCCESS)
        return true;
    // Without a device (or a sound theme) the next play fails the same way: try no more.
    m_cannotPlay = true;
    tessarineLog(QStringLiteral("No sound can play (%1); captures stay silent.")
                     .arg(QString::fromUtf8(ca_strerror(status))));
    return false;
}

void CanberraSoundPlayer::beep()
{
    xcb_connection_t *connection = xcb_support::connection();
    if (!connection)
        return;
    xcb_bell(connection, 0);
    xcb_flush(connection);
}
