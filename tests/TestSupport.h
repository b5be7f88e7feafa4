#pragma once

#include <QGuiApplication>
#include <QTest>

// True when the test runs on a real X server (inside scripts/with-display).
inline bool hasX11Display()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && !qgetenv("DISPLAY").isEmpty();
}

// For tests that grab keys or capture the screen: they run only in a virtual display.
#define TESSARINE_REQUIRE_X11()                                                                    \
    do {                                                                                           \
        if (!hasX11Display())                                                                      \
            QSKIP("needs an X display: run it through scripts/with-display");                      \
    } while (false)
