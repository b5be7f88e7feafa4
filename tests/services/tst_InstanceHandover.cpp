// The marker that makes a relaunched instance wait for the old one, and the wait itself.
#include "services/InstanceHandover.h"

#include <QProcess>
#include <QTest>

using namespace std::chrono_literals;

// Checks both ends of a relaunch: the old instance adds a marker with its process id to the new
// one's arguments, and the new one reads that id and waits for the process to end. The argument
// cases are pure list handling, while the waiting cases use a real child process and an id that no
// process has.
class tst_InstanceHandover : public QObject
{
    Q_OBJECT

private slots:
    void theNewInstanceGetsTheArgumentsAndOneMarker()
    {
        // The program path is dropped, the old marker for 77 is removed wherever it stands, and
        // the new marker goes last, with the other arguments kept in order.
        const QStringList current{QStringLiteral("/usr/bin/tessarine"), QStringLiteral("--verbose"),
                                  QStringLiteral("--wait-for-process=77"),
                                  QStringLiteral("file.png")};
        QCOMPARE(InstanceHandover::argumentsForNewInstance(current, 1234),
                 (QStringList{QStringLiteral("--verbose"), QStringLiteral("file.png"),
                              QStringLiteral("--wait-for-process=1234")}));
    }

    void readsTheMarker_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<qint64>("expected"); // 0: none
        QTest::addRow("no marker") << QStringList{QStringLiteral("tessarine")} << qint64(0);
        QTest::addRow("a marker") << QStringList{QStringLiteral("tessarine"),
                                                 QStringLiteral("--wait-for-process=42")}
                                  << qint64(42);
        QTest::addRow("not a number")
            << QStringList{QStringLiteral("--wait-for-process=4x")} << qint64(0);
        QTest::addRow("no number")
            << QStringList{QStringLiteral("--wait-for-process=")} << qint64(0);
        QTest::addRow("negative") << QStringList{QStringLiteral("--wait-for-process=-1")}
                                  << qint64(0);
    }

    void readsTheMarker()
    {
        QFETCH(QStringList, arguments);
        QFETCH(qint64, expected);
        const std::optional<qint64> found = InstanceHandover::processToWaitFor(arguments);
        // No marker and 0 compare alike here, so 0 in a row means that nothing usable was found.
        QCOMPARE(found.value_or(0), expected);
    }

    void waitsUntilTheProcessEnds()
    {
        QProcess sleeper;
        sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(sleeper.waitForStarted());
        // The child sleeps for 30 seconds, so a wait of 50 ms must run out and report false.
        QVERIFY(!InstanceHandover::waitForProcessToEnd(sleeper.processId(), 50ms));
        // Copied before the kill, since QProcess gives 0 as the id once it knows that the process
        // has ended.
        const qint64 processId = sleeper.processId();
        sleeper.kill();
        QVERIFY(InstanceHandover::waitForProcessToEnd(processId, 5s));
        sleeper.waitForFinished();
    }

    void aProcessThatDoesNotExistHasEnded()
    {
        // This is about 1.07 billion, far above the highest process id Linux hands out (4194304).
        QVERIFY(InstanceHandover::waitForProcessToEnd(0x3ffffff0, 10ms));
    }
};

QTEST_GUILESS_MAIN(tst_InstanceHandover)
#include "tst_InstanceHandover.moc"
