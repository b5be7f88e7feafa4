#pragma once

#include "platform/captureaccess/ScreenCaptureAccess.h"

#include <QList>

// Capture access whose preflight answers follow a script, one answer per question; the
// last answer repeats once the script is used up. For permission that changes between
// two checks of one capture.
class ScriptedScreenCaptureAccess final : public ScreenCaptureAccess
{
public:
    explicit ScriptedScreenCaptureAccess(QList<bool> answers) : m_answers(std::move(answers)) {}

    bool preflight() override
    {
        ++preflightCount;
        return m_answers.size() > 1 ? m_answers.takeFirst() : m_answers.value(0, false);
    }
    bool request() override { return preflight(); }

    int preflightCount = 0;

private:
    QList<bool> m_answers;
};
