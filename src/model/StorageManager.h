#pragma once

#include "model/CaptureFileWriter.h"
#include "model/CaptureResult.h"
#include "model/CleanupResult.h"
#include "model/LibraryQueries.h"
#include "model/OCRResult.h"
#include "model/RetentionPeriod.h"
#include "model/ThumbnailCache.h"
#include "platform/Expected.h"
#include "platform/tasks/Task.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QUuid>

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
class ScreenshotItem;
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

public:
    using RetentionProvider = std::function<RetentionPeriod()>;

    static constexpr std::chrono::seconds cleanupInterval{21600};

    // Opens the store "Tessarine/Tessarine.store" in the application-support folder, or,
    // when it can't be opened, the fallback store beside that folder (logged). Ends the
    // process when neither opens. Then creates the storage folder and fetches the records.
    StorageManager(AppSettings &settings, FileManager &fileManager, const Paths &paths,
                   Workspace &workspace, Pasteboard &pasteboard, QObject *parent = nullptr);
    ~StorageManager() override;

    // The folder "Tessarine" of the application-support folder, where the store lives.
    static QString storeFolder(const Paths &paths);
    // Where the fallback store lives: a file of its own, so captures recorded while the
    // main store is unusable are kept, and the main store is never touched.
    static QString fallbackStorePath(const Paths &paths);

    QList<ScreenshotItem *> screenshots() const { return m_screenshots; }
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
    QUrl ensureStorageDirectory();
    // Fetches every record newest first into screenshots; on failure logs and empties it.
    void reloadScreenshots();

    // Writes the capture as a new PNG file in the storage folder and records it. Fails,
    // creating no record, with the file error when the file can't be written; fails with
    // the store's error when the record can't be saved (the file stays, the record waits
    // in the context for the next save).
    Expected<ScreenshotItem *> saveScreenshot(const CaptureResult &capture);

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
    void togglePin(ScreenshotItem *item);
    // Adds the trimmed tag unless it is empty or the record has it in any letter case.
    void addTag(const QString &tag, ScreenshotItem *item);
    // Removes every tag equal to the given one but for letter case.
    void removeTag(const QString &tag, ScreenshotItem *item);
    // Moves the file to the Trash and deletes the record, also when the move fails (logged).
    void moveToTrash(ScreenshotItem *item);
    void revealInFinder(ScreenshotItem *item);
    void openInDefaultApp(ScreenshotItem *item);

    // A thumbnail whose longer side is at most maxPixelSize, cached; a null image when the
    // size is not a finite positive number or the file is missing or unreadable.
    QImage thumbnail(ScreenshotItem *item, double maxPixelSize);
    // The whole image from the file, not cached; a null image when it can't be read.
    QImage image(ScreenshotItem *item) const;
    // Puts the image on the clipboard as an image and as PNG bytes.
    void copyImageToClipboard(const QImage &image);

    // What a clean-up with this period would remove now.
    CleanupPreview cleanupPreview(RetentionPeriod period) const;
    // Moves unpinned captures older than the period to the Trash and deletes their records;
    // records lastCleanupDate and lastCleanupResult.
    CleanupResult runCleanupNow(RetentionPeriod period);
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
    void cleanupSchedulerTaskChanged();
    void lastCleanupResultChanged();
    void effectiveRetentionProviderChanged();

private:
    void openStore(const Paths &paths);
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
};
