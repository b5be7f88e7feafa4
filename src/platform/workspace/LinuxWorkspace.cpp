#include "platform/workspace/LinuxWorkspace.h"

#include "platform/workspace/X11ActiveWindowWatcher.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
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
    const bool fileManagerReachable =
        bus.isConnected() && bus.interface() &&
        (bus.interface()->isServiceRegistered(service) ||
         bus.interface()->activatableServiceNames().value().contains(service));
    if (fileManagerReachable) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                           service, QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
        if (bus.call(call, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage)
            return true;
    }
    return openFolder(QFileInfo(path).absolutePath());
}

bool LinuxWorkspace::openFolder(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool LinuxWorkspace::openSettingsAddress(const QString &)
{
    return false;
}

std::optional<ApplicationInfo> LinuxWorkspace::frontmostApplication() const
{
    return m_activeWindowWatcher->activeApplication();
}
