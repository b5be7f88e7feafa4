#pragma once

#include "services/AreaSelectionResult.h"
#include "services/CaptureError.h"
#include "services/SelectionOverlays.h"

#include <QObject>

#include <functional>
#include <variant>

class AreaSelectionView;
class Screens;

// One area selection: an overlay on every screen, the Escape key watched application-wide,
// and the outcome delivered exactly once. Main thread only.
class AreaSelectionSession final : public QObject
{
    Q_OBJECT

public:
    using Outcome = std::variant<AreaSelectionResult, CaptureError>;
    using Completion = std::function<void(const Outcome &)>;

    AreaSelectionSession(Screens &screens, Completion completion, QObject *parent = nullptr);
    ~AreaSelectionSession() override;

    // Shows an overlay on every screen; the one under the pointer takes the keyboard.
    void showOverlays();
    // Removes the overlays and calls the completion; later calls do nothing.
    void finish(const Outcome &outcome);

    bool isFinished() const { return m_isFinished; }
    QList<AreaSelectionView *> panels() const { return m_panels; }

private:
    Screens &m_screens;
    const Completion m_completion;
    SelectionOverlays m_overlays;
    QList<AreaSelectionView *> m_panels;
    bool m_isFinished = false;
};
