#pragma once

#include <QString>

#include <optional>

namespace TextSearch {

// An excerpt of `text` around the first hit of `query`, found ignoring case and diacritics,
// the same under every locale: line feeds become spaces, then double spaces single ones; up to 24
// characters before the hit, `maxLength` characters in all (characters as the user sees
// them), trimmed of horizontal white space, with "…" where text was cut off. None for a
// blank query, an empty text or no hit.
std::optional<QString> snippet(const QString &text, const QString &query, int maxLength);

} // namespace TextSearch
