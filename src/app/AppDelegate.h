#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QSystemTrayIcon>
#include <QUuid>

#include <memory>
#include <optional>

class AppCoordinator;
class Defaults;
class HiddenWindowsMemory;
class PopoverWindow;
class QMenu;
class QmlShell;
struct PlatformServices;

// The application's surfaces on the desktop: the tray icon with its popover and menu, and
// the library, settings and onboarding windows, each built on first use. It owns the
// coordinator and answers the application's life-cycle events. Main thread.
class AppDelegate final : public QObject
{
    Q_OBJECT

public:
    explicit AppDelegate(PlatformServices services, QObject *parent = nullptr);
    ~AppDelegate() override;

    AppCoordinator *coordinator() const { return m_coordinator.get(); }

    // Launching has finished: tray icon, popover, callbacks, library window, start.
    void applicationDidFinishLaunching();
    // Tessarine was started again while running: bring the library window forward.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    // Whether one of the library, settings and onboarding windows is on screen.
    bool hasVisibleWindows() const;
    void applicationWillTerminate();
    // Closing the last window never quits: Tessarine stays in the tray. Applied to the
    // application when it has finished launching.
    static bool applicationShouldTerminateAfterLastWindowClosed() { return false; }

    void setupStatusItem();
    void setupPopover();
    // Opens and closes what the coordinator asks for.
    void bindCoordinatorCallbacks();
    void showLibraryWindow(std::optional<QUuid> focus = std::nullopt);
    void showSettingsWindow();
    void showOnboardingWindow();
    void togglePopover();
    // Closes the popover and shows the tray menu, built anew, at the pointer.
    void showStatusItemMenu();
    void handleStatusItemClick(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon *statusItem() const { return m_statusItem; }
    PopoverWindow *popover() const { return m_popover; }
    QMenu *statusItemMenu() const { return m_statusMenu.get(); }
    QQuickWindow *libraryWindow() const { return m_libraryWindow; }
    QQuickWindow *settingsWindow() const { return m_settingsWindow; }
    QQuickWindow *onboardingWindow() const { return m_onboardingWindow; }

public slots:
    // The onboarding ended: its window closes and the library window comes forward.
    void finishOnboarding();

protected:
    // Ctrl+, (settings) and Ctrl+Q (quit) in every window of ours.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void populateStatusItemMenu();
    // A window around the view of the module at viewPath ("views/LibraryView.qml").
    QQuickWindow *buildWindow(const QString &viewPath, const QString &title, const QSize &size);
    // Builds the window into slot on first use, centred, and brings it forward.
    void showCentredWindow(QPointer<QQuickWindow> &slot, const QString &viewPath,
                           const QString &title, const QSize &size);
    void bringForward(QQuickWindow *window);
    void windowWillClose(QQuickWindow *window);
    void popoverClosedByOutsidePress(const QPoint &globalPosition, Qt::MouseButton button,
                                     Qt::KeyboardModifiers modifiers);

    // Owned by the coordinator's platform services.
    Defaults *m_defaults = nullptr;
    std::unique_ptr<AppCoordinator> m_coordinator;
    QmlShell *m_shell = nullptr; // the coordinator's
    QSystemTrayIcon *m_statusItem = nullptr;
    std::unique_ptr<QMenu> m_statusMenu;
    PopoverWindow *m_popover = nullptr;
    // Declared before the windows it watches, so it is destroyed after them.
    std::unique_ptr<HiddenWindowsMemory> m_hiddenWindowsMemory;
    QPointer<QQuickWindow> m_libraryWindow;
    QPointer<QQuickWindow> m_settingsWindow;
    QPointer<QQuickWindow> m_onboardingWindow;
};
