#pragma once

#include "platform/screencapture/ScreenCapture.h"

#include <memory>

class X11OwnWindows;

// The screen-capture service over XCB. Displays are the RandR monitors; windows are the
// window manager's clients (_NET_CLIENT_LIST_STACKING, reversed to run front to back) with
// the frames it draws; pixels come from the server's image of the screen, through MIT-SHM
// where the server offers it, and a window's own pixmap through Composite while a
// compositor runs. The image of the screen shows whatever is drawn on it, so the only
// windows a display capture can leave out are this process's own, which hideOwnWindows()
// takes out of the screen's drawing without the window manager noticing (X11OwnWindows).
class X11ScreenCapture final : public ScreenCapture
{
public:
    X11ScreenCapture();
    ~X11ScreenCapture() override;

    Expected<ShareableContent> shareableContent(bool excludingDesktopWindows,
                                                bool onScreenWindowsOnly) override;
    Expected<QImage> captureImage(const ContentFilter &filter,
                                  const CaptureConfiguration &configuration) override;
    std::optional<QString> ownBundleIdentifier() const override;
    void hideOwnWindows(const QRectF &region) override;
    void prepareToCapture(const QRectF &region) override;
    void restoreOwnWindows() override;

private:
    class Connection;

    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<X11OwnWindows> m_ownWindows;
    int m_hideDepth = 0;
};
