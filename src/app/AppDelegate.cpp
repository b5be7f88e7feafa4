/*
 * Turns tray clicks, menu choices, key presses and the coordinator's signals into windows shown,
 * hidden or deleted. The constructor builds the coordinator and borrows its QML shell;
 * applicationDidFinishLaunching then creates the tray icon, popover and library window and starts
 * the services. Commands go to the coordinator as direct calls and its window requests come back
 * as signals, so the menu's settings entry reaches showSettingsWindow by way of the coordinator. A
 * closed library or settings window stays hidden for reuse, while a closed onboarding window is
 * deleted and built again on demand.
 */
#include "app/AppDelegate.h"

#include "app/AppCoordinator.h"
#include "app/ApplicationIcons.h"
#include "app/HiddenWindowsMemory.h"
#include "app/LibraryWindowFrame.h"
#include "app/PopoverPlacement.h"
#include "app/PopoverWindow.h"
#include "app/QmlShell.h"
#include "app/SceneBackend.h"
#include "app/TrayIconGeometry.h"
#include "model/AppSettings.h"
#include "model/StorageManager.h"
#include "platform/PlatformServices.h"
#include "platform/defaults/Defaults.h"
#include "platform/memory/FreedMemory.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

namespace {

// Used both to create the popover's window and to compute its frame in togglePopover, so the two
// agree.
constexpr QSize popoverSize{372, 530};
constexpr QSize settingsWindowSize{640, 520};
constexpr QSize onboardingWindowSize{440, 430};

// A point outside all screens, such as one on a monitor since unplugged, gives the primary screen.
// The result is still null when there is no screen at all, so callers check it.
QScreen *screenContaining(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Uses the screen under the pointer, less its panels. With an available area of 1920x1080 at the
// origin, a 640x520 window gets its top left corner at (640, 280).
void centre(QQuickWindow *window)
{
    if (QScreen *screen = screenContaining(QCursor::pos())) {
        QRect frame(QPoint(0, 0), window->size());
        frame.moveCenter(screen->availableGeometry().center());
        window->setPosition(frame.topLeft());
    }
}

} // namespace

// The defaults pointer is taken in the initialiser list because the body moves services into the
// coordinator, which keeps the object alive from then on.
AppDelegate::AppDelegate(PlatformServices services, QObject *parent)
    : QObject(parent), m_defaults(services.defaults.get())
{
    SceneBackend::choose();
    m_coordinator = std::make_unique<AppCoordinator>(std::move(services));
    m_shell = m_coordinator->qmlShell();
    // The thumbnails go first, so that their memory is already given up when the free pages are
    // released. The callback needs the coordinator, which is declared earlier and so destroyed
    // later than this object.
    m_hiddenWindowsMemory = std::make_unique<HiddenWindowsMemory>([this] {
        m_coordinator->storageManager()->releaseThumbnails();
        FreedMemory::releaseFreePages();
    });
}

AppDelegate::~AppDelegate()
{
    // The application object may already be gone when the delegate is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
    // The window members are plain or guarded pointers that delete nothing themselves. Deleting
    // here, before the members are destroyed, means the windows go while the coordinator and its
    // QML engine still exist.
    delete m_popover;
    delete m_libraryWindow;
    delete m_settingsWindow;
    delete m_onboardingWindow;
}

void AppDelegate::applicationDidFinishLaunching()
{
    // Linux has no activation policy to set: a process with a tray icon and windows is
    // already a regular application.
    QGuiApplication::setWindowIcon(ApplicationIcons::application());
    // Without this, Qt would end the process when the last window closes, and the tray icon with
    // it.
    QGuiApplication::setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
    setupStatusItem();
    setupPopover();
    // Must come before start(), which may ask for the onboarding window: a signal emitted with
    // nothing connected is lost.
    bindCoordinatorCallbacks();
    // A filter on the application object sees the events of all main-thread objects, before
    // filters set on the objects themselves.
    qApp->installEventFilter(this);
    showLibraryWindow();
    m_coordinator->start();
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    // When only the settings window is open, the library window still comes forward, even if it
    // had been closed, because bringForward shows it again.
    if (!hasVisibleWindows)
        showLibraryWindow();
    else if (m_libraryWindow)
        bringForward(m_libraryWindow);
    return true;
}

// The popover does not count, so a second start with only the popover open shows the library
// window.
bool AppDelegate::hasVisibleWindows() const
{
    for (const QQuickWindow *window :
         {m_libraryWindow.data(), m_settingsWindow.data(), m_onboardingWindow.data()})
        if (window && window->isVisible())
            return true;
    return false;
}

void AppDelegate::applicationWillTerminate()
{
    m_coordinator->shutdown();
}

void AppDelegate::setupStatusItem()
{
    m_statusItem = new QSystemTrayIcon(this);
    m_statusItem->setIcon(ApplicationIcons::tray());
    m_statusItem->setToolTip(QStringLiteral("Tessarine"));
    // The tray shows this menu on a right click; it is filled anew each time it opens.
    m_statusMenu = std::make_unique<QMenu>();
    connect(m_statusMenu.get(), &QMenu::aboutToShow, this, &AppDelegate::populateStatusItemMenu);
    // The tray icon does not take ownership of the menu; m_statusMenu keeps it.
    m_statusItem->setContextMenu(m_statusMenu.get());
    connect(m_statusItem, &QSystemTrayIcon::activated, this, &AppDelegate::handleStatusItemClick);
    m_statusItem->show();
}

void AppDelegate::setupPopover()
{
    QQuickWindow *window = m_shell->createWindow(
        QStringLiteral("app/ShellWindow.qml"),
        {{QStringLiteral("coordinator"), QVariant::fromValue(m_coordinator.get())},
         {QStringLiteral("viewUrl"), QmlShell::moduleUrl(QStringLiteral("views/MenuBarView.qml"))},
         {QStringLiteral("width"), popoverSize.width()},
         {QStringLiteral("height"), popoverSize.height()}});
    // On failure m_popover stays null and the tray icon works on with its menu alone, which is why
    // each use of m_popover tests it.
    if (!window)
        return;
    m_hiddenWindowsMemory->watch(window);
    m_popover = new PopoverWindow(window);
    connect(m_popover, &PopoverWindow::closedByOutsidePress, this,
            &AppDelegate::popoverClosedByOutsidePress);
}

void AppDelegate::bindCoordinatorCallbacks()
{
    AppCoordinator *coordinator = m_coordinator.get();
    connect(coordinator, &AppCoordinator::popoverCloseRequested, this, [this] {
        if (m_popover)
            m_popover->close();
    });
    // The signal carries a null id for no focus. It becomes nullopt here, so that
    // showLibraryWindow leaves the coordinator's focus as it is.
    connect(coordinator, &AppCoordinator::libraryRequested, this, [this](const QUuid &focus) {
        showLibraryWindow(focus.isNull() ? std::nullopt : std::optional<QUuid>(focus));
    });
    connect(coordinator, &AppCoordinator::settingsRequested, this,
            &AppDelegate::showSettingsWindow);
    connect(coordinator, &AppCoordinator::onboardingRequested, this,
            &AppDelegate::showOnboardingWindow);
}

void AppDelegate::handleStatusItemClick(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Context:
        // The tray opens the context menu by itself; the popover closes first.
        if (m_popover)
            m_popover->close();
        break;
    case QSystemTrayIcon::Trigger:
    // A second click soon after the first arrives as a double click: still a click.
    case QSystemTrayIcon::DoubleClick:
        // Clicking the icon while the popover is open first closes it as an outside press. Without
        // the wasJustClosedByOutsideClick test, the same click would then open it again.
        if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)
            showStatusItemMenu();
        else if (!(m_popover && m_popover->wasJustClosedByOutsideClick()))
            togglePopover();
        break;
    default:
        break;
    }
}

void AppDelegate::togglePopover()
{
    if (!m_popover || !m_statusItem)
        return;
    if (m_popover->isShown()) {
        m_popover->close();
        return;
    }
    // The icon's rectangle may be invalid; the pointer then chooses the screen, and popoverFrame
    // receives no icon.
    const QRect icon = trayIconGeometry(*m_statusItem, *m_coordinator->platform().windowing);
    const QPoint pointer = QCursor::pos();
    QScreen *screen = screenContaining(icon.isValid() ? icon.center() : pointer);
    m_popover->show(popoverFrame(icon.isValid() ? std::optional<QRect>(icon) : std::nullopt,
                                 pointer, screen ? screen->geometry() : QRect(0, 0, 1280, 800),
                                 popoverSize));
}

void AppDelegate::popoverClosedByOutsidePress(const QPoint &globalPosition, Qt::MouseButton button,
                                              Qt::KeyboardModifiers modifiers)
{
    // The pointer grab sends a press on the tray icon to the popover, not to the tray: such
    // a right click (or Control-click) goes on to the menu, a left click only closes.
    const bool onIcon =
        m_statusItem && trayIconGeometry(*m_statusItem, *m_coordinator->platform().windowing)
                            .contains(globalPosition);
    // An empty icon rectangle contains no point, so the press then only closes the popover.
    if (onIcon && (button == Qt::RightButton || (modifiers & Qt::ControlModifier)))
        showStatusItemMenu();
}

void AppDelegate::showStatusItemMenu()
{
    if (m_popover)
        m_popover->close();
    // popup() returns at once and emits aboutToShow, so populateStatusItemMenu fills the menu on
    // this path too.
    if (m_statusMenu)
        m_statusMenu->popup(QCursor::pos());
}

void AppDelegate::populateStatusItemMenu()
{
    // Repeated here because the tray can open the menu by itself, without showStatusItemMenu.
    if (m_popover)
        m_popover->close();
    QMenu *menu = m_statusMenu.get();
    // Deletes the actions of the previous opening together with their connections. The titles
    // built below therefore show the shortcuts as they are set now.
    menu->clear();
    const AppSettings &shortcuts = *m_coordinator->settings();
    const auto addCapture = [this, menu](const QString &title, const HotkeyShortcut &shortcut,
                                         CaptureType kind) {
        connect(menu->addAction(title + QLatin1String(" (") + shortcut.displayString() +
                                QLatin1Char(')')),
                &QAction::triggered, this, [this, kind] { m_coordinator->capture(kind); });
    };
    addCapture(QStringLiteral("Capture Area"), shortcuts.areaCaptureShortcut(), CaptureType::area);
    addCapture(QStringLiteral("Capture Window"), shortcuts.windowCaptureShortcut(),
               CaptureType::window);
    addCapture(QStringLiteral("Capture Full Screen"), shortcuts.fullScreenCaptureShortcut(),
               CaptureType::fullScreen);
    menu->addSeparator();
    // The explicit nullopt selects the overload that takes an id, and the coordinator then clears
    // any earlier focus request.
    connect(menu->addAction(QStringLiteral("Show Main Library Window")), &QAction::triggered, this,
            [this] { m_coordinator->showLibrary(std::nullopt); });
    QAction *settings = menu->addAction(QStringLiteral("Settings…"));
    settings->setShortcut(QKeySequence(QStringLiteral("Ctrl+,")));
    connect(settings, &QAction::triggered, this, [this] { m_coordinator->showSettings(); });
    menu->addSeparator();
    QAction *quit = menu->addAction(QStringLiteral("Quit Tessarine"));
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    // Queued, so that the menu has finished handling the click before the application begins to
    // quit.
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

// Returns null when the QML window cannot be created; callers must check before using it.
QQuickWindow *AppDelegate::buildWindow(const QString &viewPath, const QString &title,
                                       const QSize &size)
{
    QQuickWindow *window = m_shell->createWindow(
        QStringLiteral("app/ShellWindow.qml"),
        {{QStringLiteral("coordinator"), QVariant::fromValue(m_coordinator.get())},
         {QStringLiteral("viewUrl"), QmlShell::moduleUrl(viewPath)},
         {QStringLiteral("title"), title},
         {QStringLiteral("width"), size.width()},
         {QStringLiteral("height"), size.height()}});
    if (window) {
        window->installEventFilter(this);
        m_hiddenWindowsMemory->watch(window);
    }
    return window;
}

void AppDelegate::bringForward(QQuickWindow *window)
{
    window->show();
    window->raise();
    window->requestActivate();
}

void AppDelegate::showLibraryWindow(std::optional<QUuid> focus)
{
    // Done before the window is built, so that a new view already finds the capture to select.
    if (focus)
        m_coordinator->setFocusedScreenshotID(focus);
    if (m_libraryWindow) {
        bringForward(m_libraryWindow);
        return;
    }
    QQuickWindow *window =
        buildWindow(QStringLiteral("views/LibraryView.qml"), QStringLiteral("Tessarine"),
                    LibraryWindowFrame::defaultSize);
    if (!window)
        return;
    const QString autosaveName = QLatin1String(LibraryWindowFrame::autosaveName);
    const auto saved =
        LibraryWindowFrame::fromText(m_defaults->stringValue(autosaveName).value_or(QString()));
    // A saved frame is looked up by its centre, so a window that straddled two screens returns to
    // the one holding its middle. Without a saved frame, the pointer's screen is used.
    QScreen *screen = screenContaining(saved ? saved->center() : QCursor::pos());
    window->setGeometry(LibraryWindowFrame::restoredFrame(
        saved, screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800)));
    // Every write of the defaults reaches the disk, so a drag is written once it rests.
    auto *saveFrame = new QTimer(window);
    saveFrame->setSingleShot(true);
    saveFrame->setInterval(300);
    // The geometry is read when the timer fires, so the last position is the one stored. The
    // window is both the timer's parent and the connection's context, so this cannot run after the
    // window is gone.
    connect(saveFrame, &QTimer::timeout, window, [this, window, autosaveName] {
        m_defaults->setString(autosaveName, LibraryWindowFrame::toText(window->geometry()));
    });
    // start() restarts a running timer: changes at 0, 100 and 200 ms lead to one write at about
    // 500 ms.
    const auto frameChanged = [saveFrame] { saveFrame->start(); };
    connect(window, &QWindow::xChanged, saveFrame, frameChanged);
    connect(window, &QWindow::yChanged, saveFrame, frameChanged);
    connect(window, &QWindow::widthChanged, saveFrame, frameChanged);
    connect(window, &QWindow::heightChanged, saveFrame, frameChanged);
    m_libraryWindow = window;
    bringForward(window);
}

void AppDelegate::showSettingsWindow()
{
    showCentredWindow(m_settingsWindow, QStringLiteral("views/SettingsView.qml"),
                      QStringLiteral("Tessarine Settings"), settingsWindowSize);
}

void AppDelegate::showOnboardingWindow()
{
    // Taken before the call that fills the pointer. Connecting again each time an existing window
    // is shown would make one dismissal run finishOnboarding several times.
    const bool isNew = !m_onboardingWindow;
    showCentredWindow(m_onboardingWindow, QStringLiteral("views/PermissionOnboardingView.qml"),
                      QStringLiteral("Welcome to Tessarine"), onboardingWindowSize);
    if (isNew && m_onboardingWindow) {
        // The signal is not a member of QQuickWindow, so it is connected by name at run time. This
        // needs finishOnboarding to remain a declared slot with no arguments.
        connect(m_onboardingWindow, SIGNAL(dismissRequested()), this, SLOT(finishOnboarding()));
    }
}

// slot refers to the caller's member, so the window built here is found again at the next call.
void AppDelegate::showCentredWindow(QPointer<QQuickWindow> &slot, const QString &viewPath,
                                    const QString &title, const QSize &size)
{
    if (!slot) {
        slot = buildWindow(viewPath, title, size);
        if (!slot)
            return;
        // Titled and closable only, at a fixed size: the window manager offers neither
        // minimise nor maximise, and no resizing.
        slot->setFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        slot->setMinimumSize(size);
        slot->setMaximumSize(size);
        // Only for a new window: a settings window opened again stays where the user left it.
        centre(slot);
    }
    bringForward(slot);
}

void AppDelegate::finishOnboarding()
{
    // Closing sends a Close event, which eventFilter passes to windowWillClose; the window is
    // deleted there, not here.
    if (m_onboardingWindow)
        m_onboardingWindow->close();
    showLibraryWindow();
}

void AppDelegate::windowWillClose(QQuickWindow *window)
{
    if (window == m_onboardingWindow) {
        // Cleared at once, so that the next request builds a new window. It also stops a second
        // pass: the filter is set on the application and on the window, and once the pointer is
        // null the later call no longer matches.
        m_onboardingWindow = nullptr;
        // The window is still handling its Close event, so it must live until control returns to
        // the event loop.
        window->deleteLater();
    }
}

bool AppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == m_onboardingWindow) {
        windowWillClose(m_onboardingWindow);
        // Lets the window go on to handle the event and close.
        return false;
    }
    // A key press reaches its window before the items inside it, so returning true below keeps the
    // shortcut from the view.
    if (event->type() != QEvent::KeyPress || !qobject_cast<QWindow *>(watched))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // An exact match: Ctrl+Shift+Q, for example, passes through to the view.
    if (key->modifiers() != Qt::ControlModifier)
        return false;
    if (key->key() == Qt::Key_Comma) {
        m_coordinator->showSettings();
        return true;
    }
    if (key->key() == Qt::Key_Q) {
        // Queued, so that this key event is fully delivered before the application quits.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return true;
    }
    return false;
}
