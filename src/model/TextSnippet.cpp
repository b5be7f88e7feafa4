#include "model/TextSnippet.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace TextSearch {

namespace {

const UChar *uchars(QStringView text)
{
    return reinterpret_cast<const UChar *>(text.utf16());
}

const UNormalizer2 *nfd()
{
    UErrorCode error = U_ZERO_ERROR;
    static const UNormalizer2 *form = unorm2_getNFDInstance(&error);
    return form;
}

// The most code units that loosely folding one code point writes.
constexpr int32_t maxLooseFoldLength = 96;

// One code point case-folded and stripped of diacritics (decomposed, nonspacing marks
// dropped), written at `out`, which it moves past what it wrote. Folding a text code point
// by code point keeps track of where each one went.
void writeLooseFold(char32_t c, char16_t *&out)
{
    if (c < 0x80) {
        *out++ = char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c);
        return;
    }
    UChar decomposition[32];
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = unorm2_getDecomposition(nfd(), UChar32(c), decomposition,
                                             int32_t(std::size(decomposition)), &error);
    if (length < 0 || U_FAILURE(error)) {
        length = 0;
        U16_APPEND_UNSAFE(decomposition, length, UChar32(c));
    }
    UChar bare[32];
    int32_t bareLength = 0;
    for (int32_t i = 0; i < length;) {
        UChar32 part;
        U16_NEXT(decomposition, i, length, part);
        if (u_charType(part) != U_NON_SPACING_MARK)
            U16_APPEND_UNSAFE(bare, bareLength, part);
    }
    error = U_ZERO_ERROR;
    const int32_t foldedLength = u_strFoldCase(reinterpret_cast<UChar *>(out), maxLooseFoldLength,
                                               bare, bareLength, U_FOLD_CASE_DEFAULT, &error);
    if (U_SUCCESS(error)) {
        out += foldedLength;
    } else {
        std::copy(bare, bare + bareLength, out);
        out += bareLength;
    }
}

void appendLooseFold(char32_t c, QString &out)
{
    char16_t buffer[maxLooseFoldLength];
    char16_t *end = buffer;
    writeLooseFold(c, end);
    out.append(reinterpret_cast<const QChar *>(buffer), end - buffer);
}

// writeLooseFold() through a small cache: the accented letters of a text are few and come
// again and again.
void writeCachedLooseFold(char32_t c, char16_t *&out)
{
    struct Entry
    {
        char32_t codePoint = 0;
        int length = -1;
        char16_t folded[6];
    };
    thread_local Entry cache[512];
    Entry &entry = cache[c % std::size(cache)];
    if (entry.codePoint != c || entry.length < 0) {
        char16_t buffer[maxLooseFoldLength];
        char16_t *end = buffer;
        writeLooseFold(c, end);
        const int length = int(end - buffer);
        if (length > int(std::size(entry.folded))) {
            out = std::copy(buffer, end, out);
            return;
        }
        entry.codePoint = c;
        entry.length = length;
        std::copy(buffer, end, entry.folded);
    }
    out = std::copy(entry.folded, entry.folded + entry.length, out);
}

// Calls `step` with each code point of `text` and the offset it starts at.
template <typename Step> void forEachCodePoint(QStringView text, Step step)
{
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            step(QChar::surrogateToUcs4(c, text.at(i + 1)), i, 2);
            i += 2;
        } else {
            step(char32_t(c.unicode()), i, 1);
            i += 1;
        }
    }
}

// Line feeds as spaces, then each pair of spaces as one, in a single left-to-right pass.
QString workingText(const QString &text)
{
    QString working(text.size(), Qt::Uninitialized);
    const char16_t *in = reinterpret_cast<const char16_t *>(text.utf16());
    char16_t *out = reinterpret_cast<char16_t *>(working.data());
    char16_t *const begin = out;
    const qsizetype size = text.size();
    const auto mapped = [&](qsizetype i) { return in[i] == u'\n' ? u' ' : in[i]; };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = mapped(i);
        *out++ = c;
        if (c == u' ' && i + 1 < size && mapped(i + 1) == u' ')
            ++i;
    }
    working.truncate(out - begin);
    return working;
}

// The loosely folded text, built in one pass; `ascii` tells whether it was all ASCII.
QString looseFold(const QString &text, bool &ascii)
{
    const char16_t *in = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size && in[i] < 0x80)
        ++i;
    ascii = i == size;
    QString folded(size + (size - i) + maxLooseFoldLength, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    for (qsizetype j = 0; j < i; ++j)
        out[j] = in[j] >= 'A' && in[j] <= 'Z' ? in[j] + 32 : in[j];
    qsizetype written = i;
    for (qsizetype j = i; j < size;) {
        const char16_t unit = in[j];
        if (unit < 0x80) {
            out[written++] = unit >= 'A' && unit <= 'Z' ? unit + 32 : unit;
            ++j;
            continue;
        }
        char32_t c = unit;
        int width = 1;
        if (QChar::isHighSurrogate(unit) && j + 1 < size && QChar::isLowSurrogate(in[j + 1])) {
            c = QChar::surrogateToUcs4(unit, in[j + 1]);
            width = 2;
        }
        // Keep room for this code point's fold and one unit for each one after it.
        if (folded.size() - written < (size - j) + maxLooseFoldLength) {
            folded.resize(folded.size() * 2 + maxLooseFoldLength);
            out = reinterpret_cast<char16_t *>(folded.data());
        }
        char16_t *at = out + written;
        writeCachedLooseFold(c, at);
        written = at - out;
        j += width;
    }
    folded.truncate(written);
    return folded;
}

// For each code unit of `text`, where its code point starts in the loosely folded text;
// the folded length at the end.
std::vector<qsizetype> looseFoldOffsets(const QString &text)
{
    std::vector<qsizetype> offsets(size_t(text.size()) + 1);
    qsizetype folded = 0;
    char16_t buffer[maxLooseFoldLength];
    forEachCodePoint(text, [&](char32_t c, qsizetype at, int width) {
        offsets[size_t(at)] = folded;
        if (width == 2)
            offsets[size_t(at) + 1] = folded;
        if (c < 0x80) {
            ++folded;
            return;
        }
        char16_t *end = buffer;
        writeCachedLooseFold(c, end);
        folded += end - buffer;
    });
    offsets.back() = folded;
    return offsets;
}

// ICU's character break rules (emoji sequences and flags among others) over one text.
// Opening a break iterator loads its rules, so each thread keeps one.
class CharacterBreaks
{
public:
    explicit CharacterBreaks(const QString &text)
    {
        thread_local std::unique_ptr<UBreakIterator, Closer> shared;
        UErrorCode error = U_ZERO_ERROR;
        if (!shared)
            shared.reset(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &error));
        error = U_ZERO_ERROR;
        if (shared)
            ubrk_setText(shared.get(), uchars(text), int32_t(text.size()), &error);
        if (shared && U_SUCCESS(error))
            m_iterator = shared.get();
    }

    bool isBoundary(qsizetype at) const
    {
        return !m_iterator || ubrk_isBoundary(m_iterator, int32_t(at));
    }
    // The boundary before `at` (above 0), or after it.
    qsizetype preceding(qsizetype at) const
    {
        return m_iterator ? ubrk_preceding(m_iterator, int32_t(at)) : at - 1;
    }
    qsizetype following(qsizetype at) const
    {
        return m_iterator ? ubrk_following(m_iterator, int32_t(at)) : at + 1;
    }

private:
    struct Closer
    {
        void operator()(UBreakIterator *iterator) const { ubrk_close(iterator); }
    };
    UBreakIterator *m_iterator = nullptr;
};

bool isHorizontalSpace(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

} // namespace

std::optional<QString> snippet(const QString &text, const QString &query, int maxLength)
{
    const QString trimmedQuery = query.trimmed();
    if (trimmedQuery.isEmpty() || text.isEmpty())
        return std::nullopt;
    QString needle;
    forEachCodePoint(trimmedQuery, [&](char32_t c, qsizetype, int) { appendLooseFold(c, needle); });
    if (needle.isEmpty())
        return std::nullopt;

    const QString working = workingText(text);
    const qsizetype length = working.size();
    bool ascii = true;
    const QString folded = looseFold(working, ascii);
    qsizetype hitStart = -1;
    if (ascii) {
        // Folding kept every position, and after line feeds became spaces every ASCII
        // character is one character as the user sees it.
        hitStart = QStringView(folded).indexOf(needle);
        if (hitStart < 0)
            return std::nullopt;
    }

    // Otherwise the hit must start and end between characters of the working text; folding
    // drops marks, so several positions of the working text can stand for one position of
    // the folded text, and the last of them that starts a character is the one.
    std::optional<CharacterBreaks> breaks;
    std::vector<qsizetype> foldedAt;
    const auto characterStartAt = [&](qsizetype foldedOffset) -> qsizetype {
        const auto [first, last] = std::equal_range(foldedAt.begin(), foldedAt.end(), foldedOffset);
        for (auto at = last; at != first; --at) {
            const qsizetype position = (at - 1) - foldedAt.begin();
            if (breaks->isBoundary(position))
                return position;
        }
        return -1;
    };
    for (qsizetype from = 0; hitStart < 0;) {
        const qsizetype hit = QStringView(folded).indexOf(needle, from);
        if (hit < 0)
            return std::nullopt;
        from = hit + 1;
        if (!breaks) {
            breaks.emplace(working);
            foldedAt = looseFoldOffsets(working);
        }
        const qsizetype start = characterStartAt(hit);
        if (start >= 0 && characterStartAt(hit + needle.size()) >= 0)
            hitStart = start;
    }

    qsizetype from = hitStart;
    qsizetype to = hitStart;
    if (ascii) {
        from = hitStart - std::min<qsizetype>(hitStart, 24);
        to = std::min(length, from + std::max(maxLength, 0));
    } else {
        for (int moved = 0; moved < 24 && from > 0; ++moved)
            from = breaks->preceding(from);
        to = from;
        for (int moved = 0; moved < maxLength && to < length; ++moved)
            to = breaks->following(to);
    }
    const bool cutAtStart = from > 0;
    const bool cutAtEnd = to < length;
    while (from < to && isHorizontalSpace(working.at(from)))
        ++from;
    while (to > from && isHorizontalSpace(working.at(to - 1)))
        --to;

    QString excerpt = working.mid(from, to - from);
    if (cutAtStart)
        excerpt.prepend(QChar(0x2026));
    if (cutAtEnd)
        excerpt.append(QChar(0x2026));
    return excerpt;
}

} // namespace TextSearch
