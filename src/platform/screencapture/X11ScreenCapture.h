#pragma once

#include "platform/screencapture/ScreenCapture.h"

#include <QList>
#include <QPointer>

#include <memory>

class QWidget;
class QWindow;

// The screen-capture service over XCB. Displays are the RandR monitors; windows are the
// window manager's clients (_NET_CLIENT_LIST_STACKING, reversed to run front to back) with
// the frames it draws; pixels come from the server's image of the screen, through MIT-SHM
// where the server offers it, and a window's own pixmap through Composite while a
// compositor runs. The image of the screen shows whatever is mapped, so the only windows a
// display capture can leave out are this process's own, which hideOwnWindows() unmaps.
class X11ScreenCapture final : public ScreenCapture
{
public:
    X11ScreenCapture();
    ~X11ScreenCapture() override;

    ContentResult shareableContent(bool excludingDesktopWindows, bool onScreenWindowsOnly) override;
    ImageResult captureImage(const ContentFilter &filter,
                             const CaptureConfiguration &configuration) override;
    std::optional<QString> ownBundleIdentifier() const override;
    void hideOwnWindows() override;
    void restoreOwnWindows() override;

private:
    class Connection;

    std::unique_ptr<Connection> m_connection;
    int m_hideDepth = 0;
    QList<QPointer<QWindow>> m_hiddenWindows;
    QList<QPointer<QWidget>> m_hiddenWidgets;
};
