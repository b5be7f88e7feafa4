#pragma once

#include <optional>

// The case of `cases` whose toRawValue() equals `rawValue`, or none.
template <typename Enum, typename Raw, auto N>
std::optional<Enum> caseWithRawValue(const Enum (&cases)[N], const Raw &rawValue)
{
    for (Enum candidate : cases) {
        if (toRawValue(candidate) == rawValue)
            return candidate;
    }
    return std::nullopt;
}
