/*
 * Keeps the observable model state and deletes the selected model's cached folder. Changes go
 * through setters that store first and then signal, so a slot reads the new value; all but the
 * container's setter stay silent when nothing changed. The larger operations are built from these
 * setters: deleting weights unloads first, then removes the folder, then resets state and size.
 * The selected model is read from the settings on each use, not stored here.
 */
#include "services/MLXModelManager.h"

#include "model/AppSettings.h"
#include "model/MLXVLMPreset.h"
#include "platform/format/ByteCountFormat.h"
#include "platform/mlx/MLXRuntime.h"
#include "platform/tasks/Task.h"
#include "services/MLXModelCache.h"

#include <QFile>

#include <filesystem>
#include <system_error>

using namespace std::chrono_literals;

const QString MLXModelManager::modelUnavailableReason =
    QStringLiteral("Apple Silicon (M1+) required for MLX");

namespace {

// Removes name, a single folder name, inside root: a symbolic link as the link itself, a
// folder with everything inside, without following any link in it. Errors are ignored.
void removeChild(const QString &root, const QString &name)
{
    // These checks confine the removal to direct children of root. An empty name or "." would
    // stand for root itself, ".." or a slash could lead out of it, and a null character would cut
    // the path short in the system call.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QChar(0)) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        return;
    const std::filesystem::path path =
        std::filesystem::path(QFile::encodeName(root).toStdString()) /
        QFile::encodeName(name).toStdString();
    std::error_code error;
    // Looks at the entry itself, not at a link's target, so a link whose target is gone still
    // counts as existing and gets removed.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::exists(status))
        return;
    if (std::filesystem::is_symlink(status)) {
        std::filesystem::remove(path, error);
        return;
    }
    // remove_all looks at every entry with symlink_status: links inside are removed, not
    // followed.
    std::filesystem::remove_all(path, error);
}

} // namespace

MLXModelManager::MLXModelManager(AppSettings &settings, MLXRuntime &runtime, const Paths &paths,
                                 std::optional<QString> cacheRoot, QObject *parent)
    : QObject(parent), m_settings(settings), m_runtime(runtime), m_paths(paths),
      m_cacheRoot(std::move(cacheRoot))
{
    // Set before anyone can observe, so no observer ever sees notDownloaded.
    m_state = MLXModelState::unavailable(modelUnavailableReason);
    m_cachedSizeBytes = 0;
}

MLXModelManager::~MLXModelManager() = default;

void MLXModelManager::setState(const MLXModelState &state)
{
    // Compares case and payload: the same unavailable reason set twice signals once, while a new
    // progress value signals again.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void MLXModelManager::setRunningInference(bool running)
{
    if (m_isRunningInference == running)
        return;
    m_isRunningInference = running;
    emit runningInferenceChanged();
}

void MLXModelManager::setCachedSizeBytes(qint64 bytes)
{
    if (m_cachedSizeBytes == bytes)
        return;
    m_cachedSizeBytes = bytes;
    emit cachedSizeBytesChanged();
}

QString MLXModelManager::cachedSizeText() const
{
    // Covers negative sizes as well as zero.
    if (m_cachedSizeBytes < 1)
        return QStringLiteral("0 MB");
    return formatFileByteCount(m_cachedSizeBytes);
}

void MLXModelManager::setLoadedModelID(const std::optional<QString> &id)
{
    if (m_loadedModelID == id)
        return;
    m_loadedModelID = id;
    emit loadedModelIDChanged();
}

void MLXModelManager::setDownloadTask(Task *task)
{
    // The member is a QPointer: it turns null by itself when the task is destroyed, and no signal
    // tells of that.
    if (m_downloadTask == task)
        return;
    m_downloadTask = task;
    emit downloadTaskChanged();
}

void MLXModelManager::setIdleUnloadTask(Task *task)
{
    if (m_idleUnloadTask == task)
        return;
    m_idleUnloadTask = task;
    emit idleUnloadTaskChanged();
}

void MLXModelManager::setModelContainer(std::shared_ptr<MLXModelContainer> container)
{
    m_modelContainer = std::move(container);
    emit modelContainerChanged();
}

void MLXModelManager::resetToUnavailable()
{
    setState(MLXModelState::unavailable(modelUnavailableReason));
    setCachedSizeBytes(0);
}

void MLXModelManager::unloadModel(bool resetState)
{
    // Cancelled before the pointer is cleared, because afterwards the manager has no handle left
    // to stop the task with.
    if (m_idleUnloadTask)
        m_idleUnloadTask->cancel();
    setIdleUnloadTask(nullptr);
    setLoadedModelID(std::nullopt);
    // Dropped before clearCache(), so that whatever only this reference kept alive is already
    // freed when the cache is cleared.
    setModelContainer(nullptr);
    m_runtime.clearCache();
    if (resetState)
        resetToUnavailable();
}

void MLXModelManager::downloadAndLoadModel()
{
    if (m_downloadTask) {
        m_downloadTask->cancel();
        // Deletion waits for the event loop, so a call made from within the task's own callback
        // does not destroy it while it runs.
        m_downloadTask->deleteLater();
    }
    // A child of the manager: it ends with it. The handle stays after the task has run.
    auto *task = new Task(this);
    setDownloadTask(task);
    task->sleep(0ms, [this] { setState(MLXModelState::unavailable(modelUnavailableReason)); });
}

void MLXModelManager::cancelModelDownload()
{
    if (m_downloadTask) {
        m_downloadTask->cancel();
        m_downloadTask->deleteLater();
    }
    setDownloadTask(nullptr);
    resetToUnavailable();
}

QString MLXModelManager::cacheRoot() const
{
    // A root given to the constructor wins; the environment is consulted only without one.
    return m_cacheRoot ? *m_cacheRoot : MLXModelCache::processRoot(m_paths);
}

QString MLXModelManager::cachedWeightsFolder() const
{
    const QString name = MLXModelCache::folderName(
        modelID(m_settings.mlxModelPreset(), m_settings.customMLXModelID()));
    // Root "/c" and id "a/b" give "/c/models--a--b". Without an id the result is empty rather than
    // the cache root, which holds the other models too.
    return name.isEmpty() ? QString() : cacheRoot() + QLatin1Char('/') + name;
}

void MLXModelManager::deleteCachedWeights()
{
    // Read before unloading, whose signals run connected slots: should one change the selection,
    // the folder removed is still that of the model selected at the call.
    const QString id = modelID(m_settings.mlxModelPreset(), m_settings.customMLXModelID());
    // Passing false leaves state and size alone until the removal has been tried; the reset at the
    // end then announces them.
    unloadModel(false);
    removeChild(cacheRoot(), MLXModelCache::folderName(id));
    resetToUnavailable();
}

void MLXModelManager::refreshModelState()
{
    // Reads neither the disk nor the settings, so it is cheap to call repeatedly.
    setState(MLXModelState::unavailable(modelUnavailableReason));
    setCachedSizeBytes(0);
}
