// The Shortcuts tab's state over a coordinator: the conflict line in raw-value order, the
// hotkeys suspended while a shortcut is recorded (and given back when the tab goes), and
// the take-over switch's guard, which lets one change of the system's keys run at a time.
#include "views/ViewFixture.h"

#include "services/HotkeyManager.h"
#include "services/SystemScreenshotShortcuts.h"
#include "views/ShortcutsSettingsState.h"

#include <QSignalSpy>
#include <QTest>

// QTest keeps each table cell as a meta-type value, so the list has to be a known meta-type before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(QList<HotkeyAction>)

class tst_ShortcutsSettingsState : public QObject
{
    Q_OBJECT

private slots:
    // The two rows with several actions list them in an order other than the expected text, so a
    // conflict line that merely followed its input would fail. For example, full screen, window,
    // area must come out as area, full screen, window.
    void conflictText_data()
    {
        QTest::addColumn<QList<HotkeyAction>>("failed");
        QTest::addColumn<QString>("text");
        const QString reason =
            QStringLiteral(". macOS or another app is already using that key combination.");
        // QString compares null and empty as equal, so this row accepts either as "no conflict".
        QTest::addRow("none") << QList<HotkeyAction>{} << QString();
        QTest::addRow("window, then area: area first")
            << QList<HotkeyAction>{HotkeyAction::windowCapture, HotkeyAction::areaCapture}
            << "Could not register: Capture Area, Capture Window" + reason;
        QTest::addRow("all three")
            << QList<HotkeyAction>{HotkeyAction::fullScreenCapture, HotkeyAction::windowCapture,
                                   HotkeyAction::areaCapture}
            << "Could not register: Capture Area, Capture Full Screen, Capture Window" + reason;
        QTest::addRow("full screen") << QList<HotkeyAction>{HotkeyAction::fullScreenCapture}
                                     << "Could not register: Capture Full Screen" + reason;
    }

    void conflictText()
    {
        QFETCH(QList<HotkeyAction>, failed);
        QFETCH(QString, text);
        QCOMPARE(ShortcutsSettingsState::conflictText(failed), text);
    }

    void recordingSuspendsTheHotkeys()
    {
        ViewFixture fixture;
        // Held by pointer so that the test can destroy the state halfway through while the fixture
        // lives on to be inspected.
        auto state = std::make_unique<ShortcutsSettingsState>();
        state->setCoordinator(fixture.coordinator.get());
        state->refreshSystemShortcutState();
        // The baseline: three registered hotkeys, the number that both later returns must reach
        // again.
        QCOMPARE(fixture.hotkeys->registered.size(), 3);
        state->recordingChanged(true);
        QVERIFY(fixture.hotkeys->registered.isEmpty());
        // Coming back to the application while recording leaves them off.
        state->refreshSystemShortcutState();
        QVERIFY(fixture.hotkeys->registered.isEmpty());
        state->recordingChanged(false);
        QCOMPARE(fixture.hotkeys->registered.size(), 3);

        // A tab that goes while a shortcut is recorded gives them back.
        state->recordingChanged(true);
        // No recordingChanged(false) comes first, so the hotkeys can come back only through the
        // destruction of the state. The coordinator has to outlive the state for that, which is
        // why the fixture is declared before it.
        state.reset();
        QCOMPARE(fixture.hotkeys->registered.size(), 3);
    }

    void theFailedActionsFollowTheRegistration()
    {
        ViewFixture fixture;
        ShortcutsSettingsState state;
        state.setCoordinator(fixture.coordinator.get());
        // Attached after setCoordinator, so signals from connecting the coordinator don't count
        // towards the check below.
        QSignalSpy changed(&state, &ShortcutsSettingsState::failedActionsChanged);
        // Set before the refresh, because the refusal shows up in the state only when the hotkeys
        // are registered again.
        fixture.hotkeys->refusedKeyCodes = {22};
        state.refreshSystemShortcutState();
        // At least one signal is asked for, not exactly one, which leaves the state free to
        // announce intermediate lists.
        QVERIFY(changed.size() >= 1);
        // The actions reach QML as plain integers in a QVariantList, hence the bare number.
        QCOMPARE(state.failedActions(), QVariantList{3});
        fixture.hotkeys->refusedKeyCodes.clear();
        // A refresh replaces the earlier failures and doesn't add to them: once nothing is
        // refused, both the list and the conflict line are empty again.
        state.refreshSystemShortcutState();
        QCOMPARE(state.failedActions(), QVariantList{});
        QCOMPARE(state.conflictText(), QString());
    }

    void oneChangeOfTheSystemKeysAtATime()
    {
        ViewFixture fixture;
        ShortcutsSettingsState state;
        state.setCoordinator(fixture.coordinator.get());
        QCOMPARE(state.macOSScreenshotsDisabled(), false);
        QSignalSpy updating(&state, &ShortcutsSettingsState::isUpdatingSystemHotKeysChanged);

        state.setSystemShortcutsDisabled(true);
        // Both values are checked before the event loop runs again: the switch shows the requested
        // position at once, while the change itself is still being applied.
        QVERIFY(state.isUpdatingSystemHotKeys());
        QVERIFY(state.macOSScreenshotsDisabled());
        // Emptied by hand so that the three hotkeys found at the end must have been registered
        // after this point.
        fixture.hotkeys->registered.clear();
        state.setSystemShortcutsDisabled(false); // ignored: the first one is still applied
        QVERIFY(state.macOSScreenshotsDisabled());
        QTRY_VERIFY(!state.isUpdatingSystemHotKeys());
        // One signal for the start of the change and one for its end. Had the ignored call started
        // a change of its own, there would be more.
        QCOMPARE(updating.size(), 2);
        // Read back from the system, and the hotkeys registered again.
        QVERIFY(state.macOSScreenshotsDisabled());
        QVERIFY(
            fixture.coordinator->systemScreenshotShortcuts()->systemScreenshotShortcutsDisabled());
        QCOMPARE(fixture.hotkeys->registered.size(), 3);
    }

    void theKeyboardPageAddressesInOrder()
    {
        ViewFixture fixture;
        ShortcutsSettingsState state;
        state.setCoordinator(fixture.coordinator.get());
        // With opening made to fail, the fallback address must be tried after the first one; with
        // success, the first address is the only one opened.
        fixture.workspace->succeeds = false;
        state.openKeyboardShortcutsSettings();
        QCOMPARE(fixture.workspace->openedSettingsAddresses,
                 (QStringList{ShortcutsSettingsState::keyboardSettingsAddress,
                              ShortcutsSettingsState::keyboardSettingsFallbackAddress}));
        fixture.workspace->succeeds = true;
        // The fixture's list keeps growing across calls, so the failed attempts are dropped before
        // the second round.
        fixture.workspace->openedSettingsAddresses.clear();
        state.openKeyboardShortcutsSettings();
        QCOMPARE(fixture.workspace->openedSettingsAddresses,
                 QStringList{ShortcutsSettingsState::keyboardSettingsAddress});
    }
};

QTEST_MAIN(tst_ShortcutsSettingsState)
#include "tst_ShortcutsSettingsState.moc"
