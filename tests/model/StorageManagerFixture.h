#pragma once

// A storage manager on a real store file and real capture files in a temporary folder,
// with the settings in memory, a workspace and clipboard that record what they are asked,
// and a file manager that can be told to fail writes or moves to the Trash.
#include "fakes/FakeBookmarks.h"
#include "fakes/FakeDefaults.h"
#include "fakes/FakeFileManager.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakePaths.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/StdoutCapture.h"
#include "model/AppSettings.h"
#include "model/ScreenshotItem.h"
#include "model/StorageManager.h"
#include "platform/store/ModelContainer.h"
#include "platform/store/ModelContext.h"
#include "platform/store/SqliteDatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class StorageManagerFixture
{
public:
    StorageManagerFixture()
    {
        paths.home = root.path();
        paths.applicationSupport = root.filePath(QStringLiteral("share"));
        paths.pictures = root.filePath(QStringLiteral("Pictures"));
        paths.caches = root.filePath(QStringLiteral("cache"));
        // The Trash lives in the data folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(paths.applicationSupport));
        settings = std::make_unique<AppSettings>(defaults, bookmarks, paths);
        settings->setStorageDirectoryPath(capturesFolder());
    }

    ~StorageManagerFixture()
    {
        manager.reset();
        settings.reset();
    }

    QString capturesFolder() const { return root.filePath(QStringLiteral("captures")); }
    QString storePath() const
    {
        return root.filePath(QStringLiteral("share/Tessarine/Tessarine.store"));
    }
    QString trashedFile(const QString &fileName) const
    {
        return root.filePath(QStringLiteral("share/Trash/files/") + fileName);
    }

    StorageManager &start()
    {
        manager.reset();
        manager = std::make_unique<StorageManager>(*settings, files, paths, workspace, pasteboard);
        return *manager;
    }

    // Writes records straight into the store, as an earlier run would have left them.
    void seed(const QList<ScreenshotItem *> &items)
    {
        QDir().mkpath(QFileInfo(storePath()).path());
        auto container = ModelContainer::open(storePath());
        QVERIFY2(container, container ? "" : qPrintable(container.error().description()));
        ModelContext context(container->get());
        for (ScreenshotItem *item : items)
            context.insert(item);
        QVERIFY(!context.save());
    }

    // A record of a capture file made daysAgo days ago; the file is written unless asked not.
    ScreenshotItem *oldCapture(const QString &name, double daysAgo, bool withFile = true,
                               qint64 storedSize = -1)
    {
        QDir().mkpath(capturesFolder());
        const QString path = QDir(capturesFolder()).filePath(name + QStringLiteral(".png"));
        qint64 size = 0;
        if (withFile) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            image.save(path);
            size = QFileInfo(path).size();
        }
        auto *item = new ScreenshotItem;
        item->setId(QUuid::createUuid());
        item->setFilePath(path);
        item->setFileName(QFileInfo(path).fileName());
        item->setCreationDate(
            QDateTime::currentDateTime().addMSecs(-qint64(daysAgo * 86400 * 1000)));
        item->setSourceAppName(name);
        item->setFileSize(storedSize >= 0 ? storedSize : size);
        item->setCaptureTypeRaw(QStringLiteral("area"));
        return item;
    }

    static CaptureResult capture(const QString &sourceAppName, QColor colour = Qt::blue,
                                 QSize size = QSize(64, 48))
    {
        CaptureResult result;
        result.image = QImage(size, QImage::Format_RGB32);
        result.image.fill(colour);
        result.sourceAppName = sourceAppName;
        result.captureType = CaptureType::window;
        return result;
    }

    qint64 rowsOnDisk() const
    {
        auto database = SqliteDatabase::open(storePath());
        auto count = database->queryInt64("SELECT count(*) FROM ScreenshotItem");
        return count ? *count : -1;
    }

    static QStringList namesOf(const QList<ScreenshotItem *> &items)
    {
        QStringList names;
        for (const ScreenshotItem *item : items)
            names << item->sourceAppName();
        return names;
    }

    QTemporaryDir root;
    FakeDefaults defaults;
    FakeBookmarks bookmarks;
    FakePaths paths;
    FakeFileManager files;
    FakeWorkspace workspace;
    FakePasteboard pasteboard;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<StorageManager> manager;
};
