#pragma once

#include "platform/screens/Screens.h"

#include <QRect>
#include <QString>

// The screens of Qt's X11 connection. A screen's display identifier is the name atom of
// the RandR monitor that shows it, the same identifier X11ScreenCapture lists.
class X11Screens final : public Screens
{
public:
    // A RandR monitor: its identifier and its rectangle in device pixels.
    struct Monitor
    {
        quint32 id = 0;
        QString name;
        QRect nativeGeometry;
    };

    QList<ScreenDescription> screens() const override;
    std::optional<ScreenDescription> mainScreen() const override;
    QPointF pointerLocation() const override;
    bool hasCompositor() const override { return isCompositorRunning(); }

    static QList<Monitor> monitors();
    static bool isCompositorRunning();

    // Between X11's device pixels and Qt's global points; each screen keeps its native
    // origin and scales from there by its own device pixel ratio.
    static QRectF nativeToPoints(const QRect &native);
    static QRect pointsToNative(const QRectF &points);
    static qreal devicePixelRatioAtNative(const QPoint &native);
};
