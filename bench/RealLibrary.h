/*
 * Puts the benchmarks on a StorageManager that works with real files, and times pieces of work
 * against it. The backends are plain members, so they live as long as the struct; start() passes
 * them to StorageManager::open and keeps the result in manager, which is null until then. The two
 * timing functions use none of this state and accept any callable.
 */
#pragma once

#include "model/AppSettings.h"
#include "model/StorageManager.h"
#include "platform/bookmark/InodeBookmarks.h"
#include "platform/defaults/QSettingsDefaults.h"
#include "platform/files/LinuxFileManager.h"
#include "platform/pasteboard/LinuxPasteboard.h"
#include "platform/paths/XdgPaths.h"
#include "platform/workspace/LinuxWorkspace.h"

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// The storage manager on the Linux backends, in the (temporary) HOME the benchmark runs in.
struct RealLibrary
{
    // Has to run before manager is used. A failed open ends the process through qFatal, so manager
    // is set whenever this returns.
    void start()
    {
        auto opened = StorageManager::open(settings, files, paths, workspace, pasteboard);
        if (!opened)
            qFatal("the library did not open: %s", qPrintable(opened.errorDescription()));
        manager = std::move(opened).value();
    }

    XdgPaths paths;
    QSettingsDefaults defaults;
    InodeBookmarks bookmarks;
    // Built from the three members above, which therefore have to stay declared before it.
    AppSettings settings{defaults, bookmarks, paths};
    LinuxFileManager files;
    LinuxWorkspace workspace;
    LinuxPasteboard pasteboard;
    // Declared last so that it is destroyed first, while the backends it was opened with still
    // exist.
    std::unique_ptr<StorageManager> manager;
};

inline double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The median of several runs.
inline double medianMilliseconds(int runs, const std::function<void()> &work)
{
    // runs must be at least 1, because the middle element is read without a check for an empty
    // vector. With an even number the upper middle is taken: 10 runs give index 5, the sixth
    // smallest time.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(milliseconds(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
