#pragma once

#include <QString>

#include <utility>
#include <variant>

// What a platform call that can fail returns: its value, or an error with a description
// that can be shown or logged.
struct PlatformError
{
    QString description;
};

template <typename T> class [[nodiscard]] Expected
{
public:
    Expected(T value) : m_state(std::move(value)) {}
    Expected(PlatformError error) : m_state(std::move(error)) {}

    bool hasValue() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return hasValue(); }
    const T &value() const { return std::get<T>(m_state); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }
    QString errorDescription() const
    {
        return hasValue() ? QString() : std::get<PlatformError>(m_state).description;
    }

private:
    std::variant<T, PlatformError> m_state;
};

template <> class [[nodiscard]] Expected<void>
{
public:
    Expected() = default;
    Expected(PlatformError error) : m_failed(true), m_error(std::move(error)) {}

    bool hasValue() const { return !m_failed; }
    explicit operator bool() const { return hasValue(); }
    QString errorDescription() const { return m_error.description; }

private:
    bool m_failed = false;
    PlatformError m_error;
};
