#pragma once

#include "platform/screencapture/ShareableContent.h"
#include "services/CaptureError.h"
#include "services/SelectionOverlays.h"

#include <QObject>

#include <functional>
#include <optional>
#include <variant>

class Screens;
class WindowHighlightView;

// One window pick: a clear overlay on every screen that highlights the candidate under the
// pointer; a click picks it. The outcome, a window identifier or cancelled, is delivered
// exactly once. Main thread only.
class WindowSelectionSession final : public QObject
{
    Q_OBJECT

public:
    using Outcome = std::variant<quint32, CaptureError>;
    using Completion = std::function<void(const Outcome &)>;

    WindowSelectionSession(QList<ShareableWindow> windows, Screens &screens, Completion completion,
                           QObject *parent = nullptr);
    ~WindowSelectionSession() override;

    // Shows the overlays and highlights the window under the pointer at once.
    void showOverlays();
    // Hit-tests the pointer against the candidates and updates every view.
    void updateHover();
    // Removes the overlays and calls the completion; later calls do nothing.
    void finish(const Outcome &outcome);

    bool isFinished() const { return m_isFinished; }
    std::optional<ShareableWindow> hoveredWindow() const { return m_hoveredWindow; }
    QList<WindowHighlightView *> panels() const { return m_panels; }

    // "App: Title (W × H)", or "App (W × H) — Click to capture" for a window without a title.
    static QString label(const ShareableWindow &window);

private:
    const QList<ShareableWindow> m_windows;
    Screens &m_screens;
    const Completion m_completion;
    SelectionOverlays m_overlays;
    QList<WindowHighlightView *> m_panels;
    std::optional<ShareableWindow> m_hoveredWindow;
    bool m_isFinished = false;
};
