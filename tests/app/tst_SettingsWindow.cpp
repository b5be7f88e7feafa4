// tessarine-test: display
// The settings window as a user meets it, with real input on the X display: Ctrl+, in the
// library window opens it, a click on the Shortcuts tab and on the area shortcut starts the
// recorder, and Super+Shift+5 held down through XTest becomes the new area shortcut: the
// tray menu shows it and the X server holds the new grab, not the old one; coming back from
// another application registers the hotkeys again.
#include "QuickItems.h"
#include "TestSupport.h"
#include "app/AppCoordinator.h"
#include "app/AppDelegate.h"
#include "fakes/FakeScreenCaptureAccess.h"
#include "model/AppSettings.h"
#include "platform/PlatformServices.h"
#include "platform/keycodes/X11Keymap.h"
#include "services/HotkeyManager.h"
#include "views/SettingsTab.h"

#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QQuickWindow>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

constexpr quint16 shiftSuper = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_4;

QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

void clickOn(QQuickItem *item)
{
    const QPoint point = item->window()->mapToGlobal(windowCentre(item));
    xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

// Keys pressed one after the other and held, then let go in reverse order, as a hand does.
void holdAndRelease(const QStringList &keys)
{
    for (const QString &key : keys) {
        xdotool({QStringLiteral("keydown"), key});
        QTest::qWait(40);
    }
    for (auto key = keys.crbegin(); key != keys.crend(); ++key)
        xdotool({QStringLiteral("keyup"), *key});
}

// Whether another client could take the combination, i.e. nobody holds it.
bool othersCanGrab(quint32 keyCode, quint16 modifiers)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const quint8 key = *X11Keymap().x11KeyCode(keyCode);
    xcb_generic_error_t *error = xcb_request_check(
        connection, xcb_grab_key_checked(connection, 0, root, modifiers, key, XCB_GRAB_MODE_ASYNC,
                                         XCB_GRAB_MODE_ASYNC));
    const bool grabbed = error == nullptr;
    std::free(error);
    xcb_disconnect(connection);
    return grabbed;
}

QQuickItem *itemIn(QQuickWindow *window, const QString &name)
{
    return window ? findQuickItem(window->contentItem(), name) : nullptr;
}

} // namespace

class tst_SettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
    void init() { TESSARINE_REQUIRE_X11(); }

    void recordingANewAreaShortcutWithRealKeys()
    {
        PlatformServices services = PlatformServices::createDefault();
        services.captureAccess = std::make_unique<FakeScreenCaptureAccess>(true);
        AppDelegate delegate(std::move(services));
        delegate.applicationDidFinishLaunching();
        AppSettings &settings = *delegate.coordinator()->settings();
        settings.resetShortcutsToDefaults();
        QQuickWindow *library = delegate.libraryWindow();
        QVERIFY(library && QTest::qWaitForWindowExposed(library));
        QVERIFY(!othersCanGrab(19, shiftSuper));

        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                 QString::number(library->winId())});
        holdAndRelease({QStringLiteral("ctrl"), QStringLiteral("comma")});
        QTRY_VERIFY(delegate.settingsWindow() && delegate.settingsWindow()->isExposed());
        QQuickWindow *window = delegate.settingsWindow();
        QTRY_COMPARE(xdotool({QStringLiteral("getactivewindow")}),
                     QString::number(window->winId()));

        clickOn(itemIn(window, QStringLiteral("tabButton_%1").arg(int(SettingsTab::shortcuts))));
        QTRY_VERIFY(itemIn(window, QStringLiteral("shortcutsSettingsTab")));
        QQuickItem *recorder = itemIn(window, QStringLiteral("recorder_1"));
        QVERIFY(recorder);
        clickOn(findQuickItem(recorder, QStringLiteral("pill")));
        QTRY_VERIFY(recorder->property("isRecording").toBool());
        // Nothing of ours is grabbed while recording, so the keys reach the window.
        QVERIFY(othersCanGrab(19, shiftSuper));

        holdAndRelease({QStringLiteral("super"), QStringLiteral("shift"), QStringLiteral("5")});
        QTRY_COMPARE(settings.areaCaptureShortcut(), (HotkeyShortcut{23, 768}));
        QTRY_VERIFY(!recorder->property("isRecording").toBool());
        QCOMPARE(findQuickItem(recorder, QStringLiteral("pillText"))->property("text").toString(),
                 QStringLiteral("⇧⌘5"));
        QTRY_VERIFY(!othersCanGrab(23, shiftSuper));
        QVERIFY(othersCanGrab(19, shiftSuper));
        QCOMPARE(xdotool({QStringLiteral("getactivewindow")}), QString::number(window->winId()));

        QMenu *menu = delegate.statusItemMenu();
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Capture Area (⇧⌘5)"));

        // Coming back to the application with the tab shown registers the hotkeys again.
        delegate.coordinator()->hotkeyManager()->unregisterAllHotkeys();
        QVERIFY(othersCanGrab(23, shiftSuper));
        QProcess other;
        other.start(QStringLiteral(TESSARINE_TEST_HELPERS_DIR "/app_text_window"), {});
        QVERIFY(other.waitForReadyRead(10000));
        QTRY_VERIFY(QGuiApplication::applicationState() != Qt::ApplicationActive);
        QVERIFY(othersCanGrab(23, shiftSuper));
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                 QString::number(window->winId())});
        QTRY_VERIFY(!othersCanGrab(23, shiftSuper));
        other.kill();
        other.waitForFinished();
        settings.resetShortcutsToDefaults();
    }
};

QTEST_MAIN(tst_SettingsWindow)
#include "tst_SettingsWindow.moc"
