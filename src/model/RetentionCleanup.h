#pragma once

#include "model/CleanupResult.h"

#include <QDateTime>
#include <QList>

class FileManager;
class ModelContext;
class ScreenshotItem;
class ThumbnailCache;

// The work of one retention clean-up: which captures are old enough, what removing them
// would free, and moving their files to the Trash. The caller saves and refetches. Main
// thread only.
class RetentionCleanup final
{
public:
    RetentionCleanup(FileManager &files, ModelContext &context, ThumbnailCache &thumbnails)
        : m_files(files), m_context(context), m_thumbnails(thumbnails)
    {
    }

    // The unpinned captures made strictly before cutoff, in list order.
    static QList<ScreenshotItem *> eligible(const QList<ScreenshotItem *> &items,
                                            const QDateTime &cutoff);
    // Their number and bytes: the stored size, or the file's own when none is stored.
    CleanupPreview preview(const QList<ScreenshotItem *> &eligible) const;
    // Moves each file to the Trash and deletes the record from the context (unsaved). A
    // record whose file is already gone is deleted too; one whose file won't move, or
    // whose path holds no capture file of ours (see CaptureFileTrash), stays, counted as
    // failed, with a log line.
    CleanupResult run(const QList<ScreenshotItem *> &eligible);

private:
    FileManager &m_files;
    ModelContext &m_context;
    ThumbnailCache &m_thumbnails;
};
