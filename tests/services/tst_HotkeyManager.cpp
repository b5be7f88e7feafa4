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

class tst_HotkeyManager : public QObject
{
    Q_OBJECT

private slots:
    void actionsHaveTheirRawValuesAndTitles()
    {
        QCOMPARE(toRawValue(HotkeyAction::areaCapture), 1u);
        QCOMPARE(toRawValue(HotkeyAction::fullScreenCapture), 2u);
        QCOMPARE(toRawValue(HotkeyAction::windowCapture), 3u);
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
        QMap<quint32, quint32> keyCodeById;
        for (const FakeGlobalHotkeys::Registered &registered : std::as_const(hotkeys.registered)) {
            QCOMPARE(registered.id.signature, 0x5453524eu); // "TSRN"
            QCOMPARE(registered.carbonModifiers, 768u);
            keyCodeById.insert(registered.id.id, registered.keyCode);
        }
        QCOMPARE(keyCodeById, (QMap<quint32, quint32>{{1, 19}, {2, 20}, {3, 22}}));
        QVERIFY(manager.failedActions().isEmpty());
    }

    void aSecondRegistrationReplacesTheFirst()
    {
        FakeGlobalHotkeys hotkeys;
        HotkeyManager manager(hotkeys);
        AppSettings &store = settings();
        manager.registerHotkeys(store);
        QSignalSpy mapChanged(&manager, &HotkeyManager::lastRegisteredMapChanged);
        manager.registerHotkeys(store);
        QCOMPARE(hotkeys.registered.size(), 3);
        QCOMPARE(mapChanged.size(), 0);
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
        hotkeys.refusedKeyCodes = {20};
        HotkeyManager manager(hotkeys);
        QSignalSpy failedChanged(&manager, &HotkeyManager::failedActionsChanged);
        StdoutCapture log;
        manager.registerHotkeys(settings());
        QCOMPARE(manager.failedActions(), QSet<HotkeyAction>{HotkeyAction::fullScreenCapture});
        QVERIFY(failedChanged.size() >= 1);
        QCOMPARE(log.lines(),
                 QStringList{QStringLiteral("[Tessarine] Failed to register hotkey ⇧⌘3 for Capture "
                                            "Full Screen (OSStatus -9878)")});
        QVERIFY(manager.isRegistered(HotkeyAction::areaCapture));
        QVERIFY(manager.isRegistered(HotkeyAction::windowCapture));

        manager.unregisterAllHotkeys();
        QVERIFY(hotkeys.registered.isEmpty());
        QCOMPARE(manager.failedActions(), QSet<HotkeyAction>{HotkeyAction::fullScreenCapture});
    }

    void aHandlerThatCannotBeInstalledIsLogged()
    {
        FakeGlobalHotkeys hotkeys;
        hotkeys.installStatus = GlobalHotkeys::internalErrorStatus;
        StdoutCapture log;
        HotkeyManager manager(hotkeys);
        QCOMPARE(log.lines(),
                 QStringList{QStringLiteral(
                     "[Tessarine] Failed to install Carbon hotkey handler (OSStatus -9868)")});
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
        QTest::addRow("another signature")
            << std::optional(HotkeyID{0x41424344, 2}) << -9874 << std::optional<HotkeyAction>();
        QTest::addRow("no id") << std::optional<HotkeyID>() << -9874
                               << std::optional<HotkeyAction>();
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
        manager.setOnActionTriggered([&](HotkeyAction action) {
            actions << action;
            thread = QThread::currentThread();
        });
        QCOMPARE(hotkeys.press(id), status);
        QVERIFY(actions.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(actions, triggered ? QList<HotkeyAction>{*triggered} : QList<HotkeyAction>{});
        if (triggered)
            QCOMPARE(thread, QThread::currentThread());
    }

    void endingUnregistersAndRemovesTheHandler()
    {
        FakeGlobalHotkeys hotkeys;
        {
            HotkeyManager manager(hotkeys);
            manager.registerHotkeys(settings());
            QVERIFY(hotkeys.hasHandler());
        }
        QVERIFY(hotkeys.registered.isEmpty());
        QVERIFY(!hotkeys.hasHandler());
    }

private:
    AppSettings &settings()
    {
        m_settings = std::make_unique<AppSettings>(m_defaults, m_bookmarks, m_paths);
        return *m_settings;
    }

    FakeDefaults m_defaults;
    FakeBookmarks m_bookmarks;
    FakePaths m_paths;
    std::unique_ptr<AppSettings> m_settings;
};

QTEST_GUILESS_MAIN(tst_HotkeyManager)
#include "tst_HotkeyManager.moc"
