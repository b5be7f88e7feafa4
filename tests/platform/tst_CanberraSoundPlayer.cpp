// The capture sound goes through libcanberra (the test home routes ALSA to its null device,
// so it plays without audio hardware); unknown names play nothing; on a machine where no
// sound can play, capture after capture, nothing but one log line is printed.
#include "platform/sound/CanberraSoundPlayer.h"

#include <QProcess>
#include <QTemporaryDir>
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

    void withoutAnAudioDeviceItFailsQuietly()
    {
        // A home whose default sound card is one that does not exist (the last index ALSA
        // knows): every attempt to open it fails as on a machine without audio hardware,
        // with the same block of ALSA errors.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QFile asoundrc(home.filePath(QStringLiteral(".asoundrc")));
        QVERIFY(asoundrc.open(QIODevice::WriteOnly));
        asoundrc.write("defaults.pcm.card 31\ndefaults.ctl.card 31\n");
        asoundrc.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        QProcess plays;
        plays.setProcessEnvironment(environment);
        plays.start(QStringLiteral(TESSARINE_TEST_HELPERS_DIR "/sound_player_plays"),
                    {QStringLiteral("5")});
        QVERIFY(plays.waitForFinished(20000));
        QCOMPARE(plays.exitCode(), 0);
        const QByteArray errors = plays.readAllStandardError();
        QVERIFY2(errors.isEmpty(), errors.constData());
        const QStringList lines =
            QString::fromUtf8(plays.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.first().startsWith(QLatin1String("[Tessarine] ")),
                 qPrintable(lines.first()));
        QCOMPARE(lines.last(), QStringLiteral("played 0"));
    }

    void beepingWithoutAnXServerDoesNothing()
    {
        CanberraSoundPlayer player;
        player.beep();
    }
};

QTEST_MAIN(tst_CanberraSoundPlayer)
#include "tst_CanberraSoundPlayer.moc"
