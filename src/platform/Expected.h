#pragma once

#include <QString>

#include <utility>
#include <variant>

// Why a platform call failed, in words that can be shown or logged, and of which kind for a
// caller that answers kinds differently. Most errors are only described: their kind is other.
class PlatformError
{
public:
    enum class Kind {
        other,
        alreadyInUse,    // another client, or this one, holds what was asked for
        invalidArgument, // the request names something that does not exist here
        alreadyExists,   // something already has the name a new file was to get
        internal,        // the service itself is not working (no connection, say)
    };

    explicit PlatformError(QString description, Kind kind = Kind::other)
        : m_description(std::move(description)), m_kind(kind)
    {
    }

    QString description() const { return m_description; }
    Kind kind() const { return m_kind; }

    bool operator==(const PlatformError &) const = default;

private:
    QString m_description;
    Kind m_kind;
};

// What a platform call that can fail returns: its value, or the error. Move-only values
// (connections, statements) are handed out by moving the result: std::move(result).value().
template <typename T> class [[nodiscard]] Expected
{
public:
    Expected(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Expected(PlatformError error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool hasValue() const { return m_state.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    T &value() & { return std::get<0>(m_state); }
    const T &value() const & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }
    T &&operator*() && { return std::move(*this).value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }

    const PlatformError &error() const { return std::get<1>(m_state); }
    QString errorDescription() const { return hasValue() ? QString() : error().description(); }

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
    const PlatformError &error() const { return m_error; }
    QString errorDescription() const { return m_error.description(); }

private:
    bool m_failed = false;
    PlatformError m_error{QString()};
};
