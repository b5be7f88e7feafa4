// tessarine-test: display
// The application's surfaces: the tray icon with its popover and menu, and the windows
// built on first use, on a real X display with a window manager and a tray.
#include "TestSupport.h"
#include "app/AppCoordinator.h"
#include "app/AppDelegate.h"
#include "app/LibraryWindowFrame.h"
#include "app/PopoverWindow.h"
#include "app/TrayIconGeometry.h"
#include "fakes/FakeScreenCaptureAccess.h"
#include "model/AppSettings.h"
#include "platform/PlatformServices.h"
#include "platform/defaults/QSettingsDefaults.h"

#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>

namespace {

void xdotool(const QStringList &arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

void clickAt(const QPoint &point, int button = 1)
{
    xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
             QStringLiteral("click"), QString::number(button)});
}

std::unique_ptr<AppDelegate> launchedDelegate(bool permissionGranted = true)
{
    PlatformServices services = PlatformServices::createDefault();
    services.captureAccess = std::make_unique<FakeScreenCaptureAccess>(permissionGranted);
    auto delegate = std::make_unique<AppDelegate>(std::move(services));
    delegate->applicationDidFinishLaunching();
    return delegate;
}

QRect trayIconGeometry(AppDelegate &delegate)
{
    QSystemTrayIcon *icon = delegate.statusItem();
    if (!icon)
        return {};
    // Embedded once the tray has moved it away from the corner.
    if (!QTest::qWaitFor([icon] { return trayIconGeometry(*icon).topLeft() != QPoint(0, 0); },
                         10000))
        return {};
    return trayIconGeometry(*icon);
}

} // namespace

class tst_AppDelegate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void init()
    {
        TESSARINE_REQUIRE_X11();
        // Every test starts without a saved library frame.
        QSettingsDefaults().remove(QLatin1String(LibraryWindowFrame::autosaveName));
    }

    void launchingShowsTheLibraryWindowAndTheTrayIcon()
    {
        auto delegate = launchedDelegate();
        QQuickWindow *library = delegate->libraryWindow();
        QVERIFY(library);
        QCOMPARE(library->title(), QStringLiteral("Tessarine"));
        QCOMPARE(library->size(), QSize(1120, 700));
        QTRY_VERIFY(library->isExposed());
        QVERIFY(delegate->statusItem()->isVisible());
        QCOMPARE(delegate->statusItem()->toolTip(), QStringLiteral("Tessarine"));
        QVERIFY(!delegate->onboardingWindow());
        QVERIFY(!delegate->settingsWindow());
    }

    void windowsAreBuiltOnceAndTheOnboardingWindowIsForgotten()
    {
        auto delegate = launchedDelegate();
        delegate->coordinator()->showSettings();
        QPointer<QQuickWindow> settings = delegate->settingsWindow();
        QVERIFY(settings);
        QCOMPARE(settings->title(), QStringLiteral("Tessarine Settings"));
        QCOMPARE(settings->size(), QSize(640, 520));
        settings->close();
        delegate->coordinator()->showSettings();
        QCOMPARE(delegate->settingsWindow(), settings.data());
        QVERIFY(settings->isVisible());

        delegate->coordinator()->showPermissionOnboarding();
        QPointer<QQuickWindow> onboarding = delegate->onboardingWindow();
        QVERIFY(onboarding);
        QCOMPARE(onboarding->title(), QStringLiteral("Welcome to Tessarine"));
        QCOMPARE(onboarding->size(), QSize(440, 430));
        onboarding->close();
        QVERIFY(!delegate->onboardingWindow());
        QTRY_VERIFY(!onboarding);
        delegate->coordinator()->showPermissionOnboarding();
        QVERIFY(delegate->onboardingWindow());
    }

    void finishingOnboardingClosesItAndShowsTheLibrary()
    {
        auto delegate = launchedDelegate();
        delegate->libraryWindow()->close();
        delegate->showOnboardingWindow();
        delegate->finishOnboarding();
        QVERIFY(!delegate->onboardingWindow());
        QVERIFY(delegate->libraryWindow()->isVisible());
    }

    void showingTheLibraryWithAnIdLeavesTheFocusRequest()
    {
        auto delegate = launchedDelegate();
        const QUuid id = QUuid::createUuid();
        delegate->showLibraryWindow(id);
        QCOMPARE(delegate->coordinator()->focusedScreenshotID(), std::optional<QUuid>(id));
        delegate->showLibraryWindow();
        QCOMPARE(delegate->coordinator()->focusedScreenshotID(), std::optional<QUuid>(id));
    }

    void reopeningBringsTheLibraryBack_data()
    {
        QTest::addColumn<bool>("settingsOpen");
        QTest::addRow("no window on screen") << false;
        QTest::addRow("the settings window on screen") << true;
    }

    void reopeningBringsTheLibraryBack()
    {
        QFETCH(bool, settingsOpen);
        auto delegate = launchedDelegate();
        QPointer<QQuickWindow> library = delegate->libraryWindow();
        library->close();
        if (settingsOpen)
            delegate->showSettingsWindow();
        QCOMPARE(delegate->hasVisibleWindows(), settingsOpen);
        QVERIFY(delegate->applicationShouldHandleReopen(delegate->hasVisibleWindows()));
        QCOMPARE(delegate->libraryWindow(), library.data());
        QVERIFY(library->isVisible());
    }

    void closingEveryWindowKeepsTheApplicationRunning()
    {
        QVERIFY(!AppDelegate::applicationShouldTerminateAfterLastWindowClosed());
        QGuiApplication::setQuitOnLastWindowClosed(false);
        auto delegate = launchedDelegate();
        QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
        QTRY_VERIFY(delegate->libraryWindow()->isExposed());
        delegate->libraryWindow()->close();
        QTest::qWait(100); // a quit would be queued by the close
        QCOMPARE(quitting.count(), 0);
        QVERIFY(delegate->statusItem()->isVisible());
    }

    void trayClicksToggleThePopoverBesideTheIcon()
    {
        auto delegate = launchedDelegate();
        const QRect icon = trayIconGeometry(*delegate);
        QVERIFY(icon.width() > 0);
        PopoverWindow *popover = delegate->popover();
        QVERIFY(popover);

        clickAt(icon.center());
        QTRY_VERIFY(popover->isShown());
        QTRY_VERIFY(popover->hasPointerGrab());
        const QRect frame = popover->window()->geometry();
        QCOMPARE(frame.size(), QSize(372, 530));
        // The test tray sits at the bottom of the screen: the popover opens above the icon.
        QVERIFY(frame.bottom() < icon.top());
        QVERIFY(frame.left() <= icon.center().x() && icon.center().x() <= frame.right());

        clickAt(icon.center());
        QTRY_VERIFY(!popover->isShown());
        QTest::qWait(600); // the click's activation must not open it again
        QVERIFY(!popover->isShown());

        clickAt(icon.center());
        QTRY_VERIFY(popover->isShown());
        QTRY_VERIFY(popover->hasPointerGrab());
        clickAt(QPoint(200, 200)); // elsewhere
        QTRY_VERIFY(!popover->isShown());
    }

    void aRightClickShowsTheMenuWithTheShortcuts()
    {
        auto delegate = launchedDelegate();
        const QRect icon = trayIconGeometry(*delegate);
        QVERIFY(icon.width() > 0);
        clickAt(icon.center());
        QTRY_VERIFY(delegate->popover()->isShown());
        QTRY_VERIFY(delegate->popover()->hasPointerGrab());
        clickAt(icon.center(), 3);
        QTRY_VERIFY(!delegate->popover()->isShown());
        QMenu *menu = delegate->statusItemMenu();
        QTRY_VERIFY(menu->isVisible());
        QStringList titles;
        for (QAction *action : menu->actions())
            if (!action->isSeparator())
                titles << action->text();
        QCOMPARE(titles.mid(3),
                 (QStringList{QStringLiteral("Show Main Library Window"),
                              QStringLiteral("Settings…"), QStringLiteral("Quit Tessarine")}));
        QCOMPARE(titles.mid(0, 3), (QStringList{QStringLiteral("Capture Area (⇧⌘2)"),
                                                QStringLiteral("Capture Window (⇧⌘6)"),
                                                QStringLiteral("Capture Full Screen (⇧⌘3)")}));
        menu->close();
        QTRY_VERIFY(!menu->isVisible());

        // The next menu shows a shortcut changed in between. (Clicks closer together than a
        // double click would reach the tray as one.)
        delegate->coordinator()->settings()->setWindowCaptureShortcut(HotkeyShortcut{17, 4352});
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        clickAt(icon.center(), 3);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Capture Window (⌃⌘T)"));
        menu->close();
    }

    void aControlClickShowsTheMenuToo()
    {
        auto delegate = launchedDelegate();
        const QRect icon = trayIconGeometry(*delegate);
        QVERIFY(icon.width() > 0);
        xdotool({QStringLiteral("mousemove"), QString::number(icon.center().x()),
                 QString::number(icon.center().y()), QStringLiteral("keydown"),
                 QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("1"),
                 QStringLiteral("keyup"), QStringLiteral("ctrl")});
        QTRY_VERIFY(delegate->statusItemMenu()->isVisible());
        QVERIFY(!delegate->popover()->isShown());
        delegate->statusItemMenu()->close();
    }

    void theLibraryFrameIsSavedAndRestored_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("restoredSize");
        QTest::addColumn<bool>("keptInPlace");
        QTest::addRow("large enough: kept")
            << QRect(120, 90, 1000, 650) << QSize(1000, 650) << true;
        QTest::addRow("too narrow: grown and centred")
            << QRect(120, 90, 900, 800) << QSize(1120, 800) << false;
    }

    void theLibraryFrameIsSavedAndRestored()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, restoredSize);
        QFETCH(bool, keptInPlace);
        if (keptInPlace) {
            auto delegate = launchedDelegate();
            QQuickWindow *library = delegate->libraryWindow();
            QTRY_VERIFY(library->isExposed());
            library->setGeometry(frame);
            QTRY_COMPARE(library->geometry(), frame);
            QTest::qWait(500); // the frame is written once it rests
        } else {
            // The window itself no longer goes below its content's smallest size: a smaller
            // saved frame is one an earlier version left.
            QSettingsDefaults().setString(QLatin1String(LibraryWindowFrame::autosaveName),
                                          LibraryWindowFrame::toText(frame));
        }
        auto delegate = launchedDelegate();
        QQuickWindow *library = delegate->libraryWindow();
        QTRY_VERIFY(library->isExposed());
        QCOMPARE(library->size(), restoredSize);
        if (keptInPlace) {
            QCOMPARE(library->position(), frame.topLeft());
        } else {
            const QRect available = library->screen()->availableGeometry();
            QVERIFY(qAbs(library->geometry().center().x() - available.center().x()) <= 1);
        }
    }

    void controlCommaOpensTheSettingsFromEveryWindow()
    {
        auto delegate = launchedDelegate();
        QQuickWindow *library = delegate->libraryWindow();
        QTRY_VERIFY(library->isExposed());
        QTest::keyClick(library, Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(delegate->settingsWindow());
        QVERIFY(delegate->settingsWindow()->isVisible());
    }
};

QTEST_MAIN(tst_AppDelegate)
#include "tst_AppDelegate.moc"
