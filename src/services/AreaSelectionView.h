#pragma once

#include "services/CaptureError.h"
#include "services/SelectionOverlayPanel.h"

#include <functional>
#include <optional>

// The area overlay of one screen: dims the screen, follows the pointer with dashed guides
// and a hint, and while the user drags cuts the selection out of the dimming and labels it
// with its size in pixels. Coordinates are the screen's points from its top-left corner, so
// a selection is already the rectangle the capture needs.
class AreaSelectionView final : public SelectionOverlayPanel
{
    Q_OBJECT

public:
    AreaSelectionView(const ScreenDescription &screen, bool translucent, qreal scaleFactor);

    qreal scaleFactor() const { return m_scaleFactor; }
    std::optional<QPointF> dragOrigin() const { return m_dragOrigin; }
    std::optional<QRectF> currentSelection() const { return m_currentSelection; }
    std::optional<QPointF> cursorLocation() const { return m_cursorLocation; }

    // Called with the finished selection.
    std::function<void(const QRectF &)> onComplete;
    // Called with cancelled or selectionTooSmall.
    std::function<void(const CaptureError &)> onCancel;

    static QString sizeBadgeText(const QSizeF &selection, qreal scaleFactor);
    static QString hintText();
    // Where the badges go for a text of textSize in a view of viewSize.
    static QRectF sizeBadgeRect(const QRectF &selection, const QSizeF &textSize,
                                const QSizeF &viewSize);
    static QRectF hintBadgeRect(const QPointF &pointer, const QSizeF &textSize,
                                const QSizeF &viewSize);

protected:
    void drawContents(QPainter &painter) override;
    void pointerExited() override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void drawSizeBadge(QPainter &painter, const QRectF &selection);
    void drawHintBadge(QPainter &painter, const QPointF &pointer);

    const qreal m_scaleFactor;
    std::optional<QPointF> m_dragOrigin;
    std::optional<QRectF> m_currentSelection;
    std::optional<QPointF> m_cursorLocation;
};
