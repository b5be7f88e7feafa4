/*
 * Turns an X11 window, or a bare WM_CLASS pair, into an application name and identifier.
 * applicationOfWindow reads WM_CLASS and the process id from the X server and passes them to
 * fromWindowClass, which looks for a desktop entry and falls back on the raw class strings.
 * ownApplication sends this process's own pair down the same path, so both are named by one rule.
 * The lookups share a single index of .desktop files, which checks its folders on each call and
 * rescans them only after a change.
 */
#include "platform/workspace/X11Applications.h"

#include "platform/x11/XcbSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace xcb_support;

struct DesktopEntry
{
    QString id;
    QString name;
};

// Every desktop entry in the XDG applications folders, indexed by what a WM_CLASS can match.
// Rebuilt when one of the folders changes, so that a scan is not repeated for every window.
class DesktopEntryIndex
{
public:
    // Tries StartupWMClass for both strings before it looks at file ids, and the class before the
    // instance in each round. With class Foo and instance bar, an entry whose StartupWMClass is
    // bar therefore beats a file named foo.desktop. Keys are stored and looked up in lower case.
    std::optional<DesktopEntry> find(const QString &instance, const QString &className)
    {
        refreshIfChanged();
        for (const QString &key : {className, instance}) {
            if (key.isEmpty())
                continue;
            if (auto it = m_byWindowClass.constFind(key.toLower()); it != m_byWindowClass.cend())
                return *it;
        }
        for (const QString &key : {className, instance}) {
            if (key.isEmpty())
                continue;
            if (auto it = m_byId.constFind(key.toLower()); it != m_byId.cend())
                return *it;
            if (auto it = m_byIdTail.constFind(key.toLower()); it != m_byIdTail.cend())
                return *it;
        }
        return std::nullopt;
    }

private:
    static QStringList folders()
    {
        QStringList result;
        for (const QString &data :
             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            result << data + QStringLiteral("/applications");
        return result;
    }

    // The stamp joins each folder with its modification time, which moves when files are added,
    // removed or renamed in it. A missing folder gets an empty time, so its later appearance
    // changes the stamp as well.
    void refreshIfChanged()
    {
        QStringList stamp;
        for (const QString &folder : folders()) {
            const QFileInfo info(folder);
            stamp << folder + QLatin1Char('@') +
                         (info.exists() ? QString::number(info.lastModified().toMSecsSinceEpoch())
                                        : QString());
        }
        if (stamp == m_stamp)
            return;
        m_stamp = stamp;
        m_byWindowClass.clear();
        m_byId.clear();
        m_byIdTail.clear();
        // The first folder wins: the user's own entries come before the system's.
        for (const QString &folder : folders()) {
            QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                // Subfolders become part of the id: kde/viewer.desktop gives kde-viewer.
                QString id = QDir(folder).relativeFilePath(path);
                id.chop(int(qstrlen(".desktop")));
                id.replace(QLatin1Char('/'), QLatin1Char('-'));
                // An entry that add() turned down is not in m_byId, so a file with the same id in
                // a later folder can still take its place.
                if (m_byId.contains(id.toLower()))
                    continue;
                add(id, path);
            }
        }
    }

    void add(const QString &id, const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        QString name;
        QString windowClass;
        bool inMainGroup = false;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            // Other groups, such as those for desktop actions, carry Name keys of their own that
            // would otherwise overwrite the application's name.
            if (line.startsWith(QLatin1Char('['))) {
                inMainGroup = line == QLatin1String("[Desktop Entry]");
                continue;
            }
            if (!inMainGroup)
                continue;
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            const QString key = line.left(equals).trimmed();
            // The exact comparison passes over translated keys such as Name[de], so the
            // untranslated name is kept.
            if (key == QLatin1String("Name"))
                name = line.mid(equals + 1).trimmed();
            else if (key == QLatin1String("StartupWMClass"))
                windowClass = line.mid(equals + 1).trimmed();
        }
        if (name.isEmpty())
            return;
        const DesktopEntry entry{id, name};
        m_byId.insert(id.toLower(), entry);
        // Lets a window class of Viewer find org.example.Viewer. An id without a dot equals its
        // tail and is left to m_byId; when two ids share a tail, the first one scanned keeps it.
        const QString tail = id.section(QLatin1Char('.'), -1).toLower();
        if (tail != id.toLower() && !m_byIdTail.contains(tail))
            m_byIdTail.insert(tail, entry);
        if (!windowClass.isEmpty() && !m_byWindowClass.contains(windowClass.toLower()))
            m_byWindowClass.insert(windowClass.toLower(), entry);
    }

    QStringList m_stamp;
    QHash<QString, DesktopEntry> m_byWindowClass;
    QHash<QString, DesktopEntry> m_byId;
    QHash<QString, DesktopEntry> m_byIdTail;
};

// Created on first use and then shared. A lookup may rebuild the maps and takes no lock, hence the
// main-thread rule.
DesktopEntryIndex &desktopEntries()
{
    static DesktopEntryIndex index;
    return index;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const auto interned = reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr));
    return interned ? interned->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

std::optional<ApplicationInfo> X11Applications::applicationOfWindow(quint32 window)
{
    xcb_connection_t *c = connection();
    if (!c || window == 0)
        return std::nullopt;
    // Interned on the first call that has a connection and kept for the life of the process.
    static const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    // Both requests go out before either reply is awaited, which saves a round trip. The length
    // counts 32-bit units, so 256 allows up to 1024 bytes of WM_CLASS.
    const auto classCookie =
        xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    const auto pidCookie = xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    // For a window that is gone both replies are null; the strings stay empty, the process id
    // stays 0 and the test further down returns none.
    const auto classReply = reply(xcb_get_property_reply(c, classCookie, nullptr));
    const auto pidReply = reply(xcb_get_property_reply(c, pidCookie, nullptr));

    QString instance;
    QString className;
    if (classReply && classReply->format == 8) {
        // WM_CLASS holds two NUL-terminated strings: the instance, then the class.
        const QByteArray raw(static_cast<const char *>(xcb_get_property_value(classReply.get())),
                             xcb_get_property_value_length(classReply.get()));
        // The bytes viewer, NUL, Viewer, NUL split into viewer, Viewer and an empty rest. value()
        // gives an empty array for a part that is not there.
        const QList<QByteArray> parts = raw.split('\0');
        instance = QString::fromLocal8Bit(parts.value(0));
        className = QString::fromLocal8Bit(parts.value(1));
    }
    qint64 pid = 0;
    if (pidReply && pidReply->format == 32 && xcb_get_property_value_length(pidReply.get()) >= 4)
        pid = *static_cast<const quint32 *>(xcb_get_property_value(pidReply.get()));
    // A process id alone is enough to pass; the result then has an empty name, which
    // CaptureManager does not record as a source.
    if (instance.isEmpty() && className.isEmpty() && pid == 0)
        return std::nullopt;
    return fromWindowClass(instance, className, pid);
}

ApplicationInfo X11Applications::fromWindowClass(const QString &instance, const QString &className,
                                                 qint64 processId)
{
    ApplicationInfo info;
    info.processId = processId;
    if (const auto entry = desktopEntries().find(instance, className)) {
        info.name = entry->name;
        info.bundleIdentifier = entry->id;
        return info;
    }
    info.name = className.isEmpty() ? instance : className;
    if (!instance.isEmpty())
        info.bundleIdentifier = instance;
    return info;
}

ApplicationInfo X11Applications::ownApplication()
{
    // The same pair Qt's xcb platform writes into WM_CLASS of each of our windows.
    QString instance = qEnvironmentVariable("RESOURCE_NAME");
    const QStringList arguments = QCoreApplication::arguments();
    if (instance.isEmpty() && !arguments.isEmpty())
        instance = QFileInfo(arguments.first()).fileName();
    QString className = QCoreApplication::applicationName();
    // The class becomes the instance with its first letter raised, viewer giving Viewer. An empty
    // instance has no letter to raise and leaves both strings empty.
    if (className.isEmpty()) {
        className = instance;
        if (!className.isEmpty())
            className[0] = className.at(0).toUpper();
    }
    return fromWindowClass(instance, className, QCoreApplication::applicationPid());
}
