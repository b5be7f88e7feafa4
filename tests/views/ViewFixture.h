#pragma once

// One view of the module "Tessarine", loaded as the application loads it (a window around
// the view, the coordinator as its required property), over a coordinator whose platform is
// the real one but for what a test must see or steer: the clipboard, the sound, the
// desktop's workspace, the login item, the screen-recording permission, the global
// hotkeys and the system's screenshot keys. Its folders are a temporary home of its own.
// Offscreen, with the software scene graph, so grabs of the window are exact.
#include "QuickItems.h"
#include "app/AppCoordinator.h"
#include "app/QmlShell.h"
#include "fakes/FakeGlobalHotkeys.h"
#include "fakes/FakeLoginItemService.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakeScreenCaptureAccess.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/FakeWorkspace.h"
#include "model/AppSettings.h"
#include "model/StorageManager.h"
#include "platform/PlatformServices.h"
#include "platform/prefdomain/JsonFilePreferenceDomain.h"

#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class ViewFixture
{
public:
    ViewFixture()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            qputenv(variable, QFile::encodeName(folders.filePath(QString::fromLatin1(variable))));
        }
        PlatformServices services = PlatformServices::createDefault();
        services.pasteboard = takeFake(pasteboard);
        services.sound = takeFake(sound);
        services.workspace = takeFake(workspace);
        services.loginItem = takeFake(loginItem);
        services.captureAccess = takeFake(captureAccess);
        services.hotkeys = takeFake(hotkeys);
        services.systemScreenshotKeys = std::make_unique<JsonFilePreferenceDomain>(
            folders.filePath(QStringLiteral("symbolichotkeys.json")));
        coordinator = std::make_unique<AppCoordinator>(std::move(services));
        settings().setStorageDirectoryPath(folders.filePath(QStringLiteral("captures")));
    }

    ~ViewFixture()
    {
        window.reset();
        coordinator.reset();
    }

    AppSettings &settings() const { return *coordinator->settings(); }
    StorageManager &storage() const { return *coordinator->storageManager(); }

    // The window around the view at viewPath ("views/MenuBarView.qml"), shown at size; the
    // view itself, or nullptr with the QML errors logged.
    QQuickItem *load(const QString &viewPath, QSize size)
    {
        window.reset(coordinator->qmlShell()->createWindow(
            QStringLiteral("app/ShellWindow.qml"),
            {{QStringLiteral("coordinator"), QVariant::fromValue(coordinator.get())},
             {QStringLiteral("viewUrl"), QmlShell::moduleUrl(viewPath)},
             {QStringLiteral("width"), size.width()},
             {QStringLiteral("height"), size.height()}}));
        if (!window)
            return nullptr;
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return findQuickItem(window->contentItem(), [](QQuickItem *item) {
            return item->metaObject()->indexOfProperty("coordinator") >= 0;
        });
    }

    // The first item of the view with that objectName.
    QQuickItem *item(const QString &objectName) const
    {
        return window ? findQuickItem(window->contentItem(), objectName) : nullptr;
    }

    // A capture saved as the road of a capture saves it: a PNG file and a record.
    ScreenshotItem *addCapture(const QString &sourceAppName, QColor colour = Qt::darkCyan,
                               QSize size = QSize(320, 200))
    {
        CaptureResult capture;
        capture.image = QImage(size, QImage::Format_RGB32);
        capture.image.fill(colour);
        capture.sourceAppName = sourceAppName;
        capture.captureType = CaptureType::area;
        Expected<ScreenshotItem *> saved = storage().saveScreenshot(capture);
        return saved ? *saved : nullptr;
    }

    QImage grab() const { return window ? window->grabWindow() : QImage(); }

    QTemporaryDir folders;
    FakePasteboard *pasteboard = nullptr;
    FakeSoundPlayer *sound = nullptr;
    FakeWorkspace *workspace = nullptr;
    FakeLoginItemService *loginItem = nullptr;
    FakeScreenCaptureAccess *captureAccess = nullptr;
    FakeGlobalHotkeys *hotkeys = nullptr;
    std::unique_ptr<AppCoordinator> coordinator;
    std::unique_ptr<QQuickWindow> window;

private:
    template <typename Fake> std::unique_ptr<Fake> takeFake(Fake *&observer)
    {
        auto fake = std::make_unique<Fake>();
        observer = fake.get();
        return fake;
    }
};
