// Plays the capture sound through CanberraSoundPlayer a number of times, as a program of
// its own, so that a test can run it against a sound set-up of its choosing (the audio
// configuration is read once per process) and read what it printed.
//
//   sound_player_plays COUNT
//
// Prints "played N" (how many plays succeeded) as its last line.
#include "platform/sound/CanberraSoundPlayer.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = app.arguments().value(1).toInt();
    CanberraSoundPlayer player;
    int played = 0;
    for (int i = 0; i < count; ++i)
        played += player.play(QStringLiteral("Pop")) ? 1 : 0;
    std::printf("played %d\n", played);
    return 0;
}
