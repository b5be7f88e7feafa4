#include "app/TessarineApp.h"

#include "app/AppDelegate.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "model/StorageManager.h"
#include "platform/PlatformServices.h"
#include "platform/log/Log.h"
#include "platform/memory/FreedMemory.h"
#include "platform/paths/XdgPaths.h"
#include "services/InstanceHandover.h"

#include <QApplication>
#include <QTimer>

#include <cstring>

using namespace std::chrono_literals;

namespace {
// How long a relaunched instance waits for the one that started it to end.
constexpr auto relaunchWait = 15s;
} // namespace

TessarineApp::TessarineApp(int &argc, char **argv) : m_argc(argc), m_argv(argv) {}

bool TessarineApp::isRelaunch(const QStringList &arguments)
{
    return InstanceHandover::processToWaitFor(arguments).has_value();
}

int TessarineApp::exec()
{
    FreedMemory::returnLargeBlocksAtOnce();
    QStringList arguments;
    for (int i = 0; i < m_argc; ++i)
        arguments << QString::fromLocal8Bit(m_argv[i]);

    // Before anything else is built: a second start hands over to the running instance,
    // but a relaunch waits for the instance that started it to end.
    if (const auto previous = InstanceHandover::processToWaitFor(arguments))
        InstanceHandover::waitForProcessToEnd(*previous, relaunchWait);
    SingleInstance instance(StorageManager::storeFolder(XdgPaths()),
                            SingleInstance::folderFor(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    const Expected<bool> running =
        instance.tryBecomeRunningInstance(isRelaunch(arguments) ? 2s : 0ms);
    if (!running) {
        // Without the lock nothing keeps a second instance off the same library.
        tessarineLog(QStringLiteral("Cannot lock the library: ") + running.errorDescription());
        return 1;
    }
    if (!*running) {
        if (instance.askRunningInstanceToShowLibrary())
            return 0;
        tessarineLog(QStringLiteral("Another Tessarine is running but does not answer"));
        return 1;
    }

    QApplication application(m_argc, m_argv);
    QApplication::setApplicationName(QStringLiteral("Tessarine"));
    QApplication::setOrganizationName(QStringLiteral("Tessarine"));
    QApplication::setDesktopFileName(QStringLiteral("tessarine"));

    // A log-out or a kill ends the run as a quit from the menu does: the coordinator shuts
    // down and the library is closed cleanly.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received, &application,
                     [](int signalNumber) {
                         tessarineLog(QStringLiteral("Quitting on SIG") +
                                      QString::fromLatin1(sigabbrev_np(signalNumber)));
                         QCoreApplication::quit();
                     });

    AppDelegate delegate(PlatformServices::createDefault());
    instance.listen();
    QObject::connect(&instance, &SingleInstance::showLibraryRequested, &delegate, [&delegate] {
        delegate.applicationShouldHandleReopen(delegate.hasVisibleWindows());
    });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate,
                     [&delegate] { delegate.applicationWillTerminate(); });
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.applicationDidFinishLaunching(); });
    return application.exec();
}
