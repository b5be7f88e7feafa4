#include "platform/symbols/DrawnSymbolEngine.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>

namespace {

// The colour of the themes' symbolic icons; a view paints a symbol in its own colour.
const QColor symbolColour(0x2e, 0x34, 0x36);

QPainterPath circleWithCross()
{
    QPainterPath circle;
    circle.addEllipse(QPointF(8, 8), 7.5, 7.5);
    QPainterPath cross;
    cross.moveTo(5.25, 5.25);
    cross.lineTo(10.75, 10.75);
    cross.moveTo(10.75, 5.25);
    cross.lineTo(5.25, 10.75);
    QPainterPathStroker stroker;
    stroker.setWidth(1.75);
    stroker.setCapStyle(Qt::RoundCap);
    // The cross is cut out of the disc: the ground shows through it.
    return circle.subtracted(stroker.createStroke(cross));
}

// An upright pin: a cap, a body that widens into a collar, and the needle below.
QPainterPath pinHead()
{
    QPainterPath head;
    head.addRoundedRect(QRectF(4.5, 0.75, 7, 2.25), 1, 1);
    head.addPolygon(QPolygonF({{5.75, 2.75},
                               {10.25, 2.75},
                               {10.75, 6.5},
                               {12.75, 9},
                               {12.75, 10.25},
                               {3.25, 10.25},
                               {3.25, 9},
                               {5.25, 6.5},
                               {5.75, 2.75}}));
    return head.simplified();
}

QPainterPath pinNeedle()
{
    QPainterPath needle;
    needle.addPolygon(
        QPolygonF({{7.25, 10}, {8.75, 10}, {8.75, 13.5}, {8, 15.5}, {7.25, 13.5}, {7.25, 10}}));
    return needle;
}

QPainterPath pin(bool filled)
{
    if (filled)
        return pinHead().united(pinNeedle());
    // The outline lies inside the filled pin's edge, so both have one silhouette.
    QPainterPathStroker stroker;
    stroker.setWidth(2.5);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath head = pinHead();
    return stroker.createStroke(head).intersected(head).united(pinNeedle());
}

} // namespace

DrawnSymbolEngine::DrawnSymbolEngine(const QString &symbolName)
    : m_symbolName(symbolName), m_shape(shape(symbolName))
{
}

bool DrawnSymbolEngine::draws(const QString &symbolName)
{
    return !shape(symbolName).isEmpty();
}

QPainterPath DrawnSymbolEngine::shape(const QString &symbolName)
{
    if (symbolName == QLatin1String("xmark.circle.fill"))
        return circleWithCross();
    if (symbolName == QLatin1String("pin"))
        return pin(false);
    if (symbolName == QLatin1String("pin.fill"))
        return pin(true);
    return {};
}

void DrawnSymbolEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(rect.topLeft());
    painter->scale(rect.width() / 16.0, rect.height() / 16.0);
    QColor colour = symbolColour;
    if (mode == QIcon::Disabled)
        colour.setAlphaF(0.5);
    painter->fillPath(m_shape, colour);
    painter->restore();
}

QIconEngine *DrawnSymbolEngine::clone() const
{
    return new DrawnSymbolEngine(m_symbolName);
}
