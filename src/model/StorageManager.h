#pragma once

#include "model/CaptureFileWriter.h"
#include "model/CaptureResult.h"
#include "model/CleanupResult.h"
#include "model/LibraryQueries.h"
#include "model/OCRResult.h"
#include "model/RetentionPeriod.h"
#include "model/ScreenshotItem.h"
#include "model/ThumbnailCache.h"
#include "platform/Expected.h"
#include "platform/tasks/Task.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppSettings;
class FileManager;
class LibraryFilter;
class ModelContainer;
class ModelContext;
class Pasteboard;
class Paths;
class RetentionCleanup;
class Workspace;

// The capture library: the record store with its one model context, the list of every
// record that the views observe (newest first), the capture files in the storage folder,
// thumbnails, and the retention clean-up with its six-hour scheduler. Every change to the
// records is saved and followed by a fresh fetch of the whole list. Records hold their
// creationDate in UTC (show it with toLocalTime()). Main thread only; the layers passed in
// must outlive it.
class StorageManager final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<ScreenshotItem *> screenshots READ screenshots NOTIFY screenshotsChanged FINAL)
    Q_PROPERTY(Task *cleanupSchedulerTask READ cleanupSchedulerTask NOTIFY
                   cleanupSchedulerTaskChanged FINAL)
    // The number of records, pinned records and the bytes of all capture files.
    Q_PROPERTY(int count READ count NOTIFY screenshotsChanged FINAL)
    Q_PROPERTY(int pinnedCount READ pinnedCount NOTIFY libraryCountsChanged FINAL)
    Q_PROPERTY(qint64 totalFileSize READ totalFileSize NOTIFY libraryCountsChanged FINAL)
    // Null until a clean-up ran, then its CleanupResult.
    Q_PROPERTY(QVariant lastCleanupResult READ lastCleanupResultVariant NOTIFY
                   lastCleanupResultChanged FINAL)

public:
    using RetentionProvider = std::function<RetentionPeriod()>;

    static constexpr std::chrono::seconds cleanupInterval{21600};

    // Opens the store "Tessarine/Tessarine.store" in the application-support folder, or,
    // when it can't be opened, the fallback store beside that folder (logged), then creates
    // the storage folder and fetches the records. Fails with the fallback store's error
    // when neither opens; the application can't run then.
    static Expected<std::unique_ptr<StorageManager>>
    open(AppSettings &settings, FileManager &fileManager, const Paths &paths, Workspace &workspace,
         Pasteboard &pasteboard, QObject *parent = nullptr);
    ~StorageManager() override;

    // The folder "Tessarine" of the application-support folder, where the store lives.
    static QString storeFolder(const Paths &paths);
    // Where the fallback store lives: a file of its own, so captures recorded while the
    // main store is unusable are kept, and the main store is never touched.
    static QString fallbackStorePath(const Paths &paths);

    QList<ScreenshotItem *> screenshots() const { return m_screenshots; }
    int count() const { return int(m_screenshots.size()); }
    Task *cleanupSchedulerTask() const { return m_cleanupSchedulerTask; }
    std::optional<CleanupResult> lastCleanupResult() const { return m_lastCleanupResult; }
    const RetentionProvider &effectiveRetentionProvider() const
    {
        return m_effectiveRetentionProvider;
    }
    // The period scheduled clean-ups use; every assignment notifies.
    void setEffectiveRetentionProvider(RetentionProvider provider);

    // The storage folder, created (with the folders above it) when nothing is there; a
    // failure to create it shows later, when a capture is written.
    Q_INVOKABLE QUrl ensureStorageDirectory();
    // Creates the storage folder when it is missing and opens it in the file manager.
    Q_INVOKABLE void openStorageFolder();
    // Fetches every record newest first into screenshots; on failure logs and empties it.
    Q_INVOKABLE void reloadScreenshots();

    using SaveCompletion = std::function<void(const Expected<ScreenshotItem *> &)>;

    // Writes the capture as a new PNG file in the storage folder and records it. Fails,
    // creating no record, with the file error when the file can't be written; fails with
    // the store's error when the record can't be saved, and then takes the new file and
    // the unsaved record back, so a failed capture leaves neither. Encodes and writes on
    // the calling thread.
    Expected<ScreenshotItem *> saveScreenshot(const CaptureResult &capture);
    // saveScreenshot with the encode and the file write on a thread of their own, so that
    // the GUI thread stays free: returns at once, names the file by this moment, records
    // the capture here on the main thread once its file is written and then runs done with
    // the record or the error. The files are written one after the other, in the order
    // asked for. done does not run when the manager is destroyed first; the capture is
    // still recorded then.
    void saveScreenshotInBackground(const CaptureResult &capture, SaveCompletion done);
    // Waits for the files being written in the background and records them now, each
    // followed by its done.
    void finishPendingSaves();
    int pendingSaveCount() const { return int(m_pendingSaves.size()); }

    // The library queries over screenshots; see LibraryQueries.
    QList<ScreenshotItem *> filteredScreenshots(const LibraryFilter &filter,
                                                const QString &query) const;
    static QList<DateSectionGroup> groupedByDateSection(const QList<ScreenshotItem *> &items);
    int pinnedCount() const;
    qint64 totalFileSize() const;
    QList<NameCount> sourceAppCounts() const;
    QList<NameCount> tagCounts() const;

    // Record actions. Each does nothing for a record that is no longer in the library.
    // Stores a recognition result in the record with that id, if there still is one.
    void applyOCRResult(const QUuid &id, const OCRResult &result, bool autoTag);
    Q_INVOKABLE void togglePin(ScreenshotItem *item);
    // Adds the trimmed tag unless it is empty or the record has it in any letter case
    // (folded as search folds them, so "Straße" and "STRASSE" are one tag).
    void addTag(const QString &tag, ScreenshotItem *item);
    // Removes every tag equal to the given one but for letter case, folded likewise.
    Q_INVOKABLE void removeTag(const QString &tag, ScreenshotItem *item);
    // Moves the file to the Trash and deletes the record, also when the move fails or the
    // path holds no capture file of ours, which stays where it is (both logged).
    Q_INVOKABLE void moveToTrash(ScreenshotItem *item);
    Q_INVOKABLE void revealInFinder(ScreenshotItem *item);
    Q_INVOKABLE void openInDefaultApp(ScreenshotItem *item);
    // addTag for the views: whether the tag was added.
    Q_INVOKABLE bool addTagToItem(const QString &tag, ScreenshotItem *item);
    // Puts the capture on the clipboard: its image, and its file's own PNG bytes when the
    // file can be read. False, with the clipboard untouched, when there is no image.
    Q_INVOKABLE bool copyImage(ScreenshotItem *item);
    // Puts the text on the clipboard as plain text.
    Q_INVOKABLE void copyText(const QString &text);

    // Forgets every cached thumbnail, for when no window shows any.
    void releaseThumbnails() { m_thumbnailCache.clear(); }
    // A thumbnail whose longer side is at most maxPixelSize, cached; a null image when the
    // size is not a finite positive number or the file is missing or unreadable.
    QImage thumbnail(ScreenshotItem *item, double maxPixelSize);
    // The whole image from the file, not cached; a null image when it can't be read.
    QImage image(ScreenshotItem *item) const;
    // Puts the image on the clipboard as an image and as PNG bytes.
    void copyImageToClipboard(const QImage &image);
    // The thumbnail of the record with that id, decoded on a worker thread unless it is
    // cached; `done` runs on the main thread with it (a null image when there is no such
    // record, no readable file, or `cancelled` was set before the decoding started). It
    // does not run when the manager is destroyed first.
    void loadThumbnail(const QUuid &id, double maxPixelSize,
                       std::shared_ptr<const std::atomic_bool> cancelled,
                       std::function<void(const QImage &)> done);

    // What a clean-up with this period would remove now.
    Q_INVOKABLE CleanupPreview cleanupPreview(RetentionPeriodEnum::RetentionPeriod period) const;
    // Moves unpinned captures older than the period to the Trash and deletes their records;
    // records lastCleanupDate and lastCleanupResult.
    Q_INVOKABLE CleanupResult runCleanupNow(RetentionPeriodEnum::RetentionPeriod period);
    // Replaces any running scheduler with one that runs a clean-up now and then every six
    // hours (on a clock that runs through suspend), whenever autoDeleteEnabled is on then.
    void startCleanupScheduler();
    // Cancels the scheduler and forgets it.
    void stopCleanupScheduler();

    // Shortens the six hours between scheduled clean-ups, for tests.
    void setCleanupIntervalForTesting(std::chrono::milliseconds interval)
    {
        m_cleanupInterval = interval;
    }

signals:
    void screenshotsChanged();
    // A field of a record in the library changed (saved or not).
    void screenshotChanged(ScreenshotItem *item, ScreenshotItem::Field field);
    // pinnedCount or totalFileSize may have changed.
    void libraryCountsChanged();
    void cleanupSchedulerTaskChanged();
    void lastCleanupResultChanged();
    void effectiveRetentionProviderChanged();

private:
    struct PendingSave;

    // On the opened store; fallbackToMoveIn names the fallback store whose records belong
    // in it, when the store is the library's own.
    StorageManager(AppSettings &settings, FileManager &fileManager, Workspace &workspace,
                   Pasteboard &pasteboard, std::unique_ptr<ModelContainer> container,
                   const std::optional<QString> &fallbackToMoveIn, QObject *parent);

    QVariant lastCleanupResultVariant() const;
    Expected<ScreenshotItem *> recordCapture(const CaptureResult &capture, const QString &path,
                                             const QDateTime &creationDate);
    void completeSave(const std::shared_ptr<PendingSave> &save);
    void moveInFallbackRecords(const QString &fallbackPath);
    void saveContext();
    void setScreenshots(const QList<ScreenshotItem *> &screenshots);
    void setCleanupSchedulerTask(Task *task);
    void setLastCleanupResult(const std::optional<CleanupResult> &result);
    void scheduleCleanup(Task *task, std::chrono::milliseconds delay, Task::Clock clock);
    RetentionPeriod retentionPeriodInEffect() const;
    bool isInLibrary(const ScreenshotItem *item) const;

    AppSettings &m_settings;
    FileManager &m_fileManager;
    Workspace &m_workspace;
    Pasteboard &m_pasteboard;
    ThumbnailCache m_thumbnailCache;
    std::unique_ptr<ModelContainer> m_modelContainer;
    // After the container: the context and its records go first.
    std::unique_ptr<ModelContext> m_modelContext;
    CaptureFileWriter m_fileWriter;
    std::unique_ptr<RetentionCleanup> m_cleanup;
    QPointer<Task> m_cleanupSchedulerTask;
    QList<ScreenshotItem *> m_screenshots;
    std::optional<CleanupResult> m_lastCleanupResult;
    RetentionProvider m_effectiveRetentionProvider;
    std::chrono::milliseconds m_cleanupInterval = cleanupInterval;
    // Oldest first.
    QList<std::shared_ptr<PendingSave>> m_pendingSaves;
    // One thread: files are written in the order of their captures, so names taken within
    // one second count up in that order too.
    QThreadPool m_savePool;
    // Last: its destruction waits for running decodes, before anything they report to goes.
    QThreadPool m_thumbnailPool;
};
