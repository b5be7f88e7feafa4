// Builds the storage manager on the Linux backends in the current environment and prints
// how many records it found; for tests of what happens when no store can be opened (the
// process ends then).
#include "model/AppSettings.h"
#include "model/StorageManager.h"
#include "platform/bookmark/InodeBookmarks.h"
#include "platform/defaults/QSettingsDefaults.h"
#include "platform/files/LinuxFileManager.h"
#include "platform/pasteboard/LinuxPasteboard.h"
#include "platform/paths/XdgPaths.h"
#include "platform/workspace/LinuxWorkspace.h"

#include <QGuiApplication>

#include <cstdio>
#include <sys/resource.h>

int main(int argc, char *argv[])
{
    // The expected abort should leave no core file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    QGuiApplication app(argc, argv);
    XdgPaths paths;
    QSettingsDefaults defaults;
    InodeBookmarks bookmarks;
    AppSettings settings(defaults, bookmarks, paths);
    LinuxFileManager files;
    LinuxWorkspace workspace;
    LinuxPasteboard pasteboard;
    StorageManager manager(settings, files, paths, workspace, pasteboard);
    std::printf("records: %lld\n", qlonglong(manager.screenshots().size()));
    return 0;
}
