/*
 * Handles a clean-up in three steps: eligible() picks the captures, preview() adds up their sizes
 * without changing anything, and run() trashes the files. In run() the file goes first, and the
 * thumbnail and record follow only if it was moved or was already missing, so a file that stays
 * keeps its record.
 */
#include "model/RetentionCleanup.h"

#include "model/CaptureFileTrash.h"
#include "model/ModelContext.h"
#include "model/ScreenshotItem.h"
#include "model/ThumbnailCache.h"
#include "platform/files/FileManager.h"
#include "platform/log/Log.h"

#include <QFileInfo>

QList<ScreenshotItem *> RetentionCleanup::eligible(const QList<ScreenshotItem *> &items,
                                                   const QDateTime &cutoff)
{
    // Compared as instants once converted: comparing a local time costs a conversion each.
    const qint64 cutoffInstant = cutoff.toMSecsSinceEpoch();
    QList<ScreenshotItem *> result;
    for (ScreenshotItem *item : items) {
        if (!item->isPinned() && item->creationDate().toMSecsSinceEpoch() < cutoffInstant)
            result.append(item);
    }
    return result;
}

CleanupPreview RetentionCleanup::preview(const QList<ScreenshotItem *> &eligible) const
{
    CleanupPreview preview;
    preview.count = int(eligible.size());
    for (const ScreenshotItem *item : eligible) {
        // A size of 0 or less counts as not stored; the file is then asked, and one that gives no
        // size adds 0.
        if (item->fileSize() >= 1)
            preview.bytes += item->fileSize();
        else
            preview.bytes += m_files.fileSize(item->filePath()).value_or(0);
    }
    return preview;
}

CleanupResult RetentionCleanup::run(const QList<ScreenshotItem *> &eligible)
{
    CleanupResult result;
    for (ScreenshotItem *item : eligible) {
        const QString path = item->filePath();
        const CaptureFileTrash::Outcome outcome = CaptureFileTrash::moveToTrash(m_files, path);
        switch (outcome.result) {
        case CaptureFileTrash::Result::failed:
            ++result.failedCount;
            tessarineLog(QStringLiteral("Auto-cleanup failed to trash ") +
                         QFileInfo(path).fileName() + QStringLiteral(": ") + outcome.reason);
            // Goes on to the next capture, past the thumbnail and record removal below the switch.
            continue;
        case CaptureFileTrash::Result::moved:
            ++result.trashedCount;
            result.freedBytes += item->fileSize();
            break;
        case CaptureFileTrash::Result::missing:
            // The record still goes, so it is counted, but no bytes are freed.
            ++result.trashedCount;
            break;
        }
        m_thumbnails.remove(ThumbnailCache::key(item->id(), ThumbnailCache::cardSize));
        m_context.remove(item);
    }
    return result;
}
