/*
 * Visibility changes and destruction of the watched windows lead to one check, which stops a
 * single-shot timer while a window is visible and restarts it otherwise. When the timer fires, the
 * Qt Quick windows release their resources first and the caller's callback runs last.
 */
#include "app/HiddenWindowsMemory.h"

#include <QQuickWindow>

#include <algorithm>

HiddenWindowsMemory::HiddenWindowsMemory(std::function<void()> release, QObject *parent)
    : QObject(parent), m_release(std::move(release))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(defaultSettleTime);
    connect(&m_settle, &QTimer::timeout, this, &HiddenWindowsMemory::releaseAll);
}

void HiddenWindowsMemory::watch(QWindow *window)
{
    if (!window || m_windows.contains(window))
        return;
    m_windows << window;
    connect(window, &QWindow::visibleChanged, this, &HiddenWindowsMemory::visibilityChanged);
    connect(window, &QObject::destroyed, this, &HiddenWindowsMemory::visibilityChanged);
}

void HiddenWindowsMemory::setSettleTime(std::chrono::milliseconds settleTime)
{
    m_settle.setInterval(settleTime);
}

void HiddenWindowsMemory::visibilityChanged()
{
    // A destroyed window's QPointer is already null here, so the list sheds it; destroying the
    // last visible window therefore starts the countdown too.
    m_windows.removeAll(nullptr);
    const bool anyShown =
        std::any_of(m_windows.cbegin(), m_windows.cend(),
                    [](const QPointer<QWindow> &window) { return window && window->isVisible(); });
    if (anyShown)
        m_settle.stop();
    else
        m_settle.start();
}

void HiddenWindowsMemory::releaseAll()
{
    for (const QPointer<QWindow> &window : std::as_const(m_windows)) {
        if (auto *quickWindow = qobject_cast<QQuickWindow *>(window.data()))
            quickWindow->releaseResources();
    }
    m_release();
}
