#include "model/AppSettings.h"
#include "platform/bookmark/InodeBookmarks.h"
#include "platform/defaults/QSettingsDefaults.h"
#include "platform/paths/XdgPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

// Until the application shell exists, the program builds the settings store and tells
// where Tessarine keeps its files.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tessarine"));

    QSettingsDefaults defaults;
    InodeBookmarks bookmarks;
    XdgPaths paths;
    AppSettings settings(defaults, bookmarks, paths);

    const QString store = QDir(paths.applicationSupportFolder())
                              .filePath(QStringLiteral("Tessarine/Tessarine.store"));
    QTextStream out(stdout);
    out << "Settings: " << defaults.fileName() << '\n'
        << "Store: " << store << '\n'
        << "Captures: " << settings.storageDirectoryURL().toLocalFile() << '\n';
    return 0;
}
