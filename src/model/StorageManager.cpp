/*
 * Runs the capture library: opens the store, writes captures to disk, records them, and carries
 * out the edits, deletions, thumbnail loads and cleanups on those records. An edit follows one
 * path: check that the record is in the library, change it through its setters, saveContext(),
 * then reloadScreenshots(), which fetches the list again and signals only when it differs.
 * Background file writing and thumbnail decoding run on two thread pools that queue their results
 * back to the manager's thread, where records, cache and signals are handled. Filters and counts
 * are worked out from m_screenshots, the list the last reload left.
 */
#include "model/StorageManager.h"

#include "model/AppSettings.h"
#include "model/CaptureFileTrash.h"
#include "model/CaptureImageReader.h"
#include "model/LibraryFilter.h"
#include "model/ModelContext.h"
#include "model/RetentionCleanup.h"
#include "model/ScreenshotItem.h"
#include "model/TextSearch.h"
#include "platform/files/FileManager.h"
#include "platform/log/Log.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/paths/Paths.h"
#include "platform/png/PngWriter.h"
#include "platform/store/ModelContainer.h"
#include "platform/tasks/Task.h"
#include "platform/workspace/Workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

// Tags are the same tag when search can't tell them apart: folded the way search folds
// (full case folding, so "Straße" and "STRASSE" are one tag), diacritics counting.
bool isSameTag(const QString &a, const QString &b)
{
    // The locale is read at each call. With Turkic folding "I" pairs with "ı" and not with "i", so
    // "INFO" and "info" are two tags there and one elsewhere.
    return TextSearch::equalFolded(a, b, TextSearch::usesTurkicCaseFolding(QLocale()));
}

QString applicationSupportFolder(const Paths &paths)
{
    // An empty answer falls back to .local/share under the home folder; used as it is, an empty
    // path would mean the current working directory.
    const QString folder = paths.applicationSupportFolder();
    return folder.isEmpty() ? QDir(paths.homeFolder()).filePath(QStringLiteral(".local/share"))
                            : folder;
}

} // namespace

// A capture on its way to the background writer and back.
struct StorageManager::PendingSave
{
    // Capture, folder and time are copied when the save is asked for, so the writer thread never
    // reads the settings or the caller's data.
    CaptureResult capture;
    QString folder;
    QDateTime creationDate;
    // May be empty; completeSave() then records the capture and tells nobody.
    SaveCompletion done;
    // Set by the writer, then read here once it has finished.
    std::optional<Expected<QString>> path;
};

// Fails only when neither the main store nor the fallback opens. With the fallback in use the app
// still works, and its captures move into the library at a later start where the main store opens.
Expected<std::unique_ptr<StorageManager>>
StorageManager::open(AppSettings &settings, FileManager &fileManager, const Paths &paths,
                     Workspace &workspace, Pasteboard &pasteboard, QObject *parent)
{
    const QString folder = storeFolder(paths);
    // A folder that can't be made shows as the store's own error next.
    (void)fileManager.createDirectories(folder);
    auto container = ModelContainer::open(QDir(folder).filePath(QStringLiteral("Tessarine.store")));
    const QString fallback = fallbackStorePath(paths);
    std::optional<QString> fallbackToMoveIn = fallback;
    if (!container) {
        tessarineLog(QStringLiteral("Falling back to default ModelContainer: ") +
                     container.error().description());
        // The store that failed stays exactly as it is, so the library can still be
        // recovered from it.
        container = ModelContainer::open(fallback);
        if (!container)
            return container.error();
        // The open store is now the fallback itself, which must not be imported into itself and
        // then removed.
        fallbackToMoveIn.reset();
    }
    return std::unique_ptr<StorageManager>(new StorageManager(settings, fileManager, workspace,
                                                              pasteboard, std::move(*container),
                                                              fallbackToMoveIn, parent));
}

// The order of the steps matters: fallback records are moved in before the context exists, the
// cleanup needs the context, and the first fetch comes last so that it sees everything the earlier
// steps put in the store.
StorageManager::StorageManager(AppSettings &settings, FileManager &fileManager,
                               Workspace &workspace, Pasteboard &pasteboard,
                               std::unique_ptr<ModelContainer> container,
                               const std::optional<QString> &fallbackToMoveIn, QObject *parent)
    : QObject(parent), m_settings(settings), m_fileManager(fileManager), m_workspace(workspace),
      m_pasteboard(pasteboard), m_modelContainer(std::move(container)), m_fileWriter(fileManager)
{
    if (fallbackToMoveIn)
        moveInFallbackRecords(*fallbackToMoveIn);
    m_modelContext = std::make_unique<ModelContext>(m_modelContainer.get());
    connect(m_modelContext.get(), &ModelContext::recordChanged, this,
            [this](ScreenshotItem *item, ScreenshotItem::Field field) {
                emit screenshotChanged(item, field);
                // These fields feed pinnedCount() and totalFileSize(). They can change while the
                // list still holds the same objects, and then setScreenshots() emits nothing.
                if (field == ScreenshotItem::Field::isPinned ||
                    field == ScreenshotItem::Field::fileSize)
                    emit libraryCountsChanged();
            });
    // Decoding thumbnails is the only image work the lists cause; two threads keep a
    // scrolled grid busy without starving the recognition workers.
    m_thumbnailPool.setMaxThreadCount(2);
    // One thread, so background captures are written one after another in the order they were
    // asked for.
    m_savePool.setMaxThreadCount(1);
    m_cleanup =
        std::make_unique<RetentionCleanup>(m_fileManager, *m_modelContext, m_thumbnailCache);
    const QString captures = ensureStorageDirectory().toLocalFile();
    // This manager has started no save yet, so none of its own temporary files can be among those
    // removed.
    if (const int removed = m_fileManager.removeAbandonedTemporaryFiles(captures)) {
        tessarineLog(QStringLiteral("Removed %1 unfinished capture files that an interrupted "
                                    "save left behind")
                         .arg(removed));
    }
    reloadScreenshots();
}

StorageManager::~StorageManager()
{
    // A file written without its record would be lost to the library; whoever asked for
    // the saves may be gone already.
    for (const std::shared_ptr<PendingSave> &save : std::as_const(m_pendingSaves))
        save->done = nullptr;
    // Must happen here, while the context, the writer and the pool still exist: completions
    // already queued to this object are dropped once it is destroyed.
    finishPendingSaves();
}

QString StorageManager::storeFolder(const Paths &paths)
{
    return QDir(applicationSupportFolder(paths)).filePath(QStringLiteral("Tessarine"));
}

QString StorageManager::fallbackStorePath(const Paths &paths)
{
    // Beside the store's folder and not in it, so it can still be opened when that folder can't be
    // made or read.
    return QDir(applicationSupportFolder(paths))
        .filePath(QStringLiteral("Tessarine-default.store"));
}

void StorageManager::moveInFallbackRecords(const QString &fallbackPath)
{
    // Captures recorded while the store could not be opened belong in the library. The
    // fallback goes only once the store's transaction holding them has committed, so a
    // crash at any point leaves every record in one store or both; ids the store already
    // has (a move that ended before the fallback was removed) are skipped.
    if (!m_fileManager.exists(fallbackPath))
        return;
    qsizetype held = 0;
    // The lambda bounds the life of the fallback's connection: it is closed before the files are
    // removed further down, and each early return gives one result to test.
    const Expected<int> moved = [&]() -> Expected<int> {
        auto fallback = ModelContainer::open(fallbackPath);
        if (!fallback)
            return fallback.error();
        auto count = (*fallback)->recordCount();
        if (!count)
            return count.error();
        held = *count;
        // An empty fallback needs no import, and 0 counts as success, so its files are removed all
        // the same.
        return held == 0 ? 0 : m_modelContainer->importRecords(**fallback);
    }(); // Closing the fallback's connection writes its journal into its file.
    // Nothing is removed after a failure. The file is found again at the next start that opens the
    // main store, and the move is tried anew.
    if (!moved) {
        tessarineLog(QStringLiteral("The fallback store's captures stay there for now: ") +
                     moved.error().description());
        return;
    }
    const auto removed = ModelContainer::removeStoreFiles(fallbackPath);
    // An empty fallback held nothing to report. If its files couldn't be removed, the next start
    // tries again.
    if (held == 0)
        return;
    QString line =
        QStringLiteral("Moved %1 captures from the fallback store into the library").arg(*moved);
    if (!removed)
        line += QStringLiteral("; the fallback store stays: ") + removed.errorDescription();
    tessarineLog(line);
}

// Called before each capture and not just at start-up, so a folder deleted while the app runs, or
// newly chosen in the settings, is made when it is needed. The URL is returned even when making
// the folder failed.
QUrl StorageManager::ensureStorageDirectory()
{
    const QUrl folder = m_settings.storageDirectoryURL();
    const QString path = folder.toLocalFile();
    // A folder that can't be made shows when a capture is written to it.
    if (!m_fileManager.exists(path))
        (void)m_fileManager.createDirectories(path);
    return folder;
}

void StorageManager::openStorageFolder()
{
    m_workspace.openFolder(ensureStorageDirectory().toLocalFile());
}

void StorageManager::reloadScreenshots()
{
    auto fetched = m_modelContext->fetchNewestFirst();
    if (!fetched) {
        tessarineLog(QStringLiteral("Failed to fetch screenshots: ") +
                     fetched.error().description());
        // A failed fetch empties the list, so the views don't go on showing records that could not
        // be confirmed in the store.
        setScreenshots({});
        return;
    }
    setScreenshots(*fetched);
}

// A failure is logged and not returned, so callers go on as if saved. recordCapture() has to
// report it and therefore calls the context's save() itself.
void StorageManager::saveContext()
{
    if (const auto result = m_modelContext->save(); !result)
        tessarineLog(QStringLiteral("Failed to save ModelContext: ") + result.errorDescription());
}

void StorageManager::setScreenshots(const QList<ScreenshotItem *> &screenshots)
{
    // Compares the objects and their order, not their fields: a list of the same records with one
    // renamed counts as unchanged here, and that change reaches the views through
    // screenshotChanged().
    if (m_screenshots == screenshots)
        return;
    m_screenshots = screenshots;
    emit screenshotsChanged();
    emit libraryCountsChanged();
}

// The provider is asked anew by each retentionPeriodInEffect(), so a scheduled run uses its answer
// of that moment. An empty provider brings back the period from the settings.
void StorageManager::setEffectiveRetentionProvider(RetentionProvider provider)
{
    m_effectiveRetentionProvider = std::move(provider);
    emit effectiveRetentionProviderChanged();
}

// The editing methods ask this first, so a call for a record that has already left the library
// does nothing.
bool StorageManager::isInLibrary(const ScreenshotItem *item) const
{
    return m_modelContext->contains(item);
}

// Writes and records before it returns, on the caller's thread. saveScreenshotInBackground() does
// the same two steps with the write moved to the save pool.
Expected<ScreenshotItem *> StorageManager::saveScreenshot(const CaptureResult &capture)
{
    const QString folder = ensureStorageDirectory().toLocalFile();
    // Records hold their dates in UTC: converting local times costs microseconds each,
    // which the lists of many records pay on every redraw.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const Expected<QString> path =
        m_fileWriter.write(capture.image, folder, capture.sourceAppName, now);
    if (!path)
        return PlatformError{path.errorDescription()};
    return recordCapture(capture, *path, now);
}

// Folder and time are fixed now, so a capture keeps the moment it was asked for even when it waits
// behind others. The completion is called later from completeSave(), on the manager's thread.
void StorageManager::saveScreenshotInBackground(const CaptureResult &capture, SaveCompletion done)
{
    auto save = std::make_shared<PendingSave>();
    save->capture = capture;
    save->folder = ensureStorageDirectory().toLocalFile();
    save->creationDate = QDateTime::currentDateTimeUtc();
    save->done = std::move(done);
    // Being in this list is the mark of a save not yet completed: completeSave() removes it and
    // ignores a save it doesn't find.
    m_pendingSaves << save;
    m_savePool.start([this, save] {
        save->path = m_fileWriter.write(save->capture.image, save->folder,
                                        save->capture.sourceAppName, save->creationDate);
        // Queued to the manager: its destructor records what is still pending itself.
        QMetaObject::invokeMethod(
            this, [this, save] { completeSave(save); }, Qt::QueuedConnection);
    });
}

void StorageManager::finishPendingSaves()
{
    // Once the pool is idle, each save that was waiting has its path or its error set, which
    // completeSave() relies on.
    m_savePool.waitForDone();
    while (!m_pendingSaves.isEmpty())
        completeSave(m_pendingSaves.first());
}

void StorageManager::completeSave(const std::shared_ptr<PendingSave> &save)
{
    // finishPendingSaves may have completed it before its queued turn came.
    if (!m_pendingSaves.removeOne(save))
        return;
    // One star reaches the writer's Expected, which is true when the file was written; two stars
    // reach the file's path. The optional must hold a value by now: the writer fills it before
    // queueing this call.
    const Expected<ScreenshotItem *> saved =
        *save->path ? recordCapture(save->capture, **save->path, save->creationDate)
                    : Expected<ScreenshotItem *>(PlatformError{save->path->errorDescription()});
    // Called for a failed save as well as a good one, after the record is in the library and the
    // list is reloaded.
    if (save->done)
        save->done(saved);
}

// The second half of both ways of saving. The file at path is already written, and from here on
// either a record points to it or it is removed again.
Expected<ScreenshotItem *> StorageManager::recordCapture(const CaptureResult &capture,
                                                         const QString &path,
                                                         const QDateTime &creationDate)
{
    // A size that can't be read is recorded as 0 and doesn't fail the save.
    const qint64 fileSize = m_fileManager.fileSize(path).value_or(0);
    const QString trimmedName = capture.sourceAppName.trimmed();

    auto *item = new ScreenshotItem;
    item->setId(QUuid::createUuid());
    item->setFilePath(path);
    item->setFileName(QFileInfo(path).fileName());
    item->setCreationDate(creationDate);
    item->setSourceAppName(capture.sourceAppName);
    item->setSourceAppBundleID(capture.sourceAppBundleID);
    // The application's name becomes the first tag, trimmed, while sourceAppName keeps it as it
    // came: " Editor " gives the tag "Editor". A blank name gives no tag.
    item->setTags(trimmedName.isEmpty() ? QStringList() : QStringList{trimmedName});
    item->setIsPinned(false);
    item->setFileSize(fileSize);
    item->setPixelWidth(capture.image.width());
    item->setPixelHeight(capture.image.height());
    item->setCaptureTypeRaw(toRawValue(capture.captureType));
    item->setOcrCompleted(false);
    // The fields are set before this, while the record has no owner, so the context gets one
    // finished record and not a run of field changes.
    m_modelContext->insert(item);

    if (const auto result = m_modelContext->save(); !result) {
        // The capture is reported as not saved, so it leaves nothing behind: a record
        // waiting in the context would be written by some later save, and a file with no
        // record would stay in the folder unknown to the library.
        m_modelContext->remove(item);
        if (const auto removal = m_fileManager.removeFile(path); !removal)
            tessarineLog(removal.errorDescription());
        return PlatformError{result.errorDescription()};
    }
    reloadScreenshots();
    return item;
}

QList<ScreenshotItem *> StorageManager::filteredScreenshots(const LibraryFilter &filter,
                                                            const QString &query) const
{
    return LibraryQueries::filtered(m_screenshots, filter, query);
}

QList<DateSectionGroup> StorageManager::groupedByDateSection(const QList<ScreenshotItem *> &items)
{
    // Records hold UTC dates, but days are meant as the user sees them: at UTC+2 a capture of
    // 23:30 UTC belongs to the next day. Zone and time are read at each call, so groups made after
    // midnight follow the new day.
    return LibraryQueries::groupedByDateSection(items, QTimeZone::systemTimeZone(),
                                                QDateTime::currentDateTime());
}

int StorageManager::pinnedCount() const
{
    return LibraryQueries::pinnedCount(m_screenshots);
}

qint64 StorageManager::totalFileSize() const
{
    return LibraryQueries::totalFileSize(m_screenshots);
}

QList<NameCount> StorageManager::sourceAppCounts() const
{
    return LibraryQueries::sourceAppCounts(m_screenshots);
}

QList<NameCount> StorageManager::tagCounts() const
{
    return LibraryQueries::tagCounts(m_screenshots);
}

// Takes an id and not a record, because the record may have been deleted while recognition ran;
// the result is then dropped. Empty parts of a result leave the summary and engine as they were.
void StorageManager::applyOCRResult(const QUuid &id, const OCRResult &result, bool autoTag)
{
    const auto found = std::find_if(m_screenshots.cbegin(), m_screenshots.cend(),
                                    [&](const ScreenshotItem *item) { return item->id() == id; });
    if (found == m_screenshots.cend() || !isInLibrary(*found))
        return;
    ScreenshotItem *item = *found;
    // Recognition that finds nothing never wipes text found before.
    if (!result.text.isEmpty() || item->ocrText().isEmpty())
        item->setOcrText(result.text);
    if (!result.summary.isEmpty())
        item->setAiSummary(result.summary);
    if (!result.engineLabel.isEmpty())
        item->setOcrEngineUsed(result.engineLabel);
    if (autoTag) {
        QStringList tags = item->tags();
        for (const QString &tag : result.tags) {
            // Tests against the growing list, so repeats within the result are dropped too: a
            // record tagged "Work" given "work", "Invoice" and "invoice" ends with "Work" and
            // "Invoice".
            const bool known = std::any_of(tags.cbegin(), tags.cend(),
                                           [&](const QString &had) { return isSameTag(had, tag); });
            if (!known)
                tags.append(tag);
        }
        item->setTags(tags);
    }
    // Set even when nothing was recognised: it says that recognition has run, not that it found
    // text.
    item->setOcrCompleted(true);
    saveContext();
    reloadScreenshots();
}

void StorageManager::togglePin(ScreenshotItem *item)
{
    if (!isInLibrary(item))
        return;
    item->setIsPinned(!item->isPinned());
    saveContext();
    reloadScreenshots();
}

void StorageManager::addTag(const QString &tag, ScreenshotItem *item)
{
    if (!isInLibrary(item))
        return;
    const QString trimmed = tag.trimmed();
    if (trimmed.isEmpty())
        return;
    QStringList tags = item->tags();
    // The spelling already there stays: adding "work" to a record tagged "Work" changes nothing
    // and saves nothing.
    if (std::any_of(tags.cbegin(), tags.cend(),
                    [&](const QString &had) { return isSameTag(had, trimmed); }))
        return;
    tags.append(trimmed);
    item->setTags(tags);
    saveContext();
    reloadScreenshots();
}

bool StorageManager::addTagToItem(const QString &tag, ScreenshotItem *item)
{
    const qsizetype before = item ? item->tags().size() : 0;
    addTag(tag, item);
    // addTag() reports nothing, so success is read from the tag count: 2 before and 3 after is
    // true, while a blank or known tag leaves 2 and gives false.
    return item && item->tags().size() > before;
}

void StorageManager::removeTag(const QString &tag, ScreenshotItem *item)
{
    if (!isInLibrary(item))
        return;
    QStringList tags = item->tags();
    // Removes by the same rule that addTag() uses, so "work" also takes away "Work". Without a
    // match the list stays equal and setTags() signals nothing.
    tags.removeIf([&](const QString &had) { return isSameTag(had, tag); });
    item->setTags(tags);
    saveContext();
    reloadScreenshots();
}

void StorageManager::moveToTrash(ScreenshotItem *item)
{
    if (!isInLibrary(item))
        return;
    const QString path = item->filePath();
    const CaptureFileTrash::Outcome outcome = CaptureFileTrash::moveToTrash(m_fileManager, path);
    if (outcome.result == CaptureFileTrash::Result::failed) {
        tessarineLog(QStringLiteral("Failed to move ") + QFileInfo(path).fileName() +
                     QStringLiteral(" to Trash: ") + outcome.reason);
    }
    // Needs the record's id, so it comes before the record is removed.
    m_thumbnailCache.remove(ThumbnailCache::key(item->id(), ThumbnailCache::cardSize));
    m_modelContext->remove(item);
    saveContext();
    reloadScreenshots();
}

void StorageManager::revealInFinder(ScreenshotItem *item)
{
    // A file deleted or moved outside the app leaves its record behind; such a record is passed
    // over without a message.
    if (isInLibrary(item) && m_fileManager.exists(item->filePath()))
        m_workspace.revealFile(item->filePath());
}

void StorageManager::openInDefaultApp(ScreenshotItem *item)
{
    if (isInLibrary(item) && m_fileManager.exists(item->filePath()))
        m_workspace.openFile(item->filePath());
}

// Decodes on the caller's thread when the cache has no image; loadThumbnail() is the way that
// doesn't block. A null image means no record, an unusable size, a missing file or a failed
// decode.
QImage StorageManager::thumbnail(ScreenshotItem *item, double maxPixelSize)
{
    const std::optional<qint64> size = ThumbnailCache::pixelSize(maxPixelSize);
    if (!item || !size)
        return {};
    const QString key = ThumbnailCache::key(item->id(), *size);
    if (std::optional<QImage> cached = m_thumbnailCache.find(key))
        return *cached;
    if (!m_fileManager.exists(item->filePath()))
        return {};
    const QImage thumbnail = CaptureImageReader::thumbnail(item->filePath(), *size);
    if (thumbnail.isNull())
        return {};
    // Only real images are cached, so a file that failed to decode is tried again at the next
    // call.
    m_thumbnailCache.insert(key, thumbnail);
    return thumbnail;
}

// Reads the full image from the file at each call; only thumbnails are cached.
QImage StorageManager::image(ScreenshotItem *item) const
{
    if (!item || !m_fileManager.exists(item->filePath()))
        return {};
    return CaptureImageReader::image(item->filePath());
}

bool StorageManager::copyImage(ScreenshotItem *item)
{
    const QImage full = image(item);
    if (full.isNull())
        return false;
    // The file's own bytes: a re-encoding would cost time and could differ from the file.
    QFile file(item->filePath());
    // If the file can't be read a second time the bytes are empty, and the decoded image still
    // goes to the pasteboard.
    const QByteArray png = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    m_pasteboard.setImage(full, png);
    return true;
}

void StorageManager::copyText(const QString &text)
{
    m_pasteboard.setText(text);
}

// The completion runs on the manager's thread, but not always later: an unknown id, an unusable
// size, a cached image or a missing file calls it before this returns. Callers must be ready for
// both.
void StorageManager::loadThumbnail(const QUuid &id, double maxPixelSize,
                                   std::shared_ptr<const std::atomic_bool> cancelled,
                                   std::function<void(const QImage &)> done)
{
    const std::optional<qint64> size = ThumbnailCache::pixelSize(maxPixelSize);
    const auto found = std::find_if(m_screenshots.cbegin(), m_screenshots.cend(),
                                    [&](const ScreenshotItem *item) { return item->id() == id; });
    if (!size || found == m_screenshots.cend()) {
        done({});
        return;
    }
    const QString key = ThumbnailCache::key(id, *size);
    if (std::optional<QImage> cached = m_thumbnailCache.find(key)) {
        done(*cached);
        return;
    }
    const QString path = (*found)->filePath();
    if (!m_fileManager.exists(path)) {
        done({});
        return;
    }
    // The job carries copies of the path and key and no pointer to the record, which may be
    // deleted while the job waits or decodes.
    m_thumbnailPool.start([this, path, key, size = *size, cancelled, done = std::move(done)] {
        // Cancelling is looked at once, as the job starts: it spares the decode of a thumbnail
        // still waiting, but doesn't stop one under way. A cancelled load still calls done, with a
        // null image that isn't cached.
        const QImage thumbnail =
            cancelled->load() ? QImage() : CaptureImageReader::thumbnail(path, size);
        // Queued to the manager: dropped with it when it is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, key, thumbnail, done] {
                if (!thumbnail.isNull())
                    m_thumbnailCache.insert(key, thumbnail);
                done(thumbnail);
            },
            Qt::QueuedConnection);
    });
}

void StorageManager::copyImageToClipboard(const QImage &image)
{
    // One image pixel per point, whatever the scale of the screen it came from.
    QImage copy = image;
    // An image 200 pixels wide with a ratio of 2 measures 100 points; with a ratio of 1 it
    // measures 200. The caller's image keeps its own ratio, since changing the copy detaches it.
    copy.setDevicePixelRatio(1);
    // When encoding fails, the image is offered with empty PNG bytes.
    m_pasteboard.setImage(copy, PngWriter::encode(copy).value_or(QByteArray()));
}

RetentionPeriod StorageManager::retentionPeriodInEffect() const
{
    return m_effectiveRetentionProvider ? m_effectiveRetentionProvider()
                                        : m_settings.retentionPeriod();
}

CleanupPreview StorageManager::cleanupPreview(RetentionPeriod period) const
{
    // Chooses records the same way as runCleanupNow(), so the preview shows what a run would take
    // at this moment.
    return m_cleanup->preview(RetentionCleanup::eligible(m_screenshots, cutoffDate(period)));
}

CleanupResult StorageManager::runCleanupNow(RetentionPeriod period)
{
    const CleanupResult result =
        m_cleanup->run(RetentionCleanup::eligible(m_screenshots, cutoffDate(period)));
    // When nothing was trashed there is nothing to save or reload. The date and result below are
    // still recorded, as the run did take place.
    if (result.trashedCount >= 1) {
        saveContext();
        reloadScreenshots();
    }
    m_settings.setLastCleanupDate(QDateTime::currentDateTime());
    setLastCleanupResult(result);
    return result;
}

QVariant StorageManager::lastCleanupResultVariant() const
{
    // An invalid QVariant stands for no result yet.
    return m_lastCleanupResult ? QVariant::fromValue(*m_lastCleanupResult) : QVariant();
}

void StorageManager::setLastCleanupResult(const std::optional<CleanupResult> &result)
{
    // Two runs in a row with equal results signal once, so a listener can't count runs by this
    // signal.
    if (m_lastCleanupResult == result)
        return;
    m_lastCleanupResult = result;
    emit lastCleanupResultChanged();
}

void StorageManager::setCleanupSchedulerTask(Task *task)
{
    if (m_cleanupSchedulerTask == task)
        return;
    m_cleanupSchedulerTask = task;
    emit cleanupSchedulerTaskChanged();
}

void StorageManager::startCleanupScheduler()
{
    // Ends a scheduler already running, so that starting twice doesn't leave two chains of
    // cleanups. The first cleanup is due without delay.
    stopCleanupScheduler();
    // The task belongs to the manager, so it ends with it; its steps still check that the
    // manager is there, as a task that outlived it must not touch it.
    auto *task = new Task(this);
    setCleanupSchedulerTask(task);
    scheduleCleanup(task, std::chrono::milliseconds(0), Task::Clock::monotonic);
}

// One link of a chain: sleep, clean up if allowed, then call this again with the same task and the
// full interval. The interval thus starts when a cleanup ends, and cancelling the task breaks the
// chain.
void StorageManager::scheduleCleanup(Task *task, std::chrono::milliseconds delay, Task::Clock clock)
{
    QPointer<StorageManager> manager(this);
    task->sleep(
        delay,
        [manager, task] {
            if (!manager || task->isCancelled())
                return;
            // Looked up at each turn: switching automatic deletion off skips the cleanup but keeps
            // the chain going, so switching it on again needs no restart.
            if (manager->m_settings.autoDeleteEnabled())
                manager->runCleanupNow(manager->retentionPeriodInEffect());
            // The cleanup emits signals, and a listener may stop the scheduler. Without this
            // second look a cancelled task would be put to sleep again.
            if (task->isCancelled())
                return;
            manager->scheduleCleanup(task, manager->m_cleanupInterval, Task::Clock::boot);
        },
        clock);
}

void StorageManager::stopCleanupScheduler()
{
    if (Task *running = m_cleanupSchedulerTask) {
        running->cancel();
        // Not deleted at once, because stopping may come from inside the task's own step, which
        // still reads the task afterwards.
        running->deleteLater();
    }
    setCleanupSchedulerTask(nullptr);
}
