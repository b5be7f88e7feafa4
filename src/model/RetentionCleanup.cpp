#include "model/RetentionCleanup.h"

#include "model/ScreenshotItem.h"
#include "model/ThumbnailCache.h"
#include "platform/files/FileManager.h"
#include "platform/log/Log.h"
#include "platform/store/ModelContext.h"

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
        if (m_files.exists(path)) {
            if (const auto failure = m_files.moveToTrash(path)) {
                ++result.failedCount;
                tessarineLog(QStringLiteral("Auto-cleanup failed to trash ") +
                             QFileInfo(path).fileName() + QStringLiteral(": ") +
                             failure->description());
                continue;
            }
            ++result.trashedCount;
            result.freedBytes += item->fileSize();
        } else {
            ++result.trashedCount;
        }
        m_thumbnails.remove(ThumbnailCache::key(item->id(), ThumbnailCache::cardSize));
        m_context.remove(item);
    }
    return result;
}
