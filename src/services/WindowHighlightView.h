#pragma once

#include "services/SelectionOverlayPanel.h"

#include <functional>
#include <optional>

// The window-pick overlay of one screen: clear, except for the hovered window's part on
// this screen, outlined in the accent colour, with a badge naming the window.
class WindowHighlightView final : public SelectionOverlayPanel
{
    Q_OBJECT

public:
    WindowHighlightView(const ScreenDescription &screen, bool translucent);

    std::optional<QRectF> highlightedRect() const { return m_highlightedRect; }
    void setHighlightedRect(const std::optional<QRectF> &rect);
    std::optional<QString> badgeText() const { return m_badgeText; }
    void setBadgeText(const std::optional<QString> &text);

    std::function<void()> onMouseMove;
    std::function<void()> onClick;
    std::function<void()> onCancel;

    // The badge text as drawn: at most 64 characters, longer ones cut to 63 and "…".
    static QString shownBadgeText(const QString &text);
    // Where a badge for a text of textSize goes over highlight in a view of viewSize.
    static QRectF badgeRect(const QRectF &highlight, const QSizeF &textSize,
                            const QSizeF &viewSize);

protected:
    void drawContents(QPainter &painter) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::optional<QRectF> m_highlightedRect;
    std::optional<QString> m_badgeText;
};
