// The model manager's state and size through each operation, and the removal of cached
// weights: the right folder, and nothing outside the cache root.
#include "services/MLXModelManager.h"

#include "fakes/FakeBookmarks.h"
#include "fakes/FakeDefaults.h"
#include "fakes/FakeMLXRuntime.h"
#include "fakes/FakePaths.h"
#include "model/AppSettings.h"
#include "platform/tasks/Task.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Exercises MLXModelManager with a fake runtime and real files in a temporary folder. Here the
// manager rests in the unavailable state, and loading, cancelling, unloading with a reset and
// deleting all lead back to it, so many cases first set another state or size to make the reset
// visible. The deletion cases take the model id from the settings, turn it into a folder under the
// cache root, and check what is gone and what is left. Each test gets a new folder, settings and
// manager from init.
const MLXModelState unavailable =
    MLXModelState::unavailable(QStringLiteral("Apple Silicon (M1+) required for MLX"));
// The folder of the default model, which a blank custom id falls back to.
const QString defaultFolder = QStringLiteral("models--mlx-community--Qwen2.5-VL-3B-Instruct-4bit");

void makeFile(const QString &path)
{
    // Opening a file for writing does not create its parent folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("weights");
}

} // namespace

class tst_MLXModelManager : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        // The root lies two levels below the temporary folder, which leaves room for files outside
        // the cache that the tests can watch and that are still removed with it.
        m_root = m_folder->filePath(QStringLiteral("cache/hub"));
        QDir().mkpath(m_root);
        m_defaults = std::make_unique<FakeDefaults>();
        m_settings = std::make_unique<AppSettings>(*m_defaults, m_bookmarks, m_paths);
        // Assigning a new value resets the counters while the object keeps its address, so the
        // manager made next refers to the same runtime.
        m_runtime = FakeMLXRuntime();
        m_manager = std::make_unique<MLXModelManager>(*m_settings, m_runtime, m_paths, m_root);
    }

    void cleanup()
    {
        // The manager goes before the settings it was built on. Qt Test calls this after a failed
        // test too.
        m_manager.reset();
        m_settings.reset();
    }

    void startsUnavailableWithNothingCached()
    {
        QCOMPARE(m_manager->state(), unavailable);
        QCOMPARE(m_manager->state().modelStatusText(),
                 QStringLiteral("Apple Silicon (M1+) required for MLX"));
        QCOMPARE(m_manager->cachedSizeBytes(), 0);
        QCOMPARE(m_manager->cachedSizeText(), QStringLiteral("0 MB"));
        QCOMPARE(m_manager->loadedModelID(), std::nullopt);
        QVERIFY(!m_manager->isRunningInference());
        QCOMPARE(m_manager->downloadTask(), nullptr);
        QCOMPARE(m_manager->idleUnloadTask(), nullptr);
    }

    void settingAnEqualStateTellsNoOne()
    {
        QSignalSpy changed(m_manager.get(), &MLXModelManager::stateChanged);
        m_manager->setState(unavailable);
        QCOMPARE(changed.size(), 0);
        // States compare by value: the first error is a change, and the second, a separate object
        // with the same text, is not.
        m_manager->setState(MLXModelState::error(QStringLiteral("x")));
        m_manager->setState(MLXModelState::error(QStringLiteral("x")));
        QCOMPARE(changed.size(), 1);
    }

    void cachedSizeText_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addRow("nothing") << qint64(0) << "0 MB";
        // A size below zero is shown as nothing, not as a negative amount.
        QTest::addRow("negative") << qint64(-40) << "0 MB";
        // The units are decimal: 1,500,000 / 1,000,000 is 1.5 MB, and 3,210,000,000 /
        // 1,000,000,000 is 3.21 GB.
        QTest::addRow("megabytes") << qint64(1'500'000) << "1.5 MB";
        QTest::addRow("gigabytes") << qint64(3'210'000'000) << "3.21 GB";
    }

    void cachedSizeText()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        m_manager->setCachedSizeBytes(bytes);
        QCOMPARE(m_manager->cachedSizeText(), text);
    }

    void unloadingReleasesTheCacheAndResetsOnRequest_data()
    {
        QTest::addColumn<bool>("resetState");
        QTest::addRow("reset") << true;
        QTest::addRow("keep the state") << false;
    }

    void unloadingReleasesTheCacheAndResetsOnRequest()
    {
        QFETCH(bool, resetState);
        const MLXModelState error = MLXModelState::error(QStringLiteral("x"));
        // The manager starts unavailable with size 0, so both are changed first; otherwise a reset
        // could not be told from no reset.
        m_manager->setState(error);
        m_manager->setCachedSizeBytes(1234);
        QSignalSpy container(m_manager.get(), &MLXModelManager::modelContainerChanged);
        m_manager->unloadModel(resetState);
        // The runtime's cache is cleared and the container change announced in both rows; the flag
        // decides only about state and size.
        QCOMPARE(m_runtime.clearCacheCount, 1);
        QCOMPARE(container.size(), 1);
        QCOMPARE(m_manager->modelContainer(), nullptr);
        QCOMPARE(m_manager->state(), resetState ? unavailable : error);
        QCOMPARE(m_manager->cachedSizeBytes(), resetState ? 0 : 1234);
    }

    void downloadingEndsUnavailableAndKeepsTheTask()
    {
        m_manager->setState(MLXModelState::loading());
        QSignalSpy taskChanged(m_manager.get(), &MLXModelManager::downloadTaskChanged);
        m_manager->downloadAndLoadModel();
        // A guarded pointer, because the second call replaces this task and may delete it, which
        // turns the pointer null.
        QPointer<Task> first = m_manager->downloadTask();
        m_manager->downloadAndLoadModel();
        // One signal per call: the second download swaps the task directly, without announcing a
        // null in between.
        QCOMPARE(taskChanged.size(), 2);
        QVERIFY(m_manager->downloadTask() != nullptr);
        QVERIFY(m_manager->downloadTask() != first);
        // The replaced task must not go on running: it is either already deleted or marked as
        // cancelled.
        QVERIFY(!first || first->isCancelled());
        // The task finishes through the event loop, which this macro keeps running until the state
        // matches or its time is up.
        QTRY_COMPARE(m_manager->state(), unavailable);
        // A finished task stays set; cancelling is what clears it.
        QVERIFY(m_manager->downloadTask() != nullptr);
    }

    void cancellingTheDownloadClearsTheTask()
    {
        m_manager->downloadAndLoadModel();
        QPointer<Task> task = m_manager->downloadTask();
        // Any value but 0 will do, so that the drop to 0 after cancelling shows.
        m_manager->setCachedSizeBytes(99);
        m_manager->cancelModelDownload();
        QCOMPARE(m_manager->downloadTask(), nullptr);
        QVERIFY(!task || task->isCancelled());
        QCOMPARE(m_manager->state(), unavailable);
        QCOMPARE(m_manager->cachedSizeBytes(), 0);
    }

    void deletesTheSelectedModelsFolderOnly_data()
    {
        QTest::addColumn<MLXVLMPreset>("preset");
        QTest::addColumn<QString>("customID");
        QTest::addColumn<QString>("folder");
        // With a named preset the custom id is ignored, even though it is filled in.
        QTest::addRow("a named preset") << MLXVLMPreset::gemma3_4B << "ignored/id"
                                        << "models--mlx-community--gemma-3-4b-it-qat-4bit";
        // The id is trimmed before use; otherwise the space and the line break would end up in the
        // folder name.
        QTest::addRow("custom id") << MLXVLMPreset::custom << " someone/model-4bit\n"
                                   << "models--someone--model-4bit";
        QTest::addRow("blank custom id") << MLXVLMPreset::custom << "  \n" << defaultFolder;
    }

    void deletesTheSelectedModelsFolderOnly()
    {
        QFETCH(MLXVLMPreset, preset);
        QFETCH(QString, customID);
        QFETCH(QString, folder);
        m_settings->setMlxModelPreset(preset);
        m_settings->setCustomMLXModelID(customID);
        makeFile(m_root + QLatin1Char('/') + folder + QStringLiteral("/blobs/abc"));
        // A second model's weights beside the selected one, which must survive the deletion.
        makeFile(m_root + QStringLiteral("/models--another--model/blobs/def"));
        m_manager->setCachedSizeBytes(5'000'000);

        // Asked before the deletion, to fix which folder is about to go.
        QCOMPARE(m_manager->cachedWeightsFolder(), m_root + QLatin1Char('/') + folder);
        m_manager->deleteCachedWeights();
        QVERIFY(!QFileInfo::exists(m_root + QLatin1Char('/') + folder));
        QVERIFY(QFileInfo::exists(m_root + QStringLiteral("/models--another--model/blobs/def")));
        QCOMPARE(m_runtime.clearCacheCount, 1);
        QCOMPARE(m_manager->state(), unavailable);
        QCOMPARE(m_manager->cachedSizeBytes(), 0);
    }

    void aMissingFolderRemovesNothingAndStillResets()
    {
        // The selected default model has no folder here. The only one present belongs to another
        // model and must not be taken in its place.
        makeFile(m_root + QStringLiteral("/models--another--model/blobs/def"));
        m_manager->setState(MLXModelState::error(QStringLiteral("x")));
        m_manager->setCachedSizeBytes(7);
        m_manager->deleteCachedWeights();
        QVERIFY(QFileInfo::exists(m_root + QStringLiteral("/models--another--model/blobs/def")));
        QCOMPARE(m_manager->state(), unavailable);
        QCOMPARE(m_manager->cachedSizeBytes(), 0);
    }

    void symbolicLinksAreRemovedNeverFollowed()
    {
        const QString outside = m_folder->filePath(QStringLiteral("precious"));
        makeFile(outside + QStringLiteral("/keep.txt"));
        // The model's folder is a link out of the cache.
        QVERIFY(QFile::link(outside, m_root + QStringLiteral("/models--linked--model")));
        // Another model's folder holds a link out of the cache, as snapshots link to blobs.
        makeFile(m_root + QStringLiteral("/models--holds--link/blobs/abc"));
        QVERIFY(QFile::link(outside, m_root + QStringLiteral("/models--holds--link/snapshots")));

        m_settings->setMlxModelPreset(MLXVLMPreset::custom);
        m_settings->setCustomMLXModelID(QStringLiteral("linked/model"));
        m_manager->deleteCachedWeights();
        // Tests the link itself, since exists() follows links and would also say false for one
        // whose target is gone.
        QVERIFY(!QFileInfo(m_root + QStringLiteral("/models--linked--model")).isSymLink());
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));

        // Now the folder is real and the link lies inside it: removing the tree must unlink
        // snapshots, not go through it and empty the target.
        m_settings->setCustomMLXModelID(QStringLiteral("holds/link"));
        m_manager->deleteCachedWeights();
        QVERIFY(!QFileInfo::exists(m_root + QStringLiteral("/models--holds--link")));
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    }

    void anIdNeverNamesAFolderOutsideTheRoot()
    {
        // This is where ../etc would lead from the root cache/hub if the id were used as a path.
        const QString sibling = m_folder->filePath(QStringLiteral("cache/etc/keep.txt"));
        makeFile(sibling);
        // As a folder name, ../etc becomes models--..--etc, a single name inside the root that
        // does not exist, so nothing is removed.
        for (const char *id : {"../etc", "..", "/", "a/../../etc"}) {
            m_settings->setMlxModelPreset(MLXVLMPreset::custom);
            m_settings->setCustomMLXModelID(QLatin1String(id));
            m_manager->deleteCachedWeights();
            QVERIFY2(QFileInfo::exists(sibling), id);
            // The root must survive as well: an id such as .. or / must not resolve to the cache
            // folder or its parent.
            QVERIFY2(QFileInfo::exists(m_root), id);
        }
    }

private:
    // The manager is declared last and so is destroyed first, before the settings, runtime and
    // paths it was given.
    FakeBookmarks m_bookmarks;
    FakePaths m_paths;
    FakeMLXRuntime m_runtime;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_root;
    std::unique_ptr<FakeDefaults> m_defaults;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<MLXModelManager> m_manager;
};

QTEST_GUILESS_MAIN(tst_MLXModelManager)
#include "tst_MLXModelManager.moc"
