/*
 * Puts a selection's panels, cursor and Escape watch in place with show() and undoes them with
 * close(), which the destructor also calls. Two flags record whether the cursor and the watch are
 * in place, so a second close() does not undo them twice. Escape runs the callback and does not
 * itself close anything.
 */
#include "services/SelectionOverlays.h"

#include "services/SelectionOverlayPanel.h"

#include <QGuiApplication>
#include <QKeyEvent>

SelectionOverlays::SelectionOverlays(std::function<void()> onEscape, QObject *parent)
    : QObject(parent), m_onEscape(std::move(onEscape))
{
}

SelectionOverlays::~SelectionOverlays()
{
    close();
}

void SelectionOverlays::show(const QList<SelectionOverlayPanel *> &panels, const QPointF &pointer,
                             Qt::CursorShape cursor)
{
    m_panels = panels;
    SelectionOverlayPanel::linkPanels(m_panels);
    for (SelectionOverlayPanel *panel : std::as_const(m_panels))
        panel->orderFront();
    // A pointer outside all the frames leaves the first panel with the input; an empty list leaves
    // none.
    SelectionOverlayPanel *key = m_panels.isEmpty() ? nullptr : m_panels.first();
    for (SelectionOverlayPanel *panel : std::as_const(m_panels)) {
        if (panel->screenDescription().frame.contains(pointer)) {
            key = panel;
            break;
        }
    }
    if (key)
        key->makeKey();
    QGuiApplication::setOverrideCursor(cursor);
    m_cursorPushed = true;
    QCoreApplication::instance()->installEventFilter(this);
    m_keyMonitor = true;
}

void SelectionOverlays::close()
{
    // Override cursors form a stack, so an unmatched restore would pop a cursor pushed elsewhere.
    if (m_cursorPushed) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorPushed = false;
    }
    if (m_keyMonitor) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_keyMonitor = false;
    }
    // A panel may be inside its own event handler: it goes once that has returned.
    for (SelectionOverlayPanel *panel : std::as_const(m_panels)) {
        panel->orderOut();
        panel->deleteLater();
    }
    m_panels.clear();
}

bool SelectionOverlays::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // The key is swallowed even when no callback is set.
        if (m_onEscape)
            m_onEscape();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
