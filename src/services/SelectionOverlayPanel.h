#pragma once

#include "platform/screens/Screens.h"

#include <QImage>
#include <QPointer>
#include <QRasterWindow>

#include <memory>

class QPainter;

// A borderless window over one whole screen, above every other window, the panels and the
// tray included (the window manager never sees it), that the selection overlays draw on.
// It takes the keyboard and the pointer without activating the application, so the
// application the user works in stays the active one. Without a compositor an X11 window
// cannot be translucent, so the panel shows a still image of its screen taken before it
// appeared and draws over that.
class SelectionOverlayPanel : public QRasterWindow
{
    Q_OBJECT

public:
    SelectionOverlayPanel(const ScreenDescription &screen, bool translucent);
    ~SelectionOverlayPanel() override;

    const ScreenDescription &screenDescription() const { return m_screen; }
    QSizeF viewSize() const { return size(); }

    // Shows the panel above everything, without activating the application.
    void orderFront();
    // Sends the keyboard and the pointer to this panel until orderOut().
    void makeKey();
    void orderOut();

    // Panels of one selection share the pointer: the panel that holds the grab hands each
    // event to the panel under the pointer (or to the one a drag started on).
    static void linkPanels(const QList<SelectionOverlayPanel *> &panels);

    // A font of the desktop's family whose size is in points of this window.
    QFont systemFont(qreal size, int weight) const;

protected:
    // Draws what the overlay shows on top of the background.
    virtual void drawContents(QPainter &painter) = 0;
    // The pointer left this panel for another one, or left the screen.
    virtual void pointerExited() {}

    void paintEvent(QPaintEvent *event) final;
    bool event(QEvent *event) override;

private:
    struct PointerRouting;
    void tryGrab(int attemptsLeft);

    ScreenDescription m_screen;
    bool m_translucent;
    QImage m_background;
    bool m_isKey = false;
    std::shared_ptr<PointerRouting> m_routing;
};
