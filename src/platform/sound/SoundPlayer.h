#pragma once

#include <QString>

// Short system sounds: the capture sound and the alert beep. Main thread.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;

    // Starts the system sound of that name ("Pop" is the capture sound) without waiting for
    // it to end; false when the sound is unknown or cannot be played.
    virtual bool play(const QString &soundName) = 0;
    // The alert beep.
    virtual void beep() = 0;
};
