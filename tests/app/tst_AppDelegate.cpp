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

// Runs xdotool and blocks until it exits. Any exit code but 0 fails the running test, and so does
// a program that cannot be started, because QProcess::execute then returns a negative number.
void xdotool(const QStringList &arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

// Moves the real pointer and clicks in one xdotool command, so the click lands where the move
// ended. Button 1 is the left button and 3 the right one. The event goes through the X server,
// which lets the tray and pointer grabs take part as they would for a user.
void clickAt(const QPoint &point, int button = 1)
{
    xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
             QStringLiteral("click"), QString::number(button)});
}

// A window's hints to the window manager and what the window manager made of them, read
// with xprop: the functions and decorations of _MOTIF_WM_HINTS, the minimum and maximum
// size of WM_NORMAL_HINTS, and the names of _NET_WM_ALLOWED_ACTIONS.
struct WindowHints
{
    // Bits of the first word. They say whether the functions word and the decorations word hold
    // anything meaningful.
    static constexpr uint motifFunctionsFlag = 0x1, motifDecorationsFlag = 0x2;
    // The functions and decorations words number their bits differently: minimise is 0x8 as a
    // function but 0x20 as a decoration, and 0x20 as a function is close. Test each constant only
    // against its own word.
    static constexpr uint functionMinimize = 0x8, functionMaximize = 0x10, functionClose = 0x20;
    static constexpr uint decorationTitle = 0x8, decorationMinimize = 0x20,
                          decorationMaximize = 0x40;

    // Stays empty when the window has no such property. The readers below use value(), which then
    // gives 0 instead of running past the end.
    QList<uint> motif; // flags, functions, decorations, input mode, status
    // Kept as xprop prints it, for example "640 by 520", and compared as text.
    QString minimumSize;
    QString maximumSize;
    QStringList actions;

    // Without the functions flag the window restricts nothing, so every function counts as
    // offered. With flags 0x3 and functions 0x24, close is offered (0x24 & 0x20 is not 0) and
    // minimise is not (0x24 & 0x8 is 0).
    bool offersFunction(uint function) const
    {
        return !(motif.value(0) & motifFunctionsFlag) || (motif.value(1) & function);
    }
    // The same rule for the third word: without the decorations flag every decoration counts as
    // shown.
    bool showsDecoration(uint decoration) const
    {
        return !(motif.value(0) & motifDecorationsFlag) || (motif.value(2) & decoration);
    }

    // Takes one snapshot through a separate xprop process, so it sees what the X server holds and
    // not what Qt believes. If xprop yields no output, all fields stay empty and offersFunction()
    // and showsDecoration() answer true for everything; wait for a non-empty actions list before
    // trusting the rest.
    static WindowHints of(const QWindow &window)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::number(window.winId()),
                     QStringLiteral("_MOTIF_WM_HINTS"), QStringLiteral("WM_NORMAL_HINTS"),
                     QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
        // Blocks without running the test's event loop, so the window handles no events in the
        // meantime.
        xprop.waitForFinished();
        WindowHints hints;
        const QStringList lines =
            QString::fromLocal8Bit(xprop.readAllStandardOutput()).split(u'\n');
        for (const QString &line : lines) {
            // Everything after the first colon. Only the two size lines use it: "program specified
            // minimum size: 640 by 520" gives "640 by 520".
            const QString value = line.section(u':', 1).trimmed();
            // xprop prints a property that is not set without an equals sign, so this check keeps
            // such a line from being parsed as values.
            if (line.startsWith(QLatin1String("_MOTIF_WM_HINTS")) && line.contains(u'=')) {
                // "= 0x3, 0x24, 0x28" becomes three words. Base 16 accepts the 0x prefix once the
                // blanks are trimmed, and a word that is not a number becomes 0.
                const QStringList words = line.section(u'=', 1).split(u',');
                for (const QString &word : words)
                    hints.motif << word.trimmed().toUInt(nullptr, 16);
            } else if (line.startsWith(QLatin1String("_NET_WM_ALLOWED_ACTIONS")) &&
                       line.contains(u'=')) {
                // Splitting at comma and blank leaves the bare names, which the exact match of
                // contains() needs.
                hints.actions = line.section(u'=', 1).trimmed().split(QStringLiteral(", "));
            } else if (line.contains(QLatin1String("program specified minimum size"))) {
                hints.minimumSize = value;
            } else if (line.contains(QLatin1String("program specified maximum size"))) {
                hints.maximumSize = value;
            }
        }
        return hints;
    }
};

// Launches the application on the default platform services, with only the screen capture
// permission faked. The caller owns the delegate, so it goes away at the end of the caller's
// scope.
std::unique_ptr<AppDelegate> launchedDelegate(bool permissionGranted = true)
{
    PlatformServices services = PlatformServices::createDefault();
    // The fake has to be in place before the services are moved into the delegate on the next
    // line.
    services.captureAccess = std::make_unique<FakeScreenCaptureAccess>(permissionGranted);
    auto delegate = std::make_unique<AppDelegate>(std::move(services));
    delegate->applicationDidFinishLaunching();
    return delegate;
}

// Waits up to ten seconds for the tray to place the icon. Without an icon, or if it never leaves
// the corner, the result is an empty rectangle, so callers check that the width is above 0 before
// they click.
QRect trayIconGeometry(AppDelegate &delegate)
{
    QSystemTrayIcon *icon = delegate.statusItem();
    if (!icon)
        return {};
    Windowing &windowing = *delegate.coordinator()->platform().windowing;
    // Embedded once the tray has moved it away from the corner.
    if (!QTest::qWaitFor(
            [&] { return trayIconGeometry(*icon, windowing).topLeft() != QPoint(0, 0); }, 10000))
        return {};
    return trayIconGeometry(*icon, windowing);
}

} // namespace

// Every test launches its own delegate and drives it through direct calls, key events or real
// clicks. Qt runs initTestCase() once and init() before each test and each data row; a slot ending
// in _data supplies the rows for the test of the same name.
class tst_AppDelegate : public QObject
{
    Q_OBJECT

private slots:
    // The graphics API can only be chosen before the first QQuickWindow is built, hence here and
    // not in a test. Software rendering needs no GPU on the test display.
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    // Runs before every data row too, so a frame stored by one test cannot change the library size
    // that another expects.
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
        // With the permission granted, launching builds neither of these windows.
        QVERIFY(!delegate->onboardingWindow());
        QVERIFY(!delegate->settingsWindow());
    }

    void windowsAreBuiltOnceAndTheOnboardingWindowIsForgotten()
    {
        auto delegate = launchedDelegate();
        delegate->coordinator()->showSettings();
        // A QPointer turns null when its window is deleted, which lets the test tell a window that
        // was only hidden from one that is gone.
        QPointer<QQuickWindow> settings = delegate->settingsWindow();
        QVERIFY(settings);
        QCOMPARE(settings->title(), QStringLiteral("Tessarine Settings"));
        QCOMPARE(settings->size(), QSize(640, 520));
        settings->close();
        delegate->coordinator()->showSettings();
        // The same object comes back, so closing the settings window hid it and did not delete it.
        QCOMPARE(delegate->settingsWindow(), settings.data());
        QVERIFY(settings->isVisible());

        delegate->coordinator()->showPermissionOnboarding();
        QPointer<QQuickWindow> onboarding = delegate->onboardingWindow();
        QVERIFY(onboarding);
        QCOMPARE(onboarding->title(), QStringLiteral("Welcome to Tessarine"));
        QCOMPARE(onboarding->size(), QSize(440, 430));
        onboarding->close();
        // The delegate forgets the window as soon as it closes, while the object itself may be
        // deleted later from the event loop. That is why the next check waits and this one does
        // not.
        QVERIFY(!delegate->onboardingWindow());
        QTRY_VERIFY(!onboarding);
        delegate->coordinator()->showPermissionOnboarding();
        QVERIFY(delegate->onboardingWindow());
    }

    void theWindowsOfferWhatTheirStyleAllows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("sizable");
        // The text xprop prints for a fixed size. The library row never compares it.
        QTest::addColumn<QString>("size");
        QTest::addRow("library: minimise, maximise, resize") << "library" << true << "";
        QTest::addRow("settings: titled and closable, fixed size")
            << "settings" << false << "640 by 520";
        QTest::addRow("onboarding: titled and closable, fixed size")
            << "onboarding" << false << "440 by 430";
    }

    void theWindowsOfferWhatTheirStyleAllows()
    {
        QFETCH(QString, window);
        QFETCH(bool, sizable);
        QFETCH(QString, size);
        auto delegate = launchedDelegate();
        if (window == QLatin1String("settings"))
            delegate->coordinator()->showSettings();
        else if (window == QLatin1String("onboarding"))
            delegate->coordinator()->showPermissionOnboarding();
        // The library is shown by launching itself; the other two exist only after the request
        // above.
        QQuickWindow *shown = window == QLatin1String("settings")     ? delegate->settingsWindow()
                              : window == QLatin1String("onboarding") ? delegate->onboardingWindow()
                                                                      : delegate->libraryWindow();
        QVERIFY(shown);
        QTRY_VERIFY(shown->isExposed());
        // The window manager lists the actions once it has taken the window in.
        QTRY_VERIFY(!WindowHints::of(*shown).actions.isEmpty());
        // Read afresh after the wait, so all the checks below look at one snapshot.
        const WindowHints hints = WindowHints::of(*shown);
        const QString all = hints.actions.join(u' ');
        // What we ask for: a title and a close button, minimise and maximise only where
        // the window may be sized.
        QVERIFY(hints.offersFunction(WindowHints::functionClose));
        QVERIFY(hints.showsDecoration(WindowHints::decorationTitle));
        // Comparing with sizable tests both directions. For the fixed windows the functions flag
        // must be set and the bit clear, because a missing flag would count as offered.
        QCOMPARE(hints.offersFunction(WindowHints::functionMinimize), sizable);
        QCOMPARE(hints.offersFunction(WindowHints::functionMaximize), sizable);
        QCOMPARE(hints.showsDecoration(WindowHints::decorationMinimize), sizable);
        QCOMPARE(hints.showsDecoration(WindowHints::decorationMaximize), sizable);
        if (!sizable) {
            // Equal minimum and maximum sizes are how an X11 window declares that it cannot be
            // resized.
            QCOMPARE(hints.minimumSize, size);
            QCOMPARE(hints.maximumSize, size);
        }
        // What the window manager makes of it. Openbox keeps its minimise button on every
        // normal window whatever the hints say, so only the rest is its to refuse.
        QVERIFY2(hints.actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE")), qPrintable(all));
        for (const char *action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                   "_NET_WM_ACTION_RESIZE"})
            QVERIFY2(hints.actions.contains(QLatin1String(action)) == sizable, qPrintable(all));
    }

    void finishingOnboardingClosesItAndShowsTheLibrary()
    {
        auto delegate = launchedDelegate();
        // The library is closed first, so that its being visible at the end can only come from
        // finishOnboarding().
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
        // Showing the library without an id must not clear the earlier request.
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
        // The closed library and the tray icon do not count as visible windows.
        QCOMPARE(delegate->hasVisibleWindows(), settingsOpen);
        QVERIFY(delegate->applicationShouldHandleReopen(delegate->hasVisibleWindows()));
        // The library comes back as the same object, and an open settings window does not prevent
        // it.
        QCOMPARE(delegate->libraryWindow(), library.data());
        QVERIFY(library->isVisible());
    }

    void closingEveryWindowKeepsTheApplicationRunning()
    {
        // This setting belongs to the application object and outlives a delegate, so it is put
        // back before launching, whatever an earlier test left.
        QGuiApplication::setQuitOnLastWindowClosed(true); // as every application starts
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
        // The popover can be shown before it holds the pointer. The next click must wait for the
        // grab, which is what brings clicks outside the popover to it.
        QTRY_VERIFY(popover->hasPointerGrab());
        const QRect frame = popover->window()->geometry();
        QCOMPARE(frame.size(), QSize(372, 530));
        // The test tray sits at the bottom of the screen: the popover opens above the icon.
        QVERIFY(frame.bottom() < icon.top());
        // The icon's centre must lie within the popover's horizontal span; the popover need not be
        // centred on it.
        QVERIFY(frame.left() <= icon.center().x() && icon.center().x() <= frame.right());

        clickAt(icon.center());
        QTRY_VERIFY(!popover->isShown());
        // The wait above ends at the first moment the popover is hidden, so a late reopening would
        // go unnoticed without this pause and the second check.
        QTest::qWait(600); // the click's activation must not open it again
        QVERIFY(!popover->isShown());

        clickAt(icon.center());
        QTRY_VERIFY(popover->isShown());
        QTRY_VERIFY(popover->hasPointerGrab());
        // This point must stay clear of both the icon and the popover, which sit at the bottom of
        // the screen.
        clickAt(QPoint(200, 200)); // elsewhere
        QTRY_VERIFY(!popover->isShown());
    }

    void aRightClickShowsTheMenuWithTheShortcuts()
    {
        auto delegate = launchedDelegate();
        const QRect icon = trayIconGeometry(*delegate);
        QVERIFY(icon.width() > 0);
        // The popover is opened first to show that the right click closes it as well as opening
        // the menu.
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
        // Taking everything from the fourth title on means that an extra entry at the end fails
        // the test too.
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
        // Counted from after the last click: the full double click interval and 100 ms to spare.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        clickAt(icon.center(), 3);
        QTRY_VERIFY(menu->isVisible());
        // The same menu object is shown again with its text renewed. Index 1 counts separators as
        // well, so it holds only while none stands before the window entry.
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Capture Window (⌃⌘T)"));
        menu->close();
    }

    void aControlClickShowsTheMenuToo()
    {
        auto delegate = launchedDelegate();
        const QRect icon = trayIconGeometry(*delegate);
        QVERIFY(icon.width() > 0);
        // One command presses Control, clicks and releases it, so the key does not stay down for
        // later tests.
        xdotool({QStringLiteral("mousemove"), QString::number(icon.center().x()),
                 QString::number(icon.center().y()), QStringLiteral("keydown"),
                 QStringLiteral("ctrl"), QStringLiteral("click"), QStringLiteral("1"),
                 QStringLiteral("keyup"), QStringLiteral("ctrl")});
        QTRY_VERIFY(delegate->statusItemMenu()->isVisible());
        // Checked once the menu is up, when the click has been handled.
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
        // Only the width is raised, from 900 to 1120; the height of 800 is kept.
        QTest::addRow("too narrow: grown and centred")
            << QRect(120, 90, 900, 800) << QSize(1120, 800) << false;
    }

    void theLibraryFrameIsSavedAndRestored()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, restoredSize);
        QFETCH(bool, keptInPlace);
        // The first delegate lives only inside this block. It is destroyed before the second
        // launch, which therefore has to take the frame from the stored settings.
        if (keptInPlace) {
            auto delegate = launchedDelegate();
            QQuickWindow *library = delegate->libraryWindow();
            QTRY_VERIFY(library->isExposed());
            library->setGeometry(frame);
            // The window manager applies a new geometry in its own time, so the test waits for it
            // before looking at what was stored.
            QTRY_COMPARE(library->geometry(), frame);
            // The frame is written once it rests.
            QTRY_COMPARE(
                QSettingsDefaults().stringValue(QLatin1String(LibraryWindowFrame::autosaveName)),
                std::optional<QString>(LibraryWindowFrame::toText(frame)));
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
            // Integer halves can differ by one pixel. On an area 1921 wide starting at 0 the
            // centre is 960, while a window of 1120 placed at 400 has its centre at 959.
            QVERIFY(qAbs(library->geometry().center().x() - available.center().x()) <= 1);
        }
    }

    void controlCommaOpensTheSettingsFromEveryWindow()
    {
        auto delegate = launchedDelegate();
        QQuickWindow *library = delegate->libraryWindow();
        QTRY_VERIFY(library->isExposed());
        // The key event is sent to the library window inside Qt and handled before the call
        // returns, so the checks need no wait.
        QTest::keyClick(library, Qt::Key_Comma, Qt::ControlModifier);
        QVERIFY(delegate->settingsWindow());
        QVERIFY(delegate->settingsWindow()->isVisible());
    }
};

// The menu is a widget and needs a QApplication, which this macro creates when the test is built
// with Qt Widgets. The moc file is included below because the Q_OBJECT class is defined in a
// source file.
QTEST_MAIN(tst_AppDelegate)
#include "tst_AppDelegate.moc"
