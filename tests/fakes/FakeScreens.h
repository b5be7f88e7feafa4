#pragma once

#include "platform/screens/Screens.h"

#include <QGuiApplication>

// Screens and a pointer that a test lays out. Each screen is shown on Qt's primary screen,
// so that overlays have somewhere to go.
class FakeScreens final : public Screens
{
public:
    QList<ScreenDescription> screens() const override { return m_screens; }
    std::optional<ScreenDescription> mainScreen() const override { return m_mainScreen; }
    QPointF pointerLocation() const override { return pointer; }
    bool hasCompositor() const override { return compositor; }

    // Adds a screen; the first one added is also the main screen unless a test says otherwise.
    ScreenDescription &addScreen(const QRectF &frame, qreal scale, std::optional<quint32> displayID)
    {
        m_screens << ScreenDescription{frame, scale, displayID, QGuiApplication::primaryScreen()};
        if (!m_mainScreen)
            m_mainScreen = m_screens.first();
        return m_screens.last();
    }
    void setMainScreen(std::optional<ScreenDescription> screen) { m_mainScreen = screen; }

    QPointF pointer;
    bool compositor = true;

private:
    QList<ScreenDescription> m_screens;
    std::optional<ScreenDescription> m_mainScreen;
};
