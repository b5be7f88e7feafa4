#pragma once

#include "platform/sound/SoundPlayer.h"

#include <memory>

// Plays the freedesktop sound theme's events through libcanberra ("Pop" is the event
// "screen-capture"); the beep is the X server's bell. The first play that fails (no audio
// device, no sound for the event) writes one log line, and no sound is tried after it.
class CanberraSoundPlayer final : public SoundPlayer
{
public:
    CanberraSoundPlayer();
    ~CanberraSoundPlayer() override;

    bool play(const QString &soundName) override;
    void beep() override;

    // The sound theme's event id for a system sound name, empty when there is none.
    static QString eventIdForSound(const QString &soundName);

private:
    struct Context;
    std::unique_ptr<Context> m_context;
    bool m_cannotPlay = false;
};
