// tessarine-test: display
// The settings window's view in its window: one tab at a time under the tab bar, the
// General tab's controls over the settings, the recorder driven by X11 key events (their
// X key codes as the server sends them), the Shortcuts tab's conflicts and take-over
// switch, the manual clean-up, and the model sections of the AI & OCR tab.
#include "views/ViewFixture.h"

#include "TestSupport.h"
#include "model/RawValue.h"
#include "model/ScreenshotItem.h"
#include "platform/keycodes/X11Keymap.h"
#include "services/HotkeyManager.h"
#include "services/SystemScreenshotShortcuts.h"
#include "views/SettingsTab.h"

#include <QDir>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// The width comes back as 640.0 in the first test's check of the content's frame, so the two
// numbers change together.
constexpr QSize settingsSize{640, 520};

// The object name carries the enum's integer value, while the tab's own view is found by its case
// name; renumbering the cases moves only the button names.
QString tabButton(SettingsTab tab)
{
    return QStringLiteral("tabButton_%1").arg(int(tab));
}

// Each tab's view is named after its case: "generalSettingsTab", "aiOCRSettingsTab", …
QString tabItem(SettingsTab tab)
{
    return caseName(tab) + QStringLiteral("SettingsTab");
}

// A settings view in its window, with helpers to click its controls and press keys.
struct SettingsWindow
{
    SettingsWindow()
    {
        // The defaults' file of one process stays where the first fixture put it, so the
        // shortcuts an earlier case recorded would still be there.
        fixture.settings().resetShortcutsToDefaults();
        // The view loads after the reset, so the recorders come up over the default shortcuts that
        // the tests compare with.
        view = fixture.load(QStringLiteral("views/SettingsView.qml"), settingsSize);
    }

    QQuickItem *item(const QString &name) const { return fixture.item(name); }

    // The event goes to the window at the item's centre, not to the item itself, so whatever lies
    // on top there receives it. QVERIFY returns from this helper only: a null item marks the test
    // as failed, yet the caller goes on with its next line.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        QTest::mouseClick(fixture.window.get(), Qt::LeftButton, {}, windowCentre(item));
    }
    void click(const QString &name) { click(item(name)); }

    // Waits until the chosen tab's view exists and reports a timeout as false, so callers wrap it
    // in QVERIFY and stop there. It says nothing of the previous tab's view, which may still be
    // present when this returns.
    bool select(SettingsTab tab)
    {
        click(tabButton(tab));
        return QTest::qWaitFor([&] { return item(tabItem(tab)) != nullptr; });
    }

    // Counts the views that exist, shown or hidden, because a tab that was merely made invisible
    // would still be found by its name.
    int tabsPresent() const
    {
        int present = 0;
        for (SettingsTab tab : allSettingsTabs)
            present += item(tabItem(tab)) ? 1 : 0;
        return present;
    }

    // A key press as the X server delivers it: the key's X key code as the scan code.
    void press(quint32 keyCode, int qtKey, Qt::KeyboardModifiers modifiers)
    {
        // Turns the code a shortcut is stored with into the X key code of the same key. A code
        // with no X counterpart fails here, before the optional is read and before an event is
        // sent.
        const std::optional<quint8> x11 = X11Keymap().x11KeyCode(keyCode);
        QVERIFY(x11);
        // The event is built by hand because QTest's key functions carry no native scan code.
        // sendEvent delivers it before returning, so a test can check the outcome on its next
        // line.
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, *x11, 0, 0);
        QCoreApplication::sendEvent(fixture.window.get(), &press);
        // The release completes the stroke, so one call stands for one whole press of the key.
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, *x11, 0, 0);
        QCoreApplication::sendEvent(fixture.window.get(), &release);
    }

    // A key the shortcut codes don't cover (a modifier), by its X key code.
    void pressX11(quint8 x11, int qtKey, Qt::KeyboardModifiers modifiers)
    {
        // Takes the X key code as it is, with no table in between, and sends the press alone, as
        // for a key that is still held.
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, x11, 0, 0);
        QCoreApplication::sendEvent(fixture.window.get(), &press);
    }

    // The search for the text starts at the recorder, because the inner names are the same in each
    // of them. A missing recorder or text gives an empty string, so a comparison fails with a
    // readable message instead of reading through a null pointer.
    QString pillText(int action) const
    {
        QQuickItem *recorder = item(QStringLiteral("recorder_%1").arg(action));
        QQuickItem *text = recorder ? findQuickItem(recorder, QStringLiteral("pillText")) : nullptr;
        return text ? text->property("text").toString() : QString();
    }

    // Null when the recorder isn't there, for instance while another tab is selected; click() then
    // reports it.
    QQuickItem *pill(int action) const
    {
        QQuickItem *recorder = item(QStringLiteral("recorder_%1").arg(action));
        return recorder ? findQuickItem(recorder, QStringLiteral("pill")) : nullptr;
    }

    // Also false when the recorder doesn't exist, so a negative answer proves that listening ended
    // only while the Shortcuts tab is present.
    bool recording(int action) const
    {
        QQuickItem *recorder = item(QStringLiteral("recorder_%1").arg(action));
        return recorder && recorder->property("isRecording").toBool();
    }

    // Holds the window, the settings and the fakes behind them. A test makes its own
    // SettingsWindow, so counters such as the beeps can be compared with absolute numbers.
    ViewFixture fixture;
    QQuickItem *view = nullptr;
};

// The actions' numbers: they complete the recorders' object names ("recorder_1") and are the ids
// under which the hotkeys are registered, as recordingAShortcut checks for the area.
constexpr int area = 1;
constexpr int fullScreen = 2;
constexpr int window = 3;

} // namespace

// The tests act on the controls as a user would, with clicks and keys sent to the window, then
// read the outcome from the settings, the fakes and the items' QML properties. The QTRY macros
// stand where a change may need turns of the event loop; a plain comparison asks that the change
// is already there. A function ending in _data supplies the rows for the test of the same name.
class tst_SettingsView : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test and each data row, so the need for X11 is checked before
    // a window is made.
    void init() { TESSARINE_REQUIRE_X11(); }

    void onlyTheSelectedTabExistsAndTheSelectionOutlivesTheWindow()
    {
        SettingsWindow settings;
        QVERIFY(settings.view);
        QVERIFY(settings.item(QStringLiteral("generalSettingsTab")));
        QCOMPARE(settings.item(tabButton(SettingsTab::general))->property("isSelected"), true);
        // General is selected at the start and therefore comes last: each click in the loop then
        // goes to a tab that isn't the current one.
        for (SettingsTab tab : {SettingsTab::aiOCR, SettingsTab::shortcuts,
                                SettingsTab::autoCleanup, SettingsTab::general}) {
            QVERIFY(settings.select(tab));
            // select() returns as soon as the new view exists, so the old one gets time to go
            // before the count must be one.
            QTRY_COMPARE(settings.tabsPresent(), 1);
            for (SettingsTab other : allSettingsTabs)
                QCOMPARE(settings.item(tabButton(other))->property("isSelected").toBool(),
                         other == tab);
        }
        // The content keeps the window's frame whatever the tab would like.
        QCOMPARE(settings.item(QStringLiteral("selectedTabContent"))->width(), 640.0);

        // Shortcuts isn't the tab a new view starts with, so finding it after the window was
        // hidden and shown proves that the selection was kept and not set back to General.
        QVERIFY(settings.select(SettingsTab::shortcuts));
        settings.fixture.window->hide();
        settings.fixture.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(settings.fixture.window.get()));
        QVERIFY(settings.item(QStringLiteral("shortcutsSettingsTab")));
        QCOMPARE(settings.tabsPresent(), 1);
    }

    void hoveringAnUnselectedTabFillsIt()
    {
        SettingsWindow settings;
        QQuickItem *shortcuts = settings.item(tabButton(SettingsTab::shortcuts));
        QQuickItem *general = settings.item(tabButton(SettingsTab::general));
        // The colour at rest is the reference. The same point, 40 pixels right of the button's
        // centre, is read again during and after the hover.
        const QColor clear =
            settings.fixture.grab().pixelColor(windowCentre(shortcuts) + QPoint(40, 0));
        // Puts the pointer elsewhere in the window first, so that the next move really enters the
        // button.
        QTest::mouseMove(settings.fixture.window.get(), QPoint(5, 300));
        QTest::mouseMove(settings.fixture.window.get(), windowCentre(shortcuts));
        QTRY_VERIFY(shortcuts->property("isHovered").toBool());
        QVERIFY(settings.fixture.grab().pixelColor(windowCentre(shortcuts) + QPoint(40, 0)) !=
                clear);
        QTest::mouseMove(settings.fixture.window.get(), windowCentre(general));
        QTRY_VERIFY(!shortcuts->property("isHovered").toBool());
        // Each retry grabs a new frame, so the fill may take a moment to fade; only the return to
        // the very same colour is required.
        QTRY_COMPARE(settings.fixture.grab().pixelColor(windowCentre(shortcuts) + QPoint(40, 0)),
                     clear);
    }

    void theSwitchesWriteTheSettings_data()
    {
        // A row pairs a switch's object name with the settings property it must write. The
        // property is reached by name, so one test body serves all four.
        QTest::addColumn<QString>("switchName");
        QTest::addColumn<QString>("property");
        QTest::addRow("preview") << "floatingPreviewSwitch"
                                 << "showFloatingPreview";
        QTest::addRow("auto-copy") << "autoCopySwitch"
                                   << "copyToClipboardAutomatically";
        QTest::addRow("sound") << "captureSoundSwitch"
                               << "playCaptureSound";
        QTest::addRow("login item") << "launchAtLoginSwitch"
                                    << "launchAtLogin";
    }

    void theSwitchesWriteTheSettings()
    {
        QFETCH(QString, switchName);
        QFETCH(QString, property);
        SettingsWindow settings;
        QQuickItem *control = settings.item(switchName);
        QVERIFY(control);
        // Reads the starting value instead of assuming a default; the test then holds whichever
        // way the switch stands at first.
        const bool before = settings.fixture.settings().property(qPrintable(property)).toBool();
        QCOMPARE(control->property("checked").toBool(), before);
        settings.click(control);
        // One click must turn over the stored value, and the switch must agree with it. With true
        // at the start, both read false here and true again at the end.
        QTRY_COMPARE(settings.fixture.settings().property(qPrintable(property)).toBool(), !before);
        QCOMPARE(control->property("checked").toBool(), !before);
        // A change from elsewhere shows too: the switch keeps no value of its own.
        if (property == QLatin1String("launchAtLogin"))
            settings.fixture.loginItem->registered = before;
        else
            settings.fixture.settings().setProperty(qPrintable(property), before);
        // The login item's state was changed in the fake behind the settings' back, so the tab has
        // to appear again to read it. That trip replaces the General tab's view, and the pointer
        // to the old switch must not be used after it.
        if (property == QLatin1String("launchAtLogin")) {
            QVERIFY(settings.select(SettingsTab::shortcuts));
            QVERIFY(settings.select(SettingsTab::general));
            control = settings.item(switchName);
        }
        QTRY_COMPARE(control->property("checked").toBool(), before);
    }

    void aLoginItemThatFailsShowsItsRealState()
    {
        SettingsWindow settings;
        // Set before the click, so that the registration the click asks for is the one that fails.
        settings.fixture.loginItem->failure = QStringLiteral("denied");
        QQuickItem *control = settings.item(QStringLiteral("launchAtLoginSwitch"));
        settings.click(control);
        // The count shows that the click reached the login item; without it, a click that missed
        // would also leave the switch unchecked and the test would pass for the wrong reason.
        QCOMPARE(settings.fixture.loginItem->registerCount, 1);
        QTRY_COMPARE(control->property("checked").toBool(), false);
    }

    void resetDefaultIsForAnotherFolderOnly()
    {
        SettingsWindow settings;
        AppSettings &store = settings.fixture.settings();
        QQuickItem *reset = settings.item(QStringLiteral("resetDefaultButton"));
        // The fixture's folder has to differ from the default one, or the button would be disabled
        // from the start and the click would prove nothing.
        QVERIFY(store.storageDirectoryPath() != store.defaultStorageDirectoryPath());
        QVERIFY(reset->isEnabled());
        settings.click(reset);
        QTRY_COMPARE(store.storageDirectoryPath(), store.defaultStorageDirectoryPath());
        // The reset leaves a folder on disk, not just a path in the settings.
        QVERIFY(QDir(store.defaultStorageDirectoryPath()).exists());
        QTRY_VERIFY(!reset->isEnabled());
        QCOMPARE(settings.item(QStringLiteral("storagePathText"))->property("text").toString(),
                 store.defaultStorageDirectoryPath());

        const QString other = settings.fixture.folders.filePath(QStringLiteral("elsewhere"));
        QDir().mkpath(other);
        // The choice goes straight to the store as a file URL, without a folder dialog; the button
        // and the path text have to follow the store.
        store.chooseStorageDirectory(QUrl::fromLocalFile(other));
        QTRY_VERIFY(reset->isEnabled());
        QCOMPARE(settings.item(QStringLiteral("storagePathText"))->property("text").toString(),
                 other);
    }

    void openInFinderRecreatesADeletedFolder()
    {
        SettingsWindow settings;
        const QString folder = settings.fixture.settings().storageDirectoryPath();
        // The folder is really deleted, so its existence at the end can only come from the click.
        QDir(folder).removeRecursively();
        settings.click(QStringLiteral("openInFinderButton"));
        // The fake workspace keeps a list of what it was asked to open; comparing the whole list
        // also rules out a second opening.
        QTRY_COMPARE(settings.fixture.workspace->openedFolders, QStringList{folder});
        QVERIFY(QDir(folder).exists());
    }

    void thePermissionIsReadAgainWhenTheTabAppears()
    {
        SettingsWindow settings;
        QQuickItem *label = settings.item(QStringLiteral("permissionLabel"));
        QCOMPARE(label->property("text").toString(), QStringLiteral("Screen Recording Allowed"));
        // The permission is withdrawn while the tab is showing, then another tab and back make it
        // appear afresh.
        settings.fixture.captureAccess->setGranted(false);
        QVERIFY(settings.select(SettingsTab::aiOCR));
        QVERIFY(settings.select(SettingsTab::general));
        // The label is looked up again because the first pointer belonged to the earlier showing
        // of the tab.
        QTRY_COMPARE(settings.item(QStringLiteral("permissionLabel"))->property("text").toString(),
                     QStringLiteral("Screen Recording Required"));
        // The spy has to exist before the click, since it records only the signals sent after it
        // was made.
        QSignalSpy onboarding(settings.fixture.coordinator.get(),
                              &AppCoordinator::onboardingRequested);
        settings.click(QStringLiteral("permissionButton"));
        QTRY_COMPARE(onboarding.size(), 1);
    }

    // Recording: the hotkeys are off while it listens, a refused combination beeps and
    // listening goes on, an accepted one is stored before the hotkeys come back.
    void recordingAShortcut()
    {
        SettingsWindow settings;
        QVERIFY(settings.select(SettingsTab::shortcuts));
        FakeGlobalHotkeys &hotkeys = *settings.fixture.hotkeys;
        // One hotkey for each of the three actions. This is the state that has to come back when
        // listening ends.
        QTRY_COMPARE(hotkeys.registered.size(), 3);
        QCOMPARE(settings.pillText(area), QStringLiteral("⇧⌘2"));

        settings.click(settings.pill(area));
        QTRY_VERIFY(settings.recording(area));
        QCOMPARE(settings.pillText(area), QStringLiteral("Press shortcut…"));
        // No waiting here: once the recorder says it is listening, the hotkeys must already be
        // off, or pressing a registered combination would start a capture instead of being
        // recorded.
        QVERIFY(hotkeys.registered.isEmpty());

        // Shift alone isn't enough for an ordinary key, so this is refused with a beep and the
        // recorder goes on listening.
        settings.press(23, Qt::Key_Percent, Qt::ShiftModifier);
        QCOMPARE(settings.fixture.sound->beeps, 1);
        QVERIFY(settings.recording(area));
        // Super alone is a key press of its own on X11: nothing happens.
        settings.pressX11(50, Qt::Key_Shift, Qt::MetaModifier);
        QVERIFY(settings.recording(area));
        QCOMPARE(settings.fixture.sound->beeps, 1);

        // The same key with Super added is accepted. The stored mask is 768: 512 for Shift plus
        // 256 for Super, which the pill shows as ⇧⌘.
        settings.press(23, Qt::Key_Percent, Qt::ShiftModifier | Qt::MetaModifier);
        QCOMPARE(settings.fixture.settings().areaCaptureShortcut(), (HotkeyShortcut{23, 768}));
        QVERIFY(!settings.recording(area));
        QTRY_COMPARE(settings.pillText(area), QStringLiteral("⇧⌘5"));
        // All three are registered again, and the loop below checks that the area's entry holds
        // the new combination and not the old one.
        QCOMPARE(hotkeys.registered.size(), 3);
        // Searches the entries instead of relying on their order. AE05 is the X keyboard name of
        // the key with the digit 5, so code 23 has to arrive there as that key.
        bool areaRegistered = false;
        for (const FakeGlobalHotkeys::Registered &entry : std::as_const(hotkeys.registered))
            areaRegistered |=
                entry.id.id == 1 &&
                entry.combination ==
                    KeyCombination{"AE05", HotkeyModifier::shift | HotkeyModifier::super};
        QVERIFY(areaRegistered);
    }

    void listeningEndsWithoutAChange_data()
    {
        QTest::addColumn<QString>("how");
        // The row's string picks the branch in the test; "close" has no comparison of its own and
        // takes the final else.
        QTest::addRow("Escape") << "escape";
        QTest::addRow("Shift-Escape") << "shift-escape";
        QTest::addRow("a second click") << "click";
        QTest::addRow("another tab") << "tab";
        QTest::addRow("closing the window") << "close";
    }

    void listeningEndsWithoutAChange()
    {
        QFETCH(QString, how);
        SettingsWindow settings;
        QVERIFY(settings.select(SettingsTab::shortcuts));
        FakeGlobalHotkeys &hotkeys = *settings.fixture.hotkeys;
        settings.click(settings.pill(window));
        QTRY_VERIFY(settings.recording(window));
        // Shows that listening really took the hotkeys away, so the three found afterwards are a
        // return and not a leftover.
        QVERIFY(hotkeys.registered.isEmpty());
        if (how == QLatin1String("escape"))
            settings.press(53, Qt::Key_Escape, {});
        else if (how == QLatin1String("shift-escape"))
            settings.press(53, Qt::Key_Escape, Qt::ShiftModifier);
        else if (how == QLatin1String("click"))
            settings.click(settings.pill(window));
        else if (how == QLatin1String("tab"))
            QVERIFY(settings.select(SettingsTab::general));
        else
            settings.fixture.window->hide();
        // However listening ends, the hotkeys must come back; otherwise the captures would have no
        // shortcuts until something else registered them.
        QTRY_COMPARE(hotkeys.registered.size(), 3);
        QCOMPARE(settings.fixture.settings().windowCaptureShortcut(),
                 AppSettings::defaultWindowShortcut);
        // Escape is a cancel and not a refused combination, with Shift held as well, so no beep
        // may be heard.
        QCOMPARE(settings.fixture.sound->beeps, 0);
        // Leaving the tab takes the recorder with it, and recording() would then answer false
        // whatever happened. The check is made just where the recorder is still on screen.
        if (how != QLatin1String("tab") && how != QLatin1String("close"))
            QVERIFY(!settings.recording(window));
    }

    void recordingTakesEveryKey()
    {
        SettingsWindow settings;
        QVERIFY(settings.select(SettingsTab::shortcuts));
        settings.click(settings.pill(fullScreen));
        QTRY_VERIFY(settings.recording(fullScreen));
        // Watches the whole test for a request to open the settings; the last line requires that
        // none of the keys pressed while recording caused one.
        QSignalSpy settingsWindow(settings.fixture.coordinator.get(),
                                  &AppCoordinator::settingsRequested);
        // Tab and Return beep (no modifier); Ctrl+Tab is a shortcut like any other.
        settings.press(48, Qt::Key_Tab, {});
        settings.press(36, Qt::Key_Return, {});
        // One beep for each of the two keys, and neither moves the focus or ends the recording.
        QCOMPARE(settings.fixture.sound->beeps, 2);
        QVERIFY(settings.recording(fullScreen));
        // A function key needs no modifier, so it is stored with a mask of 0, which is a valid
        // shortcut and not an empty one.
        settings.press(122, Qt::Key_F1, {});
        QCOMPARE(settings.fixture.settings().fullScreenCaptureShortcut(), (HotkeyShortcut{122, 0}));
        QTRY_COMPARE(settings.pillText(fullScreen), QStringLiteral("F1"));
        // A second recorder that starts stops the first.
        settings.click(settings.pill(area));
        QTRY_VERIFY(settings.recording(area));
        // The area's recorder is still listening when this one is clicked; only one may listen at
        // a time.
        settings.click(settings.pill(window));
        QTRY_VERIFY(settings.recording(window));
        QVERIFY(!settings.recording(area));
        // The first recorder's stop must not bring the hotkeys back while the second is listening.
        // They return after the Escape below.
        QVERIFY(settings.fixture.hotkeys->registered.isEmpty());
        settings.press(53, Qt::Key_Escape, {});
        QTRY_COMPARE(settings.fixture.hotkeys->registered.size(), 3);
        QCOMPARE(settingsWindow.size(), 0);
    }

    void refusedShortcutsShowAsConflicts()
    {
        SettingsWindow settings;
        // The fake refuses by key code, whatever the modifiers: 19 is the area's default key and
        // 22 the window's, as the two messages below show.
        settings.fixture.hotkeys->refusedKeyCodes = {22, 19};
        QVERIFY(settings.select(SettingsTab::shortcuts));
        QQuickItem *section = settings.item(QStringLiteral("conflictSection"));
        QTRY_VERIFY(section->isVisible());
        // The actions are named in their own order, area before window, although the refused codes
        // were given the other way round.
        QCOMPARE(
            settings.item(QStringLiteral("conflictText"))->property("text").toString(),
            QStringLiteral("Could not register: Capture Area, Capture Window. macOS or another "
                           "app is already using that key combination."));
        QQuickItem *areaRecorder = settings.item(QStringLiteral("recorder_1"));
        // The warning is looked for inside each recorder, so one for the area can't pass for one
        // at the full screen, which has no conflict.
        QVERIFY(findQuickItem(areaRecorder, QStringLiteral("conflictWarning"))->isVisible());
        QVERIFY(!findQuickItem(settings.item(QStringLiteral("recorder_2")),
                               QStringLiteral("conflictWarning"))
                     ->isVisible());
        // While listening the warning goes; a working shortcut ends the conflict.
        settings.click(settings.pill(area));
        QTRY_VERIFY(!findQuickItem(areaRecorder, QStringLiteral("conflictWarning"))->isVisible());
        // From here only the window's key is refused. The area moves to Control-1, which is
        // accepted, so its name leaves the message while the window's stays.
        settings.fixture.hotkeys->refusedKeyCodes = {22};
        settings.press(18, Qt::Key_1, Qt::ControlModifier);
        QTRY_COMPARE(settings.item(QStringLiteral("conflictText"))->property("text").toString(),
                     QStringLiteral("Could not register: Capture Window. macOS or another app is "
                                    "already using that key combination."));
        settings.click(QStringLiteral("resetShortcutsButton"));
        // The refusals are lifted after the reset, so it is the registration of the system-style
        // shortcuts that finds no conflict and hides the section.
        settings.fixture.hotkeys->refusedKeyCodes.clear();
        settings.click(QStringLiteral("systemStyleShortcutsButton"));
        QTRY_VERIFY(!section->isVisible());
        // The system-style set puts the area on 4, the full screen on 3 and the window on 5; the
        // reset afterwards has to lead from there back to the defaults, 2 and 6 among them.
        QCOMPARE(settings.pillText(area), QStringLiteral("⇧⌘4"));
        QCOMPARE(settings.pillText(fullScreen), QStringLiteral("⇧⌘3"));
        QCOMPARE(settings.pillText(window), QStringLiteral("⇧⌘5"));
        settings.click(QStringLiteral("resetShortcutsButton"));
        QTRY_COMPARE(settings.pillText(area), QStringLiteral("⇧⌘2"));
        QCOMPARE(settings.pillText(window), QStringLiteral("⇧⌘6"));
    }

    void theTakeOverSwitchIsGuardedWhileItApplies()
    {
        SettingsWindow settings;
        QVERIFY(settings.select(SettingsTab::shortcuts));
        QQuickItem *takeOver = settings.item(QStringLiteral("systemShortcutsSwitch"));
        QCOMPARE(takeOver->property("checked").toBool(), false);
        // Disabled while the change is applied (how long is the reload's business: the
        // guard itself is tried in tst_ShortcutsSettingsState), enabled again afterwards.
        QSignalSpy enabled(takeOver, &QQuickItem::enabledChanged);
        settings.click(takeOver);
        // Two changes are one disabling and one enabling. Counting signals catches even a very
        // short disabled spell, which asking isEnabled() from time to time could miss.
        QTRY_COMPARE(enabled.size(), 2);
        QVERIFY(takeOver->isEnabled());
        QCOMPARE(takeOver->property("checked").toBool(), true);
        // The switch and the service behind it are checked separately, since a switch could show a
        // state that was never applied.
        QVERIFY(settings.fixture.coordinator->systemScreenshotShortcuts()
                    ->systemScreenshotShortcutsDisabled());
        QCOMPARE(settings.fixture.hotkeys->registered.size(), 3);

        // The fake workspace notes the address it was asked for, and the list must hold that one
        // alone.
        settings.click(QStringLiteral("openKeyboardShortcutsButton"));
        QCOMPARE(settings.fixture.workspace->openedSettingsAddresses,
                 QStringList{QStringLiteral(
                     "x-apple.systempreferences:com.apple.Keyboard-Settings.extension?Shortcuts")});
    }

    void theManualCleanup()
    {
        SettingsWindow settings;
        // Three captures for three cases: an old one that may go, an old one that is pinned and a
        // fresh one. Just the first is eligible, hence the 1 in the button's text.
        ScreenshotItem *old = settings.fixture.addCapture(QStringLiteral("Editor"));
        ScreenshotItem *pinned = settings.fixture.addCapture(QStringLiteral("Editor"));
        settings.fixture.addCapture(QStringLiteral("Editor"));
        QVERIFY(old && pinned);
        // Forty days lie beyond the retention in force at the start, which is what makes the
        // unpinned capture eligible.
        old->setCreationDate(QDateTime::currentDateTimeUtc().addDays(-40));
        pinned->setCreationDate(QDateTime::currentDateTimeUtc().addDays(-40));
        settings.fixture.storage().togglePin(pinned);
        QVERIFY(settings.select(SettingsTab::autoCleanup));
        QQuickItem *button = settings.item(QStringLiteral("cleanUpNowButton"));
        // The comparison stops after the bullet, so the text that follows the count is left open.
        QTRY_VERIFY(
            button->property("text").toString().startsWith(QStringLiteral("Clean Up Now (1 • ")));
        QVERIFY(settings.item(QStringLiteral("eligibleSummary"))
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("1 file • ")));
        QVERIFY(!settings.item(QStringLiteral("lastCleanupText"))->isVisible());

        // Auto-delete off: the picker goes, the manual clean-up stays.
        settings.click(QStringLiteral("autoDeleteSwitch"));
        QTRY_VERIFY(!settings.item(QStringLiteral("retentionPicker"))->isEnabled());
        QVERIFY(button->isEnabled());

        // Cancel changes nothing.
        settings.click(button);
        QQuickItem *cancel = nullptr;
        // The lookup is part of the condition, so each retry searches again; the button may not
        // exist until the dialog has opened.
        QTRY_VERIFY((cancel = settings.item(QStringLiteral("cancelButton"))) &&
                    cancel->isVisible());
        settings.click(cancel);
        // Accepts a dialog that is destroyed on closing as well as one that is only hidden.
        QTRY_VERIFY(!settings.item(QStringLiteral("cancelButton")) ||
                    !settings.item(QStringLiteral("cancelButton"))->isVisible());
        QVERIFY(!settings.item(QStringLiteral("statusBanner"))->isVisible());
        // All three captures are still there: opening the dialog and cancelling it moved nothing.
        QCOMPARE(settings.fixture.storage().count(), 3);

        settings.click(button);
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY((confirm = settings.item(QStringLiteral("confirmButton"))) &&
                    confirm->isVisible());
        QVERIFY(confirm->property("text").toString().startsWith(QStringLiteral("Move to Trash (")));
        settings.click(confirm);
        QTRY_VERIFY(settings.item(QStringLiteral("statusBanner"))->isVisible());
        QVERIFY(settings.item(QStringLiteral("statusBannerText"))
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("Moved 1 screenshot to Trash (")));
        // One of three is gone; the pinned capture survives although it is as old as the one that
        // was moved.
        QCOMPARE(settings.fixture.storage().count(), 2);
        QTRY_VERIFY(settings.item(QStringLiteral("lastCleanupText"))->isVisible());
        // With nothing left to clean up, the text loses its count and the button is disabled.
        QCOMPARE(button->property("text").toString(), QStringLiteral("Clean Up Now"));
        QVERIFY(!button->isEnabled());

        // The result line belongs to this showing of the tab.
        QVERIFY(settings.select(SettingsTab::general));
        QVERIFY(settings.select(SettingsTab::autoCleanup));
        QVERIFY(!settings.item(QStringLiteral("statusBanner"))->isVisible());
    }

    void aCleanupThatCouldNotMoveEverythingSaysSo()
    {
        SettingsWindow settings;
        ScreenshotItem *moved = settings.fixture.addCapture(QStringLiteral("Editor"));
        ScreenshotItem *refused = settings.fixture.addCapture(QStringLiteral("Editor"));
        QVERIFY(moved && refused);
        // A link where the capture's file was: the clean-up leaves it alone, as failed.
        const QString path = refused->filePath();
        const QString elsewhere = settings.fixture.folders.filePath(QStringLiteral("kept.png"));
        // The real file is moved aside first, because QFile::link doesn't replace an existing
        // file. The capture's path then exists but is a link to kept.png.
        QVERIFY(QFile::rename(path, elsewhere));
        QVERIFY(QFile::link(elsewhere, path));
        // Both are made old enough, so the button counts 2: the link shows up as a failure only
        // when the clean-up runs.
        for (ScreenshotItem *item : {moved, refused})
            item->setCreationDate(QDateTime::currentDateTimeUtc().addDays(-40));
        QVERIFY(settings.select(SettingsTab::autoCleanup));
        QQuickItem *button = settings.item(QStringLiteral("cleanUpNowButton"));
        QTRY_VERIFY(
            button->property("text").toString().startsWith(QStringLiteral("Clean Up Now (2 • ")));
        settings.click(button);
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY((confirm = settings.item(QStringLiteral("confirmButton"))) &&
                    confirm->isVisible());
        settings.click(confirm);
        QTRY_VERIFY(settings.item(QStringLiteral("statusBanner"))->isVisible());
        // Kept in a variable so that a failed check prints the whole text.
        const QString banner =
            settings.item(QStringLiteral("statusBannerText"))->property("text").toString();
        QVERIFY2(banner.startsWith(QStringLiteral("Moved 1 screenshot to Trash (")),
                 qPrintable(banner));
        // Beginning and end are compared on their own, which leaves the freed size between them
        // open.
        QVERIFY2(banner.endsWith(QStringLiteral(" freed). 1 could not be moved.")),
                 qPrintable(banner));
        // The capture that could not be moved stays in the storage, so it isn't lost from the list
        // while something remains at its path.
        QCOMPARE(settings.fixture.storage().count(), 1);
        // The link's target must survive; a clean-up that followed the link would have taken this
        // file.
        QVERIFY(QFileInfo(elsewhere).exists());
    }

    void keepLoadedStoresZero()
    {
        SettingsWindow settings;
        // Ten minutes is the picker's row 1, a known place to count the key presses from.
        settings.fixture.settings().setMlxIdleUnloadMinutes(10);
        QVERIFY(settings.select(SettingsTab::aiOCR));
        QQuickItem *picker = settings.item(QStringLiteral("idleUnloadPicker"));
        QVERIFY(picker);
        QCOMPARE(picker->property("currentIndex").toInt(), 1);
        // Key events go to the item with the active focus, so without this the picker would never
        // see them.
        picker->forceActiveFocus();
        // Two steps down from row 1 lead to row 3, "Keep loaded", whose stored value is 0.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(settings.fixture.window.get(), Qt::Key_Down);
        QTRY_COMPARE(settings.fixture.settings().mlxIdleUnloadMinutes(), 0);
        QCOMPARE(picker->property("displayText").toString(), QStringLiteral("Keep loaded"));
        // A stored number no row has shows none.
        settings.fixture.settings().setMlxIdleUnloadMinutes(7);
        // An index of -1 means no row is selected, so the picker doesn't pretend that 7 is one of
        // its choices.
        QTRY_COMPARE(picker->property("currentIndex").toInt(), -1);
    }

    void theModelSectionsFollowTheEngine()
    {
        SettingsWindow settings;
        QVERIFY(settings.select(SettingsTab::aiOCR));
        QQuickItem *model = settings.item(QStringLiteral("modelSection"));
        QQuickItem *enrichment = settings.item(QStringLiteral("enrichmentSection"));
        QVERIFY(model->isVisible() && enrichment->isVisible());
        // The test expects a machine that can't run MLX. The disabled button and the hidden
        // weights and cache lines below follow from that state.
        QCOMPARE(settings.item(QStringLiteral("modelStatusText"))->property("text").toString(),
                 QStringLiteral("Apple Silicon (M1+) required for MLX"));
        QQuickItem *stateButton = settings.item(QStringLiteral("modelStateButton"));
        QVERIFY(!stateButton->isEnabled());
        QVERIFY(!settings.item(QStringLiteral("deleteWeightsButton"))->isVisible());
        QVERIFY(!settings.item(QStringLiteral("cacheSizeText"))->isVisible());

        // The mode is changed in the settings and not through a control, so the sections have to
        // follow the store while the tab is showing.
        settings.fixture.settings().setOcrEngineMode(OCREngineMode::visionOnly);
        QTRY_VERIFY(!model->isVisible());
        QVERIFY(!enrichment->isVisible());
        settings.fixture.settings().setOcrEngineMode(OCREngineMode::mlxVLMOnly);
        QTRY_VERIFY(model->isVisible());

        QVERIFY(!settings.item(QStringLiteral("customModelField"))->isVisible());
        // The id is stored before the preset changes to custom, so the field already has its text
        // when it appears.
        settings.fixture.settings().setCustomMLXModelID(QStringLiteral("me/model"));
        settings.fixture.settings().setMlxModelPreset(MLXVLMPreset::custom);
        QQuickItem *field = settings.item(QStringLiteral("customModelField"));
        QTRY_VERIFY(field->isVisible());
        QCOMPARE(field->property("text").toString(), QStringLiteral("me/model"));
        QVERIFY(!settings.item(QStringLiteral("presetDescription"))->isVisible());
        settings.click(field);
        // The click may leave the cursor anywhere in the text. End makes sure the next key is
        // appended, and X without Shift types a small x: "me/model" becomes "me/modelx".
        QTest::keyClick(settings.fixture.window.get(), Qt::Key_End);
        QTest::keyClick(settings.fixture.window.get(), Qt::Key_X);
        QTRY_COMPARE(settings.fixture.settings().customMLXModelID(), QStringLiteral("me/modelx"));
    }
};

// Creates the GUI application that the window and its events need.
QTEST_MAIN(tst_SettingsView)
#include "tst_SettingsView.moc"
