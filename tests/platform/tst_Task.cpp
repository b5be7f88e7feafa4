// Main-thread tasks: steps run in order, cancelling drops what has not run, and the boot
// clock fires like the ordinary one.
#include "platform/tasks/Task.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class tst_Task : public QObject
{
    Q_OBJECT

private slots:
    // Both clocks run through the same case, so they have to agree on order and on delay.
    void stepsRunAfterTheirDelay_data()
    {
        QTest::addColumn<Task::Clock>("clock");
        QTest::addRow("monotonic clock") << Task::Clock::monotonic;
        QTest::addRow("boot clock") << Task::Clock::boot;
    }

    void stepsRunAfterTheirDelay()
    {
        QFETCH(Task::Clock, clock);
        Task task;
        QStringList ran;
        QElapsedTimer elapsed;
        elapsed.start();
        // The longer delay is asked for first. The steps must therefore run by the time they are
        // due, not in the order of the calls.
        task.sleep(
            60ms, [&] { ran << QStringLiteral("late"); }, clock);
        task.sleep(
            10ms, [&] { ran << QStringLiteral("early"); }, clock);
        QTRY_COMPARE(ran.size(), 2);
        QCOMPARE(ran, (QStringList{QStringLiteral("early"), QStringLiteral("late")}));
        // The later step is due after 60 ms; 5 ms are allowed for a timer that fires slightly
        // early.
        QVERIFY(elapsed.elapsed() >= 55);
    }

    void cancellingDropsPendingSteps()
    {
        Task task;
        QSignalSpy cancelled(&task, &Task::cancelled);
        int runs = 0;
        task.sleep(20ms, [&] { ++runs; });
        task.sleep(
            20ms, [&] { ++runs; }, Task::Clock::boot);
        // The second call must do nothing: the signal is counted once.
        task.cancel();
        task.cancel();
        QCOMPARE(cancelled.size(), 1);
        // Waits well past the 20 ms of both steps, so a timer that survived would have raised the
        // count.
        QTest::qWait(80);
        QCOMPARE(runs, 0);
        // Cancelling is final: a step added afterwards is dropped as well.
        task.sleep(0ms, [&] { ++runs; });
        QTest::qWait(20);
        QCOMPARE(runs, 0);
    }

    void aStepMayCancelItsOwnTask()
    {
        Task task;
        int runs = 0;
        // The task is cancelled from inside the closure it is running, and the closure goes on to
        // use its captures. The step it then adds must not run, so the count stays at 1.
        task.sleep(0ms, [&] {
            ++runs;
            task.cancel();
            task.sleep(0ms, [&] { ++runs; });
        });
        QTRY_VERIFY(task.isCancelled());
        QTest::qWait(20);
        QCOMPARE(runs, 1);
    }

    void destroyingTheTaskDropsItsSteps()
    {
        // Declared outside the block because the steps hold a reference to it and it is read after
        // the task is gone.
        int runs = 0;
        {
            Task task;
            task.sleep(10ms, [&] { ++runs; });
            task.sleep(
                10ms, [&] { ++runs; }, Task::Clock::boot);
        }
        QTest::qWait(50);
        QCOMPARE(runs, 0);
    }
};

QTEST_GUILESS_MAIN(tst_Task)
#include "tst_Task.moc"
