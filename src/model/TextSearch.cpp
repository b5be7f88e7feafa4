#include "model/TextSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace TextSearch {

namespace {

const UChar *uchars(QStringView text)
{
    return reinterpret_cast<const UChar *>(text.utf16());
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Runs an ICU string function that writes into a buffer, growing it when it was too small.
template <typename Call> QString withBuffer(qsizetype capacity, Call call)
{
    QString out(capacity, Qt::Uninitialized);
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = call(reinterpret_cast<UChar *>(out.data()), int32_t(out.size()), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(length);
        error = U_ZERO_ERROR;
        length = call(reinterpret_cast<UChar *>(out.data()), int32_t(out.size()), &error);
    }
    if (U_FAILURE(error))
        return QString();
    out.truncate(length);
    return out;
}

QString foldCase(QStringView text, uint32_t options)
{
    return withBuffer(text.size() + 16, [&](UChar *dest, int32_t capacity, UErrorCode *error) {
        return u_strFoldCase(dest, capacity, uchars(text), int32_t(text.size()), options, error);
    });
}

QString normalize(const UNormalizer2 *form, QStringView text)
{
    UErrorCode error = U_ZERO_ERROR;
    if (unorm2_isNormalized(form, uchars(text), int32_t(text.size()), &error) && U_SUCCESS(error))
        return text.toString();
    return withBuffer(text.size() * 2 + 16, [&](UChar *dest, int32_t capacity, UErrorCode *e) {
        return unorm2_normalize(form, uchars(text), int32_t(text.size()), dest, capacity, e);
    });
}

const UNormalizer2 *nfc()
{
    UErrorCode error = U_ZERO_ERROR;
    static const UNormalizer2 *form = unorm2_getNFCInstance(&error);
    return form;
}

// The first place of `needle` in `haystack`, or null. A search over a whole library runs
// through tens of megabytes, so where SSE2 is there, sixteen places at a time are tested
// for the needle's first and last byte before any is compared in full.
const char *findBytes(const char *haystack, size_t size, const char *needle, size_t length)
{
#if defined(__SSE2__)
    if (length >= 2) {
        const __m128i first = _mm_set1_epi8(needle[0]);
        const __m128i last = _mm_set1_epi8(needle[length - 1]);
        size_t at = 0;
        for (; at + length - 1 + 16 <= size; at += 16) {
            const __m128i blockFirst =
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + at));
            const __m128i blockLast =
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(haystack + at + length - 1));
            unsigned mask = unsigned(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(first, blockFirst), _mm_cmpeq_epi8(last, blockLast))));
            while (mask) {
                const size_t candidate = at + size_t(__builtin_ctz(mask));
                if (std::memcmp(haystack + candidate + 1, needle + 1, length - 2) == 0)
                    return haystack + candidate;
                mask &= mask - 1;
            }
        }
        haystack += at;
        size -= at;
        const char *rest = static_cast<const char *>(memmem(haystack, size, needle, length));
        return rest;
    }
#endif
    return static_cast<const char *>(memmem(haystack, size, needle, length));
}

// A code point that belongs to the character before it.
bool extendsCharacter(UChar32 c)
{
    switch (u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_EXTEND:
    case U_GCB_SPACING_MARK:
    case U_GCB_ZWJ:
        return true;
    default:
        return false;
    }
}

// How one code point folds, in UTF-8, when folding it alone also gives the composed form:
// nothing it folds to combines with what comes before or after it.
struct PlainFold
{
    char32_t codePoint = 0;
    // -1: not known yet; 0: no plain fold (the whole text needs the full path).
    int length = -1;
    char bytes[12];
};

const PlainFold &plainFold(char32_t c)
{
    // The non-ASCII letters of a library are few and come again and again.
    thread_local PlainFold cache[1024];
    PlainFold &entry = cache[c % std::size(cache)];
    if (entry.codePoint == c && entry.length >= 0)
        return entry;
    entry.codePoint = c;
    entry.length = 0;
    UChar in[2];
    int32_t inLength = 0;
    U16_APPEND_UNSAFE(in, inLength, UChar32(c));
    UChar out[32];
    UErrorCode error = U_ZERO_ERROR;
    const int32_t outLength =
        u_strFoldCase(out, int32_t(std::size(out)), in, inLength, U_FOLD_CASE_DEFAULT, &error);
    if (U_FAILURE(error))
        return entry;
    int32_t written = 0;
    for (int32_t i = 0; i < outLength;) {
        UChar32 folded;
        U16_NEXT(out, i, outLength, folded);
        const bool composed = u_getCombiningClass(folded) == 0 &&
                              u_getIntPropertyValue(folded, UCHAR_NFC_QUICK_CHECK) == UNORM_YES;
        if (!composed || written + U8_MAX_LENGTH > int32_t(sizeof entry.bytes))
            return entry;
        U8_APPEND_UNSAFE(entry.bytes, written, folded);
    }
    entry.length = written;
    return entry;
}

// Writes the 16 bytes at `in` to `out` with ASCII capitals lower-cased, and answers how
// many of them, from the first, are ASCII: only those are folded. Recognised texts are
// mostly ASCII, and a library's load folds hundreds of megabytes of them.
int32_t lowerAsciiPrefix16(const uint8_t *in, char *out)
{
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
    // 'A' to 'Z' are the bytes that, less 'A' (wrapping), are at most 25.
    const __m128i capital =
        _mm_cmpeq_epi8(_mm_subs_epu8(_mm_sub_epi8(block, _mm_set1_epi8('A')), _mm_set1_epi8(25)),
                       _mm_setzero_si128());
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out),
                     _mm_or_si128(block, _mm_and_si128(capital, _mm_set1_epi8(0x20))));
    const unsigned nonAscii = unsigned(_mm_movemask_epi8(block));
    return nonAscii ? __builtin_ctz(nonAscii) : 16;
#else
    int32_t ascii = 0;
    for (; ascii < 16 && in[ascii] < 0x80; ++ascii)
        out[ascii] = char(in[ascii] >= 'A' && in[ascii] <= 'Z' ? in[ascii] + 32 : in[ascii]);
    return ascii;
#endif
}

// Folds well-formed UTF-8 code point by code point (case folding has no context), which
// is the composed form when every code point folds plainly. False when one doesn't, or the
// bytes are not well-formed: the text takes the full path then.
bool foldPlainUtf8(std::string_view utf8, std::string &folded)
{
    folded.resize(utf8.size());
    size_t written = 0;
    const auto *in = reinterpret_cast<const uint8_t *>(utf8.data());
    const int32_t size = int32_t(utf8.size());
    for (int32_t i = 0; i < size;) {
        // There is always room for what is left at one byte a byte.
        if (i + 16 <= size) {
            const int32_t ascii = lowerAsciiPrefix16(in + i, folded.data() + written);
            i += ascii;
            written += size_t(ascii);
            if (ascii == 16)
                continue;
        }
        const uint8_t byte = in[i];
        if (byte < 0x80) {
            folded[written++] = char(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(in, i, size, c);
        if (c < 0)
            return false;
        const PlainFold &fold = plainFold(char32_t(c));
        if (fold.length == 0)
            return false;
        if (written + size_t(fold.length) + size_t(size - i) > folded.size())
            folded.resize(written + size_t(fold.length) + size_t(size - i));
        std::memcpy(folded.data() + written, fold.bytes, size_t(fold.length));
        written += size_t(fold.length);
    }
    folded.resize(written);
    return true;
}

} // namespace

bool usesTurkicCaseFolding(const QLocale &locale)
{
    return locale.language() == QLocale::Turkish || locale.language() == QLocale::Azerbaijani;
}

std::string foldForMatching(QStringView text, bool turkic)
{
    std::string folded;
    appendFolded(folded, text, turkic);
    return folded;
}

void appendFolded(std::string &folded, QStringView text, bool turkic)
{
    if (!turkic && isAscii(text)) {
        const size_t start = folded.size();
        folded.resize(start + size_t(text.size()));
        std::transform(text.begin(), text.end(), folded.begin() + qsizetype(start), [](QChar c) {
            const char16_t u = c.unicode();
            return char(u >= 'A' && u <= 'Z' ? u + 32 : u);
        });
        return;
    }
    const QString caseFolded =
        foldCase(text, turkic ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
    folded += normalize(nfc(), caseFolded).toStdString();
}

std::string foldUtf8ForMatching(std::string_view utf8, bool turkic)
{
    // The Turkic rules fold I apart from i, which the plain path doesn't know.
    std::string folded;
    if (!turkic && foldPlainUtf8(utf8, folded))
        return folded;
    return foldForMatching(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), turkic);
}

bool equalFolded(QStringView a, QStringView b, bool turkic)
{
    return foldForMatching(a, turkic) == foldForMatching(b, turkic);
}

size_t findFolded(std::string_view haystack, std::string_view needle, size_t from)
{
    if (needle.empty())
        return from <= haystack.size() ? from : std::string_view::npos;
    while (from + needle.size() <= haystack.size()) {
        const char *hit =
            findBytes(haystack.data() + from, haystack.size() - from, needle.data(), needle.size());
        if (!hit)
            return std::string_view::npos;
        const size_t start = size_t(hit - haystack.data());
        int32_t end = int32_t(start + needle.size());
        if (size_t(end) == haystack.size())
            return start;
        UChar32 next;
        U8_NEXT(haystack.data(), end, int32_t(haystack.size()), next);
        if (!extendsCharacter(next))
            return start;
        from = start + 1;
    }
    return std::string_view::npos;
}

bool foldedContains(std::string_view haystack, std::string_view needle)
{
    return findFolded(haystack, needle, 0) != std::string_view::npos;
}

Query::Query(const QString &text) : Query(text, QLocale()) {}

Query::Query(const QString &text, const QLocale &locale)
    : m_text(text), m_turkic(usesTurkicCaseFolding(locale))
{
    const QStringView view(text);
    qsizetype wordStart = -1;
    for (qsizetype i = 0; i <= view.size(); ++i) {
        const bool space = i == view.size() || view.at(i).isSpace();
        if (!space && wordStart < 0) {
            wordStart = i;
        } else if (space && wordStart >= 0) {
            m_foldedWords.push_back(foldForMatching(view.mid(wordStart, i - wordStart), m_turkic));
            wordStart = -1;
        }
    }
}

const SearchVocabulary::WordBits &Query::wordHits(size_t index) const
{
    prepareWordHits();
    return m_wordHits[index];
}

void Query::prepareWordHits() const
{
    const SearchVocabulary &vocabulary = SearchVocabulary::shared();
    if (m_wordHitsUpTo == vocabulary.size() && m_wordHits.size() == m_foldedWords.size())
        return;
    m_wordHits.resize(m_foldedWords.size());
    for (size_t i = 0; i < m_foldedWords.size(); ++i)
        vocabulary.markContaining(m_foldedWords[i], uint32_t(m_wordHitsUpTo), m_wordHits[i]);
    m_wordHitsUpTo = vocabulary.size();
}

} // namespace TextSearch
