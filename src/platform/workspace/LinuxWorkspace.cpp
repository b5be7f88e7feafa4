/*
 * Hands each request to something outside the process: Qt's URL opener for files and folders, a
 * file manager on the session bus for revealing, a detached program for settings. A settings
 * request passes through two lookups, address to page and then page to command, and an empty
 * result from either ends it with false. The application in front comes from a watcher made in the
 * constructor, whose signal is relayed as this class's own.
 */
#include "platform/workspace/LinuxWorkspace.h"

#include "platform/workspace/X11ActiveWindowWatcher.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

LinuxWorkspace::LinuxWorkspace(QObject *parent)
    : Workspace(parent), m_activeWindowWatcher(new X11ActiveWindowWatcher(this))
{
    connect(m_activeWindowWatcher, &X11ActiveWindowWatcher::applicationActivated, this,
            &Workspace::applicationActivated);
}

bool LinuxWorkspace::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool LinuxWorkspace::revealFile(const QString &path)
{
    static const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A file manager that isn't running still counts when the bus can start it on demand. The
    // order matters: interface() is null without a connection, and the activatable names are
    // fetched only when the service isn't registered.
    const bool fileManagerReachable =
        bus.isConnected() && bus.interface() &&
        (bus.interface()->isServiceRegistered(service) ||
         bus.interface()->activatableServiceNames().value().contains(service));
    if (fileManagerReachable) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                           service, QStringLiteral("ShowItems"));
        // ShowItems takes URIs, not plain paths, and a startup id as its second argument; the
        // call's signature needs both.
        call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
        // Blocks the caller for up to five seconds. An error or a timeout comes back as another
        // message type and falls through to opening the folder.
        if (bus.call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage)
            return true;
    }
    return openFolder(QFileInfo(path).absolutePath());
}

bool LinuxWorkspace::openFolder(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

namespace {

// The settings pages the application asks for, by what the address names.
enum class SettingsPage { screenRecording, keyboardShortcuts };

std::optional<SettingsPage> settingsPageFor(const QString &address)
{
    // Tested first, so an address that holds both words gives screenRecording.
    if (address.contains(QLatin1String("Privacy_ScreenCapture")))
        return SettingsPage::screenRecording;
    if (address.contains(QLatin1String("keyboard"), Qt::CaseInsensitive))
        return SettingsPage::keyboardShortcuts;
    return std::nullopt;
}

struct SettingsCommand
{
    QString program;
    QStringList arguments;
};

// The running desktop's own settings tool and the page of it nearest to what was asked.
// X11 has no screen-recording permission: GNOME's privacy page is the nearest there is;
// Plasma and Xfce have none.
std::optional<SettingsCommand> settingsCommandFor(SettingsPage page)
{
    // The variable is a colon-separated list: "ubuntu:GNOME" becomes "ubuntu" and "gnome", and the
    // second matches below. Unset, it gives an empty list and so no command.
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP")
                                     .toLower()
                                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Matches whole entries, already lower-cased, so names passed here must be lower case.
    const auto runs = [&](const char *name) { return desktops.contains(QLatin1String(name)); };
    if (runs("gnome") || runs("unity") || runs("budgie")) {
        return SettingsCommand{QStringLiteral("gnome-control-center"),
                               {page == SettingsPage::screenRecording
                                    ? QStringLiteral("privacy")
                                    : QStringLiteral("keyboard")}};
    }
    if (runs("kde") && page == SettingsPage::keyboardShortcuts)
        return SettingsCommand{QStringLiteral("systemsettings"), {QStringLiteral("kcm_keys")}};
    if (runs("xfce") && page == SettingsPage::keyboardShortcuts)
        return SettingsCommand{QStringLiteral("xfce4-keyboard-settings"), {}};
    return std::nullopt;
}

} // namespace

bool LinuxWorkspace::openSettingsAddress(const QString &address)
{
    const std::optional<SettingsPage> page = settingsPageFor(address);
    if (!page)
        return false;
    const std::optional<SettingsCommand> command = settingsCommandFor(*page);
    if (!command)
        return false;
    const QString program = QStandardPaths::findExecutable(command->program);
    if (program.isEmpty())
        return false;
    // True means the program started, not that its page appeared.
    return QProcess::startDetached(program, command->arguments);
}

std::optional<ApplicationInfo> LinuxWorkspace::frontmostApplication() const
{
    return m_activeWindowWatcher->activeApplication();
}
