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
#include "model/ModelContext.h"
#include "model/ScreenshotItem.h"
#include "model/StorageManager.h"
#include "platform/store/ModelContainer.h"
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
        QDir::setCurrent(startedIn);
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
        auto opened = StorageManager::open(*settings, files, paths, workspace, pasteboard);
        if (!opened)
            qFatal("the test's store did not open: %s", qPrintable(opened.errorDescription()));
        manager = std::move(opened).value();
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
        QVERIFY(context.save());
    }

    // The file name of the capture oldCapture(name) makes: one Tessarine gives its files.
    static QString captureFileName(const QString &name)
    {
        return QStringLiteral("Tessarine_") + name + QStringLiteral(".png");
    }

    // A record of a capture file made daysAgo days ago; the file is written unless asked not.
    ScreenshotItem *oldCapture(const QString &name, double daysAgo, bool withFile = true,
                               qint64 storedSize = -1)
    {
        QDir().mkpath(capturesFolder());
        const QString path = QDir(capturesFolder()).filePath(captureFileName(name));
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

    // What foreignRecord() puts at its record's path. None of it is a capture file of ours.
    static QStringList foreignKinds()
    {
        return {QStringLiteral("a text file in a temporary folder"),
                QStringLiteral("a file of another name in the captures folder"),
                QStringLiteral("a folder named as a capture"),
                QStringLiteral("a symbolic link named as a capture"),
                QStringLiteral("a dangling symbolic link"),
                QStringLiteral("a relative path")};
    }

    // A record made daysAgo days ago whose path holds something of that kind, as an edited
    // or damaged store could; path is what stays at it, and precious a file of the user's
    // that must keep its bytes (a link's target, or the file itself).
    ScreenshotItem *foreignRecord(const QString &kind, double daysAgo, QString *path,
                                  QString *precious)
    {
        QDir().mkpath(capturesFolder());
        const QDir captures(capturesFolder());
        const QDir elsewhere(root.filePath(QStringLiteral("elsewhere")));
        QDir().mkpath(elsewhere.path());
        *precious = elsewhere.filePath(QStringLiteral("precious.txt"));
        QFile file(*precious);
        if (file.open(QIODevice::WriteOnly))
            file.write("the user's own bytes");
        file.close();
        if (kind == foreignKinds().at(0)) {
            *path = *precious;
        } else if (kind == foreignKinds().at(1)) {
            *path = captures.filePath(QStringLiteral("holiday.png"));
            QFile::copy(*precious, *path);
            *precious = *path;
        } else if (kind == foreignKinds().at(2)) {
            *path = captures.filePath(captureFileName(QStringLiteral("folder")));
            QDir().mkpath(*path);
        } else if (kind == foreignKinds().at(3)) {
            *path = captures.filePath(captureFileName(QStringLiteral("link")));
            QFile::link(*precious, *path);
        } else if (kind == foreignKinds().at(4)) {
            *path = captures.filePath(captureFileName(QStringLiteral("dangling")));
            QFile::link(elsewhere.filePath(QStringLiteral("gone.png")), *path);
        } else {
            // Taken in the working folder, which holds a file of that name.
            *path = captureFileName(QStringLiteral("relative"));
            QDir::setCurrent(elsewhere.path());
            QFile::copy(*precious, *path);
            *precious = elsewhere.filePath(*path);
        }
        ScreenshotItem *item = oldCapture(QStringLiteral("Foreign"), daysAgo, false, 20);
        item->setFilePath(*path);
        item->setFileName(QFileInfo(*path).fileName());
        return item;
    }

    static bool somethingAt(const QString &path)
    {
        return QFileInfo(path).isSymLink() || QFileInfo::exists(path);
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

    // The working folder, which foreignRecord() may change, is put back at the end.
    const QString startedIn = QDir::currentPath();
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
