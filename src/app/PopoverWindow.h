#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QQuickWindow;

// The popover under the tray icon: a frameless popup window that closes when the user
// clicks anywhere outside it. A QWindow popup does not do that by itself, so the popover
// grabs the pointer while it is shown (a click elsewhere reaches it and closes it) and also
// closes when it loses the keyboard focus to another window.
class PopoverWindow final : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of the window that shows the popover's content.
    explicit PopoverWindow(QQuickWindow *window, QObject *parent = nullptr);
    ~PopoverWindow() override;

    QQuickWindow *window() const { return m_window; }
    bool isShown() const;

    // Shows the popover at frame, takes the keyboard focus and grabs the pointer.
    void show(const QRect &frame);
    void close();

    // Whether the pointer grab that catches clicks elsewhere is in place.
    bool hasPointerGrab() const { return m_pointerGrabbed; }

    // True for a short while after a click outside closed the popover, so that the click
    // on the tray icon that closed it does not open it again.
    bool wasJustClosedByOutsideClick() const;

signals:
    // A press outside the popover closed it; globalPosition says where it was.
    void closedByOutsidePress(QPoint globalPosition, Qt::MouseButton button,
                              Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeFromOutside();
    void grabPointer();

    QPointer<QQuickWindow> m_window;
    bool m_wasActive = false;
    bool m_pointerGrabbed = false;
    QElapsedTimer m_closedFromOutside;
};
