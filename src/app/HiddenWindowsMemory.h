#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <functional>

// Gives back the memory the application's windows hold for drawing once none of them is on
// screen: the tray process spends most of its life with every window closed, and a window
// that was open holds its scene's textures and the thumbnails it showed. The windows
// themselves stay, with their view state. Main thread only.
class HiddenWindowsMemory final : public QObject
{
    Q_OBJECT

public:
    // A second: a window closed and opened again at once keeps what it drew.
    static constexpr std::chrono::milliseconds defaultSettleTime{1000};

    // release runs once the watched windows have all been hidden for the settle time, after
    // each watched scene has let go of its graphics resources.
    explicit HiddenWindowsMemory(std::function<void()> release, QObject *parent = nullptr);

    void watch(QWindow *window);
    void setSettleTime(std::chrono::milliseconds settleTime);

private:
    void visibilityChanged();
    void releaseAll();

    std::function<void()> m_release;
    QList<QPointer<QWindow>> m_windows;
    QTimer m_settle;
};
