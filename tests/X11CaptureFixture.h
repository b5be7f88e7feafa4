#pragma once

#include "CaptureWaiter.h"
#include "HelperWindows.h"
#include "TestSupport.h"
#include "TestWindow.h"
#include "fakes/FakeScreenCaptureAccess.h"

#include "platform/screencapture/X11ScreenCapture.h"
#include "platform/screens/X11Screens.h"
#include "platform/workspace/LinuxWorkspace.h"
#include "services/CaptureManager.h"
#include "services/SelectionOverlayPanel.h"

#include <QDir>
#include <QProcess>

#include <memory>

// A real capture on the test's display: another application with a red and a green window
// in front, a magenta window of our own that no capture may show, and the capture manager
// over the X11 backends.
struct X11CaptureFixture
{
    static inline const QColor red{0xd0, 0x20, 0x20};
    static inline const QColor green{0x20, 0xb0, 0x40};
    static inline const QColor magenta{0xff, 0x00, 0xff};

    bool start()
    {
        helper = std::make_unique<HelperWindows>(QList<HelperWindows::Window>{
            {QStringLiteral("Red Helper"), red, QRect(100, 120, 600, 400)},
            {QStringLiteral("Green Helper"), green, QRect(900, 150, 400, 300)}});
        if (!helper->start())
            return false;
        ownWindow = std::make_unique<TestWindow>(magenta, QRect(300, 300, 200, 150),
                                                 QStringLiteral("Own Window"));
        // Stays above the helper's windows when they are activated, so that a capture
        // that shows it is caught.
        ownWindow->setFlag(Qt::WindowStaysOnTopHint);
        ownWindow->show();
        if (!QTest::qWaitForWindowExposed(ownWindow.get()))
            return false;
        workspace = std::make_unique<LinuxWorkspace>();
        manager = std::make_unique<CaptureManager>(capture, screens, *workspace, access);
        return true;
    }

    // The user works in the helper: its red window is the active one.
    bool activateHelper()
    {
        if (!xdotool({QStringLiteral("windowactivate"), QString::number(helper->at(0).id)}))
            return false;
        return QTest::qWaitFor([this] { return helperIsActive(); }, 5000);
    }

    bool helperIsActive() const
    {
        const auto front = workspace->frontmostApplication();
        return front && front->processId == helper->processId();
    }

    // Real pointer and key events through the XTest extension.
    static bool xdotool(const QStringList &arguments)
    {
        return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    }

    // What the display shows right now.
    QImage screenshot()
    {
        const auto listed = capture.shareableContent(false, true);
        const auto &content = listed.value();
        CaptureConfiguration configuration;
        configuration.size = QSize(content.displays.first().width, content.displays.first().height);
        auto image = capture.captureImage(ContentFilter::display(content.displays.first(), {}),
                                          configuration);
        return std::move(image).value();
    }

    // Keeps a picture of the display for a person to look at, when asked to.
    void keepScreenshot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("TESSARINE_SCREENSHOT_DIR");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            screenshot().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    static bool allPanelsExposed(const QList<SelectionOverlayPanel *> &panels)
    {
        if (panels.isEmpty())
            return false;
        for (SelectionOverlayPanel *panel : panels) {
            if (!panel->isExposed())
                return false;
        }
        return true;
    }

    X11ScreenCapture capture;
    X11Screens screens;
    FakeScreenCaptureAccess access;
    std::unique_ptr<HelperWindows> helper;
    std::unique_ptr<TestWindow> ownWindow;
    std::unique_ptr<LinuxWorkspace> workspace;
    std::unique_ptr<CaptureManager> manager;
};
