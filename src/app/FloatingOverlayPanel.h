#pragma once

#include <QQuickView>

// A borderless panel that floats above the other windows without taking the focus from
// the user's application; it takes the keyboard only while asked to (the preview's tag
// field). Translucent when a compositor runs; otherwise opaque, its rounded corners cut
// by a window mask. It shows on every virtual desktop.
class FloatingOverlayPanel final : public QQuickView
{
    Q_OBJECT

public:
    FloatingOverlayPanel(QQmlEngine *engine, bool translucent, qreal cornerRadius,
                         QWindow *parent = nullptr);

    bool isTranslucent() const { return m_translucent; }
    // While true the panel can take the keyboard focus and asks for it.
    void setAcceptsKeyboard(bool accepts);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateMask();

    bool m_translucent;
    qreal m_cornerRadius;
};
