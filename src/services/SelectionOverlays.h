#pragma once

#include <QObject>
#include <QPointF>

#include <functional>

class SelectionOverlayPanel;

// What every selection puts on screen and takes off again: a panel per screen (the one
// under the pointer takes the keyboard), the selection's cursor, and an application-wide
// watch for Escape, which it swallows. Main thread only.
class SelectionOverlays final : public QObject
{
    Q_OBJECT

public:
    explicit SelectionOverlays(std::function<void()> onEscape, QObject *parent = nullptr);
    ~SelectionOverlays() override;

    // Takes the panels over and shows them.
    void show(const QList<SelectionOverlayPanel *> &panels, const QPointF &pointer,
              Qt::CursorShape cursor);
    // Takes everything off the screen again; the panels go once their events are done.
    void close();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onEscape;
    QList<SelectionOverlayPanel *> m_panels;
    bool m_cursorPushed = false;
    bool m_keyMonitor = false;
};
