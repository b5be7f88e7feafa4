#pragma once

#include <QString>

#include <utility>
#include <variant>

// Why a recognition produced no text: the engine's error, or an image that could not be read.
class TextRecognitionError
{
public:
    explicit TextRecognitionError(QString description) : m_description(std::move(description)) {}

    const QString &description() const { return m_description; }

private:
    QString m_description;
};

// What one recognition gave: a value (the lines, or the joined text) or the error.
template <typename Value> class TextRecognitionOutcome
{
public:
    static TextRecognitionOutcome success(Value value)
    {
        return TextRecognitionOutcome(std::in_place_index<0>, std::move(value));
    }
    static TextRecognitionOutcome failure(TextRecognitionError error)
    {
        return TextRecognitionOutcome(std::in_place_index<1>, std::move(error));
    }

    bool hasError() const { return m_outcome.index() == 1; }
    // Only meaningful when hasError() is false.
    const Value &value() const { return std::get<0>(m_outcome); }
    // Only meaningful when hasError() is true.
    const TextRecognitionError &error() const { return std::get<1>(m_outcome); }

private:
    template <std::size_t Index, typename Argument>
    TextRecognitionOutcome(std::in_place_index_t<Index> index, Argument &&argument)
        : m_outcome(index, std::forward<Argument>(argument))
    {
    }

    std::variant<Value, TextRecognitionError> m_outcome;
};
