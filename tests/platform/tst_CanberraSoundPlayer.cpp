// The capture sound goes through libcanberra (the test home routes ALSA to its null device,
// so it plays without audio hardware); unknown names play nothing.
#include "platform/sound/CanberraSoundPlayer.h"

#include <QTest>

class tst_CanberraSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void soundNamesMapToThemeEvents_data()
    {
        QTest::addColumn<QString>("soundName");
        QTest::addColumn<QString>("eventId");
        QTest::addRow("the capture sound") << "Pop"
                                           << "screen-capture";
        QTest::addRow("names are exact") << "pop"
                                         << "";
        QTest::addRow("an unknown sound") << "Glass"
                                          << "";
    }

    void soundNamesMapToThemeEvents()
    {
        QFETCH(QString, soundName);
        QFETCH(QString, eventId);
        QCOMPARE(CanberraSoundPlayer::eventIdForSound(soundName), eventId);
    }

    void theCaptureSoundPlays()
    {
        CanberraSoundPlayer player;
        QVERIFY(player.play(QStringLiteral("Pop")));
        QVERIFY(!player.play(QStringLiteral("Glass")));
    }

    void beepingWithoutAnXServerDoesNothing()
    {
        CanberraSoundPlayer player;
        player.beep();
    }
};

QTEST_MAIN(tst_CanberraSoundPlayer)
#include "tst_CanberraSoundPlayer.moc"
