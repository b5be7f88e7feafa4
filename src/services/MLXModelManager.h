#pragma once

#include "services/MLXModelState.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class AppSettings;
class MLXModelContainer;
class MLXRuntime;
class Paths;
class Task;

// The state of the optional on-device vision-language model and its cached weights. No
// model runs on this build: every operation that would download, load or run it ends in
// unavailable with modelUnavailableReason. What it does carry out is releasing the GPU
// library's cache on unload and deleting the selected model's folder from the model cache.
// Main thread only.
class MLXModelManager final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(MLXModelState state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString modelStatusText READ modelStatusText NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool runningInference READ isRunningInference NOTIFY runningInferenceChanged FINAL)
    Q_PROPERTY(qint64 cachedSizeBytes READ cachedSizeBytes NOTIFY cachedSizeBytesChanged FINAL)
    Q_PROPERTY(QString cachedSizeText READ cachedSizeText NOTIFY cachedSizeBytesChanged FINAL)

public:
    static const QString modelUnavailableReason;

    // The cache root is the process's (MLXModelCache::processRoot) unless cacheRoot names
    // one. settings, runtime and paths outlive the manager.
    MLXModelManager(AppSettings &settings, MLXRuntime &runtime, const Paths &paths,
                    std::optional<QString> cacheRoot = std::nullopt, QObject *parent = nullptr);
    ~MLXModelManager() override;

    const MLXModelState &state() const { return m_state; }
    QString modelStatusText() const { return m_state.modelStatusText(); }
    void setState(const MLXModelState &state);
    std::optional<QString> loadedModelID() const { return m_loadedModelID; }
    bool isRunningInference() const { return m_isRunningInference; }
    void setRunningInference(bool running);
    qint64 cachedSizeBytes() const { return m_cachedSizeBytes; }
    void setCachedSizeBytes(qint64 bytes);
    // "0 MB" below one byte, else the size as file sizes are shown ("1.5 MB").
    QString cachedSizeText() const;
    Task *downloadTask() const { return m_downloadTask; }
    Task *idleUnloadTask() const { return m_idleUnloadTask; }
    const std::shared_ptr<MLXModelContainer> &modelContainer() const { return m_modelContainer; }

    // Forgets the loaded model and releases the GPU library's cache; with resetState also
    // sets the state to unavailable and the size to 0.
    Q_INVOKABLE void unloadModel(bool resetState);
    // Replaces any running download with a main-thread task that ends in unavailable.
    Q_INVOKABLE void downloadAndLoadModel();
    // Cancels the download task and resets the state and the size.
    Q_INVOKABLE void cancelModelDownload();
    // Removes the cache folder of the selected model ("models--" + its id, "/" as "--"),
    // a direct child of the cache root and nothing else: a symbolic link there is removed
    // as a link, never followed. A failed removal is ignored. Then resets state and size.
    Q_INVOKABLE void deleteCachedWeights();
    // What the model settings re-read when they are shown and when the model choice changes:
    // on this build, unavailable with modelUnavailableReason and no cached size.
    Q_INVOKABLE void refreshModelState();

    // The folder deleteCachedWeights() removes for the selected model now.
    QString cachedWeightsFolder() const;

signals:
    void stateChanged();
    void loadedModelIDChanged();
    void runningInferenceChanged();
    void cachedSizeBytesChanged();
    void downloadTaskChanged();
    void idleUnloadTaskChanged();
    // Emitted on every write of the container, changed or not.
    void modelContainerChanged();

private:
    void setLoadedModelID(const std::optional<QString> &id);
    void setDownloadTask(Task *task);
    void setIdleUnloadTask(Task *task);
    void setModelContainer(std::shared_ptr<MLXModelContainer> container);
    void resetToUnavailable();
    QString cacheRoot() const;

    AppSettings &m_settings;
    MLXRuntime &m_runtime;
    const Paths &m_paths;
    std::optional<QString> m_cacheRoot;
    MLXModelState m_state = MLXModelState::notDownloaded();
    std::optional<QString> m_loadedModelID;
    bool m_isRunningInference = false;
    qint64 m_cachedSizeBytes = 0;
    QPointer<Task> m_downloadTask;
    QPointer<Task> m_idleUnloadTask;
    std::shared_ptr<MLXModelContainer> m_modelContainer;
};
