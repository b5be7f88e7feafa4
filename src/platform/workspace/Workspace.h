#pragma once

#include <QObject>
#include <QString>

#include <optional>

// A running application as the desktop names it.
struct ApplicationInfo
{
    QString name;
    // The desktop entry id (say "org.gnome.gedit"), else the WM_CLASS instance.
    std::optional<QString> bundleIdentifier;
    qint64 processId = 0;
};

// The desktop around us: opening and revealing files, settings pages, and which
// application is in front. Main thread only.
class Workspace : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Opens the file with the user's default application; false when nothing opened it.
    virtual bool openFile(const QString &path) = 0;
    // Shows the file selected in the file manager, else opens its folder.
    virtual bool revealFile(const QString &path) = 0;
    virtual bool openFolder(const QString &path) = 0;
    // Opens the running desktop's settings page nearest to the address; false (and
    // nothing happens) when the desktop has no such page or no settings tool.
    virtual bool openSettingsAddress(const QString &address) = 0;
    // The application whose window is active now, if it is known.
    virtual std::optional<ApplicationInfo> frontmostApplication() const = 0;

signals:
    // Another application's window became the active one.
    void applicationActivated(const ApplicationInfo &application);
};
