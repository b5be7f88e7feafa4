// The permission flag, its poll, the settings page and the relaunch, with a fake access.
#include "services/PermissionManager.h"

#include "fakes/FakeScreenCaptureAccess.h"
#include "fakes/FakeWorkspace.h"
#include "platform/tasks/Task.h"
#include "services/InstanceHandover.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// A poll of its own that ends 1.5 s after it starts: a poll started before it on the same
// interval has had its first check by then.
struct ControlPoll
{
    ControlPoll() : manager(access, workspace)
    {
        // The access is granted from the start, so the first check already ends the poll and calls
        // back.
        manager.startPolling([this] { ++calls; });
    }

    // Declared before manager, which is given both fakes by reference: members are built in this
    // order and destroyed in reverse. Having its own fakes keeps the control's checks out of the
    // counts of the poll under test.
    FakeScreenCaptureAccess access{true};
    FakeWorkspace workspace;
    PermissionManager manager;
    int calls = 0;
};

} // namespace

// Each test builds its own manager on fakes that count checks and record what was opened. The
// polls run on real time, so a test showing that something does not happen runs a ControlPoll to
// its end first: by then the poll under test would have acted.
class tst_PermissionManager : public QObject
{
    Q_OBJECT

private slots:
    void theFlagStartsAsThePreflight_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::addRow("granted") << true;
        QTest::addRow("denied") << false;
    }

    void theFlagStartsAsThePreflight()
    {
        QFETCH(bool, granted);
        FakeScreenCaptureAccess access(granted);
        FakeWorkspace workspace;
        PermissionManager manager(access, workspace);
        QCOMPARE(manager.isScreenRecordingGranted(), granted);
        // Building the manager and reading the flag take one check together, so the getter returns
        // a stored answer.
        QCOMPARE(access.preflightCount, 1);
        QCOMPARE(manager.pollingTask(), nullptr);
    }

    void requestAccessStoresTheAnswer_data()
    {
        QTest::addColumn<bool>("grantOnRequest");
        QTest::addRow("the user already refused") << false;
        QTest::addRow("the user grants it") << true;
    }

    void requestAccessStoresTheAnswer()
    {
        QFETCH(bool, grantOnRequest);
        FakeScreenCaptureAccess access(false);
        access.setGrantOnRequest(grantOnRequest);
        FakeWorkspace workspace;
        PermissionManager manager(access, workspace);
        QSignalSpy changed(&manager, &PermissionManager::screenRecordingGrantedChanged);
        QCOMPARE(manager.requestAccess(), grantOnRequest);
        QCOMPARE(manager.isScreenRecordingGranted(), grantOnRequest);
        // The signal tells of a change, so a refusal that leaves the flag at false sends none.
        QCOMPARE(changed.size(), grantOnRequest ? 1 : 0);
    }

    void thePollCallsBackOnceSoonAfterTheGrant()
    {
        FakeScreenCaptureAccess access(false);
        FakeWorkspace workspace;
        PermissionManager manager(access, workspace);
        QSignalSpy taskChanged(&manager, &PermissionManager::pollingTaskChanged);
        int calls = 0;
        manager.startPolling([&] { ++calls; });
        QCOMPARE(taskChanged.size(), 1);
        QVERIFY(manager.pollingTask() != nullptr);
        // Leaves out the checks made before this point, so that the difference counts the poll's
        // own.
        const int checksAtStart = access.preflightCount;

        QElapsedTimer sinceGrant;
        // Two seconds falls between the checks at 1.5 s and 3 s: the first has to find access
        // denied, and the second notices the grant about a second after it was given.
        QTimer::singleShot(2s, this, [&] {
            access.setGranted(true);
            sinceGrant.start();
        });
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 5000);
        // The timer is valid only once the grant has been given, so this rules out a call that
        // came too early.
        QVERIFY(sinceGrant.isValid());
        // One interval of 1.5 s is the longest a grant can go unnoticed; the other 200 ms allow
        // for late timers.
        QVERIFY2(sinceGrant.elapsed() <= 1700, qPrintable(QString::number(sinceGrant.elapsed())));
        QVERIFY(manager.isScreenRecordingGranted());
        // Checks at 1.5 s (denied) and 3 s (granted), none at the start.
        QCOMPARE(access.preflightCount - checksAtStart, 2);

        // The poll has ended: a control poll started now finds no further check or call.
        ControlPoll control;
        QTRY_COMPARE_WITH_TIMEOUT(control.calls, 1, 5000);
        QCOMPARE(calls, 1);
        QCOMPARE(access.preflightCount - checksAtStart, 2);
        // A poll that ended by itself leaves its task in place, whereas after stopPolling()
        // pollingTask() is null.
        QVERIFY(manager.pollingTask() != nullptr);
    }

    void startingAgainCancelsTheFirstPoll()
    {
        FakeScreenCaptureAccess access(true);
        FakeWorkspace workspace;
        PermissionManager manager(access, workspace);
        int firstCalls = 0;
        int secondCalls = 0;
        manager.startPolling([&] { ++firstCalls; });
        // The second start may delete the first task. The guarded pointer then turns null, and the
        // check below accepts that as well as a cancelled task.
        QPointer<Task> first = manager.pollingTask();
        manager.startPolling([&] { ++secondCalls; });
        QVERIFY(manager.pollingTask() != first);
        QVERIFY(!first || first->isCancelled());
        QTRY_COMPARE_WITH_TIMEOUT(secondCalls, 1, 5000);
        // The first poll began earlier on the same interval, so it would have called back by now.
        QCOMPARE(firstCalls, 0);
    }

    // What the views call: the poll's grant as a signal, stopping it, and a refresh.
    void theViewsPollStopsAndRefreshes()
    {
        FakeScreenCaptureAccess access(false);
        FakeWorkspace workspace;
        PermissionManager manager(access, workspace);
        QSignalSpy granted(&manager, &PermissionManager::pollGranted);
        QSignalSpy flag(&manager, &PermissionManager::screenRecordingGrantedChanged);
        manager.startPollingForGrant();
        manager.stopPolling();
        QCOMPARE(manager.pollingTask(), nullptr);
        access.setGranted(true);
        ControlPoll control;
        QTRY_COMPARE_WITH_TIMEOUT(control.calls, 1, 5000);
        QCOMPARE(granted.size(), 0);

        // The access was granted while no poll was running, so the flag is still false until this
        // refresh. The second refresh finds nothing new, hence a single signal.
        manager.refreshPermissionState();
        QVERIFY(manager.isScreenRecordingGranted());
        manager.refreshPermissionState();
        QCOMPARE(flag.size(), 1);
        // The flag is already true here, so pollGranted has to come from the poll's own check and
        // not from a change of the flag.
        manager.startPollingForGrant();
        QVERIFY(granted.wait(5000));
    }

    void aPollCancelledBeforeItsFirstCheckChecksNothing()
    {
        FakeScreenCaptureAccess access(true);
        FakeWorkspace workspace;
        PermissionManager manager(access, workspace);
        int calls = 0;
        manager.startPolling([&] { ++calls; });
        manager.pollingTask()->cancel();
        manager.setPollingTask(nullptr);
        // Read after the cancel, so that any later check by the cancelled poll would show as a
        // difference.
        const int checks = access.preflightCount;
        ControlPoll control;
        QTRY_COMPARE_WITH_TIMEOUT(control.calls, 1, 5000);
        QCOMPARE(calls, 0);
        QCOMPARE(access.preflightCount, checks);
    }

    void aPollEndsWithItsManager()
    {
        FakeScreenCaptureAccess access(true);
        FakeWorkspace workspace;
        int calls = 0;
        {
            // Only the manager ends with this block. The fakes and the counter live on, so a poll
            // that outlasted its manager would still be seen to call back.
            PermissionManager manager(access, workspace);
            manager.startPolling([&] { ++calls; });
        }
        ControlPoll control;
        QTRY_COMPARE_WITH_TIMEOUT(control.calls, 1, 5000);
        QCOMPARE(calls, 0);
    }

    void opensTheScreenRecordingSettingsPage()
    {
        FakeScreenCaptureAccess access;
        FakeWorkspace workspace;
        PermissionManager manager(access, workspace);
        manager.openScreenRecordingSettings();
        QCOMPARE(
            workspace.openedSettingsAddresses,
            QStringList{QStringLiteral(
                "x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture")});
    }

    void relaunchingQuitsOnlyOnceTheNewInstanceStarted_data()
    {
        QTest::addColumn<bool>("starts");
        QTest::addRow("the new instance starts") << true;
        QTest::addRow("starting it fails") << false;
    }

    void relaunchingQuitsOnlyOnceTheNewInstanceStarted()
    {
        QFETCH(bool, starts);
        FakeScreenCaptureAccess access;
        FakeWorkspace workspace;
        PermissionManager manager(access, workspace);
        QString startedProgram;
        QStringList startedArguments;
        int quits = 0;
        // The first handler takes the place of starting a process: no value means that it started,
        // a text says why it did not. The second takes the place of quitting, which would
        // otherwise end the test run.
        manager.setRelaunchHandlers(
            [&](const QString &program, const QStringList &arguments) -> std::optional<QString> {
                startedProgram = program;
                startedArguments = arguments;
                if (starts)
                    return std::nullopt;
                return QStringLiteral("No such file or directory");
            },
            [&] { ++quits; });

        QCOMPARE(manager.relaunchApplication(), starts);
        QCOMPARE(startedProgram, QCoreApplication::applicationFilePath());
        // The new instance learns from its arguments which process to wait for, and that has to be
        // this one.
        QCOMPARE(InstanceHandover::processToWaitFor(startedArguments),
                 std::optional<qint64>(QCoreApplication::applicationPid()));
        // The quit comes from the event loop, after the caller has returned.
        QCOMPARE(quits, 0);
        if (starts) {
            QTRY_COMPARE(quits, 1);
        } else {
            // Runs whatever is queued, so that a quit posted despite the failure would be counted.
            QCoreApplication::processEvents();
            QCOMPARE(quits, 0);
        }
    }
};

QTEST_GUILESS_MAIN(tst_PermissionManager)
#include "tst_PermissionManager.moc"
