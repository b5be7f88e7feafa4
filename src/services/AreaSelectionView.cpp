/*
 * Handles the mouse and keyboard of one screen's area overlay and paints it. A left press stores
 * the drag origin and an empty selection, moves rebuild the selection from origin and pointer, and
 * the release reports through onComplete or onCancel. Press and move only store state and ask for
 * a repaint; drawContents works out the picture from that state, with static functions supplying
 * the badge texts and positions.
 */
#include "services/AreaSelectionView.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QColor white(qreal alpha)
{
    return QColor::fromRgbF(1, 1, 1, float(alpha));
}

QColor black(qreal alpha)
{
    return QColor::fromRgbF(0, 0, 0, float(alpha));
}

QSizeF measured(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

// A rounded badge with its text 10 points in from the left and 5 from the top.
void drawBadge(QPainter &painter, const QRectF &badge, qreal radius, const QColor &fill,
               const QColor &outline, const QFont &font, const QColor &textColour,
               const QString &text, const QSizeF &textSize)
{
    QPainterPath background;
    background.addRoundedRect(badge, radius, radius);
    painter.fillPath(background, fill);
    // A fully transparent outline, as the hint badge passes, means no stroke.
    if (outline.alpha() > 0)
        painter.strokePath(background, QPen(outline, 1));
    painter.setFont(font);
    painter.setPen(textColour);
    painter.drawText(QRectF(badge.topLeft() + QPointF(10, 5), textSize),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

} // namespace

AreaSelectionView::AreaSelectionView(const ScreenDescription &screen, bool translucent,
                                     qreal scaleFactor)
    : SelectionOverlayPanel(screen, translucent), m_scaleFactor(scaleFactor)
{
}

// Width and height are scaled and rounded separately: 100.5 points at scale 1.5 are 150.75, shown
// as 151.
QString AreaSelectionView::sizeBadgeText(const QSizeF &selection, qreal scaleFactor)
{
    const auto pixels = [scaleFactor](qreal points) {
        return QString::number(std::llround(points * scaleFactor));
    };
    return pixels(selection.width()) + QStringLiteral(" × ") + pixels(selection.height()) +
           QStringLiteral(" px");
}

QString AreaSelectionView::hintText()
{
    return QStringLiteral("Drag to capture area  •  Esc to cancel");
}

QRectF AreaSelectionView::sizeBadgeRect(const QRectF &s, const QSizeF &t, const QSizeF &view)
{
    // The extra 20 and 10 are the padding on both sides of the text, so they must stay twice the
    // (10, 5) offset in drawBadge.
    const qreal bw = t.width() + 20;
    const qreal bh = t.height() + 10;
    qreal y = s.bottom() + 8;
    // In a view 600 high, a badge 25 high under a selection ending at 590 would reach 623, past
    // the limit of 588. It moves above the selection instead: a top of 300 gives 300 - 25 - 8 =
    // 267. Without room there either, it stays 12 points from the view's top.
    if (y + bh > view.height() - 12)
        y = std::max(s.top() - bh - 8, 12.0);
    qreal x = std::max(s.right() - bw, 12.0);
    // The right limit is applied last, so it wins over the left margin when the view is too narrow
    // for both.
    x = std::min(view.width() - bw - 12, x);
    return QRectF(x, y, bw, bh);
}

QRectF AreaSelectionView::hintBadgeRect(const QPointF &c, const QSizeF &t, const QSizeF &view)
{
    const qreal bw = t.width() + 20;
    const qreal bh = t.height() + 10;
    qreal x = c.x() + 16;
    qreal y = c.y() + 18;
    // Flips to the pointer's other side near an edge. With the pointer at x 750 in a view 800
    // wide, a badge 200 wide would end at 966, so it starts at 750 - 200 - 16 = 534.
    if (x + bw > view.width() - 12)
        x = c.x() - bw - 16;
    if (y + bh > view.height() - 12)
        y = c.y() - bh - 16;
    return QRectF(x, y, bw, bh);
}

void AreaSelectionView::drawContents(QPainter &painter)
{
    const QRectF bounds(QPointF(0, 0), viewSize());
    QPainterPath dimming;
    dimming.addRect(bounds);
    const auto &selection = m_currentSelection;
    if (selection && selection->width() > 0 && selection->height() > 0) {
        dimming.addRect(*selection);
        // Points inside the selection lie in both rectangles, an even count, and so stay undimmed.
        dimming.setFillRule(Qt::OddEvenFill);
    }
    painter.fillPath(dimming, black(0.32));

    // Until both sides exceed one point the frame would have no room, so the guides and the hint
    // below stay visible at the start of a drag.
    if (selection && selection->width() > 1 && selection->height() > 1) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(white(0.95), 1.5));
        painter.drawRect(selection->adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(QPen(black(0.45), 0.75));
        // A dark line just inside the light one keeps the frame visible on bright and dark content
        // alike.
        painter.drawRect(selection->adjusted(2, 2, -2, -2));
        drawSizeBadge(painter, *selection);
        return;
    }
    if (m_cursorLocation) {
        const QPointF c = *m_cursorLocation;
        QPen guide(white(0.35), 0.75, Qt::CustomDashLine, Qt::FlatCap);
        // Qt counts dash lengths in pen widths: 4 points on, 4 off.
        guide.setDashPattern({4 / 0.75, 4 / 0.75});
        guide.setDashOffset(0);
        QPainterPath guides;
        guides.moveTo(c.x(), 0);
        guides.lineTo(c.x(), bounds.height());
        guides.moveTo(0, c.y());
        guides.lineTo(bounds.width(), c.y());
        painter.strokePath(guides, guide);
        drawHintBadge(painter, c);
    }
}

void AreaSelectionView::drawSizeBadge(QPainter &painter, const QRectF &selection)
{
    const QString text = sizeBadgeText(selection.size(), m_scaleFactor);
    const QFont font = systemFont(12, QFont::DemiBold);
    const QSizeF t = measured(font, text);
    drawBadge(painter, sizeBadgeRect(selection, t, viewSize()), 6, black(0.82), white(0.2), font,
              Qt::white, text, t);
}

void AreaSelectionView::drawHintBadge(QPainter &painter, const QPointF &pointer)
{
    const QString text = hintText();
    const QFont font = systemFont(11.5, QFont::Medium);
    const QSizeF t = measured(font, text);
    drawBadge(painter, hintBadgeRect(pointer, t, viewSize()), 7, black(0.75), Qt::transparent, font,
              white(0.95), text, t);
}

void AreaSelectionView::pointerExited()
{
    // Moves keep arriving here while the button is held, even outside the view, so the location
    // must survive the pointer leaving.
    if (m_dragOrigin)
        return;
    m_cursorLocation.reset();
    update();
}

void AreaSelectionView::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    m_cursorLocation = p;
    if (m_dragOrigin) {
        // Clipped to the view by hand: Qt's intersection drops a rectangle of zero height,
        // and a straight drag is still a selection (a too small one).
        const QSizeF view = viewSize();
        // Taking the minimum and maximum makes the drag direction irrelevant. With the origin at x
        // 300 and the pointer at -20, left is clamped to 0 and right is 300.
        const qreal left = std::clamp(std::min(p.x(), m_dragOrigin->x()), 0.0, view.width());
        const qreal right = std::clamp(std::max(p.x(), m_dragOrigin->x()), 0.0, view.width());
        const qreal top = std::clamp(std::min(p.y(), m_dragOrigin->y()), 0.0, view.height());
        const qreal bottom = std::clamp(std::max(p.y(), m_dragOrigin->y()), 0.0, view.height());
        m_currentSelection = QRectF(left, top, right - left, bottom - top);
    }
    update();
}

void AreaSelectionView::mousePressEvent(QMouseEvent *event)
{
    // Works in the middle of a left-button drag too.
    if (event->button() == Qt::RightButton) {
        if (onCancel)
            onCancel(CaptureError(CaptureError::Code::cancelled));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF p = event->position();
    m_dragOrigin = p;
    m_cursorLocation = p;
    // Set on the press already, so a click without movement ends as selectionTooSmall and not as
    // cancelled.
    m_currentSelection = QRectF(p, QSizeF(0, 0));
    update();
}

void AreaSelectionView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // No left press has been handled by this view, so there is nothing to measure.
    if (!m_currentSelection) {
        if (onCancel)
            onCancel(CaptureError(CaptureError::Code::cancelled));
        return;
    }
    m_dragOrigin.reset();
    // A copy, because the callback closes the overlays and should not depend on this view's field
    // while it does.
    const QRectF selection = *m_currentSelection;
    // Both sides must reach 4 points, not pixels: a drag of 300 by 3 is too small.
    if (selection.width() >= 4 && selection.height() >= 4) {
        if (onComplete)
            onComplete(selection);
    } else if (onCancel) {
        onCancel(CaptureError(CaptureError::Code::selectionTooSmall));
    }
}

void AreaSelectionView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && onCancel)
        onCancel(CaptureError(CaptureError::Code::cancelled));
}
