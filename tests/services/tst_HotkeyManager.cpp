// The hotkey manager's bookkeeping and its handler, over hot keys in memory.
#include "services/HotkeyManager.h"

#include "fakes/FakeBookmarks.h"
#include "fakes/FakeDefaults.h"
#include "fakes/FakeGlobalHotkeys.h"
#include "fakes/FakePaths.h"
#include "fakes/StdoutCapture.h"
#include "model/AppSettings.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

Q_DECLARE_METATYPE(std::optional<HotkeyID>)
Q_DECLARE_METATYPE(std::optional<HotkeyAction>)
Q_DECLARE_METATYPE(PlatformError::Kind)

class tst_HotkeyManager : public QObject
{
    Q_OBJECT

private slots:
    void actionsHaveTheirRawValuesAndTitles()
    {
        // These numbers double as the hot key ids given to the platform, so changing one changes
        // which action a press maps to.
        QCOMPARE(toRawValue(HotkeyAction::areaCapture), 1u);
        QCOMPARE(toRawValue(HotkeyAction::fullScreenCapture), 2u);
        QCOMPARE(toRawValue(HotkeyAction::windowCapture), 3u);
        // 0 and 4 lie just outside the valid range of 1 to 3 and must give no action rather than a
        // wrong one.
        QCOMPARE(hotkeyActionFromRawValue(0), std::nullopt);
        QCOMPARE(hotkeyActionFromRawValue(4), std::nullopt);
        QCOMPARE(hotkeyActionFromRawValue(2), std::optional(HotkeyAction::fullScreenCapture));
        QCOMPARE(title(HotkeyAction::windowCapture), QStringLiteral("Capture Window"));
        QCOMPARE(sortedByRawValue({HotkeyAction::windowCapture, HotkeyAction::areaCapture}),
                 (QList<HotkeyAction>{HotkeyAction::areaCapture, HotkeyAction::windowCapture}));
    }

    void registersTheThreeShortcutsWithTheirIds()
    {
        FakeGlobalHotkeys hotkeys;
        HotkeyManager manager(hotkeys);
        manager.registerHotkeys(settings());
        QCOMPARE(hotkeys.registered.size(), 3);
        // Keyed by id, so the comparison below holds whatever order the shortcuts were registered
        // in.
        QMap<quint32, QByteArray> keyById;
        for (const FakeGlobalHotkeys::Registered &registered : std::as_const(hotkeys.registered)) {
            QCOMPARE(registered.id.signature, 0x5453524eu); // "TSRN"
            QCOMPARE(registered.combination.modifiers,
                     HotkeyModifier::shift | HotkeyModifier::super);
            keyById.insert(registered.id.id, registered.combination.keyName);
        }
        // The keys of the digits 2, 3 and 6.
        QCOMPARE(keyById, (QMap<quint32, QByteArray>{{1, "AE02"}, {2, "AE03"}, {3, "AE06"}}));
        QVERIFY(manager.failedActions().isEmpty());
    }

    void aSecondRegistrationReplacesTheFirst()
    {
        FakeGlobalHotkeys hotkeys;
        HotkeyManager manager(hotkeys);
        // Taken once and kept: another call to settings() would destroy this store and bring back
        // the default shortcuts.
        AppSettings &store = settings();
        manager.registerHotkeys(store);
        // Attached after the first registration, so it counts only what later calls change.
        QSignalSpy mapChanged(&manager, &HotkeyManager::lastRegisteredMapChanged);
        manager.registerHotkeys(store);
        // Still three and not six, since a registration first drops the earlier hot keys. The map
        // has equal contents, so no change is signalled.
        QCOMPARE(hotkeys.registered.size(), 3);
        QCOMPARE(mapChanged.size(), 0);
        // Only the window shortcut differs now, which is enough for exactly one map change.
        store.setWindowCaptureShortcut(HotkeyShortcut{23, 768});
        manager.registerHotkeys(store);
        QCOMPARE(hotkeys.registered.size(), 3);
        QCOMPARE(mapChanged.size(), 1);
        QCOMPARE(manager.lastRegisteredMap().value(HotkeyAction::windowCapture),
                 (HotkeyShortcut{23, 768}));
    }

    void aRefusedShortcutIsAFailedActionWithALogLine()
    {
        FakeGlobalHotkeys hotkeys;
        // 20 is the key code of the digit 3, which the full screen shortcut uses; the other two
        // still register.
        hotkeys.refusedKeyCodes = {20};
        HotkeyManager manager(hotkeys);
        QSignalSpy failedChanged(&manager, &HotkeyManager::failedActionsChanged);
        StdoutCapture log;
        manager.registerHotkeys(settings());
        QCOMPARE(manager.failedActions(), QSet<HotkeyAction>{HotkeyAction::fullScreenCapture});
        // At least one signal is required, not exactly one, so the manager may also announce an
        // intermediate state.
        QVERIFY(failedChanged.size() >= 1);
        QCOMPARE(log.lines(),
                 QStringList{QStringLiteral("[Tessarine] Failed to register hotkey ⇧⌘3 for Capture "
                                            "Full Screen (OSStatus -9878)")});
        QVERIFY(manager.isRegistered(HotkeyAction::areaCapture));
        QVERIFY(manager.isRegistered(HotkeyAction::windowCapture));

        manager.unregisterAllHotkeys();
        QVERIFY(hotkeys.registered.isEmpty());
        // Unregistering empties the platform's list but keeps the record of what failed, so a
        // failure can still be shown afterwards.
        QCOMPARE(manager.failedActions(), QSet<HotkeyAction>{HotkeyAction::fullScreenCapture});
    }

    void aFailureIsLoggedWithTheStatusOfItsKind_data()
    {
        QTest::addColumn<PlatformError::Kind>("kind");
        QTest::addColumn<int>("status");
        // Each error kind maps to one status number. The kinds internal and other share -9868, so
        // the number alone does not tell them apart.
        QTest::addRow("held already") << PlatformError::Kind::alreadyInUse << -9878;
        QTest::addRow("no such key") << PlatformError::Kind::invalidArgument << -9879;
        QTest::addRow("no service") << PlatformError::Kind::internal << -9868;
        QTest::addRow("of no kind") << PlatformError::Kind::other << -9868;
    }

    void aFailureIsLoggedWithTheStatusOfItsKind()
    {
        QFETCH(PlatformError::Kind, kind);
        QFETCH(int, status);
        // The mapping is checked directly first, then once more through the log line of a real
        // refusal.
        QCOMPARE(HotkeyStatus::fromError(PlatformError(QStringLiteral("failed"), kind)), status);

        FakeGlobalHotkeys hotkeys;
        // 22 is the key code of the digit 6, so only the window shortcut is refused, with the
        // error set on the next line.
        hotkeys.refusedKeyCodes = {22};
        hotkeys.refusal = PlatformError(QStringLiteral("refused"), kind);
        HotkeyManager manager(hotkeys);
        StdoutCapture log;
        manager.registerHotkeys(settings());
        QCOMPARE(manager.failedActions(), QSet<HotkeyAction>{HotkeyAction::windowCapture});
        QCOMPARE(log.lines(), QStringList{QStringLiteral("[Tessarine] Failed to register hotkey "
                                                         "⇧⌘6 for Capture Window (OSStatus %1)")
                                              .arg(status)});
    }

    void aHandlerThatCannotBeInstalledIsLogged_data()
    {
        // Qt Test looks for rows under the test's own name. Calling the other data slot fills this
        // test's table with the same columns and rows, so both tests share one list of statuses.
        aFailureIsLoggedWithTheStatusOfItsKind_data();
    }

    void aHandlerThatCannotBeInstalledIsLogged()
    {
        QFETCH(PlatformError::Kind, kind);
        QFETCH(int, status);
        FakeGlobalHotkeys hotkeys;
        hotkeys.installFailure = PlatformError(QStringLiteral("no handler"), kind);
        // The capture has to begin before the manager exists, because the constructor installs the
        // handler and logs the failure.
        StdoutCapture log;
        HotkeyManager manager(hotkeys);
        QCOMPARE(
            log.lines(),
            QStringList{
                QStringLiteral("[Tessarine] Failed to install Carbon hotkey handler (OSStatus %1)")
                    .arg(status)});
        QVERIFY(!hotkeys.hasHandler());
    }

    void aShortcutWithoutAKeyHereIsInvalid()
    {
        FakeGlobalHotkeys hotkeys;
        HotkeyManager manager(hotkeys);
        AppSettings &store = settings();
        // Key code 52 has no key name here. The shortcut therefore fails with -9879, the status of
        // an invalid argument, though the fake was told to refuse nothing, and the log writes the
        // key as Key(52).
        store.setAreaCaptureShortcut(HotkeyShortcut{52, 768});
        StdoutCapture log;
        manager.registerHotkeys(store);
        QCOMPARE(manager.failedActions(), QSet<HotkeyAction>{HotkeyAction::areaCapture});
        QCOMPARE(log.lines(),
                 QStringList{QStringLiteral("[Tessarine] Failed to register hotkey ⇧⌘Key(52) for "
                                            "Capture Area (OSStatus -9879)")});
    }

    void theHandlerAnswersAtOnceAndDefersTheAction_data()
    {
        QTest::addColumn<std::optional<HotkeyID>>("id");
        QTest::addColumn<int>("status");
        QTest::addColumn<std::optional<HotkeyAction>>("triggered");
        const quint32 tsrn = HotkeyManager::signature;
        QTest::addRow("full screen") << std::optional(HotkeyID{tsrn, 2}) << 0
                                     << std::optional(HotkeyAction::fullScreenCapture);
        QTest::addRow("window") << std::optional(HotkeyID{tsrn, 3}) << 0
                                << std::optional(HotkeyAction::windowCapture);
        // Id 2 would be the full screen capture, so only the foreign signature makes this row
        // fail.
        QTest::addRow("another signature")
            << std::optional(HotkeyID{0x41424344, 2}) << -9874 << std::optional<HotkeyAction>();
        QTest::addRow("no id") << std::optional<HotkeyID>() << -9874
                               << std::optional<HotkeyAction>();
        // The signature matches, so the event counts as handled with status 0, but 7 names no
        // action and nothing is triggered.
        QTest::addRow("an id of no action")
            << std::optional(HotkeyID{tsrn, 7}) << 0 << std::optional<HotkeyAction>();
    }

    void theHandlerAnswersAtOnceAndDefersTheAction()
    {
        QFETCH(std::optional<HotkeyID>, id);
        QFETCH(int, status);
        QFETCH(std::optional<HotkeyAction>, triggered);
        FakeGlobalHotkeys hotkeys;
        HotkeyManager manager(hotkeys);
        QList<HotkeyAction> actions;
        QThread *thread = nullptr;
        // The callback only records what it was given and the thread it ran on, both compared once
        // the event loop has run.
        manager.setOnActionTriggered([&](HotkeyAction action) {
            actions << action;
            thread = QThread::currentThread();
        });
        // The platform is told whether the key was ours; callers of the handler see its status.
        QCOMPARE(hotkeys.press(id), status == 0);
        // The action must not run inside the press itself; it waits until processEvents delivers
        // it.
        QVERIFY(actions.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(actions, triggered ? QList<HotkeyAction>{*triggered} : QList<HotkeyAction>{});
        // The thread pointer stays null when nothing was triggered, so it is compared only for
        // rows with an action.
        if (triggered)
            QCOMPARE(thread, QThread::currentThread());
        // The handler's own number is asked for last, after the recorded actions were compared, so
        // that a second event for the same id cannot disturb that comparison.
        QCOMPARE(manager.handleHotkeyEvent(id), status);
    }

    void endingUnregistersAndRemovesTheHandler()
    {
        FakeGlobalHotkeys hotkeys;
        {
            // The inner scope ends the manager while the fake lives on, so the effects of its
            // destructor can be seen there.
            HotkeyManager manager(hotkeys);
            manager.registerHotkeys(settings());
            QVERIFY(hotkeys.hasHandler());
        }
        QVERIFY(hotkeys.registered.isEmpty());
        QVERIFY(!hotkeys.hasHandler());
    }

private:
    // Settings with the default shortcuts, whatever an earlier case changed.
    AppSettings &settings()
    {
        // The old settings go first because they were built on the old defaults, which the next
        // line destroys. Any reference from an earlier call ends here.
        m_settings.reset();
        m_defaults = std::make_unique<FakeDefaults>();
        m_settings = std::make_unique<AppSettings>(*m_defaults, m_bookmarks, m_paths);
        return *m_settings;
    }

    // Members are destroyed in reverse order, so the settings declared last go before the
    // defaults, bookmarks and paths they were built on.
    std::unique_ptr<FakeDefaults> m_defaults;
    FakeBookmarks m_bookmarks;
    FakePaths m_paths;
    std::unique_ptr<AppSettings> m_settings;
};

QTEST_GUILESS_MAIN(tst_HotkeyManager)
#include "tst_HotkeyManager.moc"
