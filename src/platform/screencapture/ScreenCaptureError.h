#pragma once

#include <QString>

// A failure of the screen-capture service, with the text the user may see.
class ScreenCaptureError
{
public:
    explicit ScreenCaptureError(QString description) : m_description(std::move(description)) {}

    QString description() const { return m_description; }

    bool operator==(const ScreenCaptureError &) const = default;

private:
    QString m_description;
};
