#pragma once

#include "platform/sound/SoundPlayer.h"

#include <QStringList>

// Records the sounds it was asked to play.
class FakeSoundPlayer final : public SoundPlayer
{
public:
    bool play(const QString &soundName) override
    {
        played << soundName;
        return true;
    }
    void beep() override { ++beeps; }

    QStringList played;
    int beeps = 0;
};
