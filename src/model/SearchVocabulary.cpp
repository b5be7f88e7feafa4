#include "model/SearchVocabulary.h"

#include "model/TextSearch.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
// The bits of the ASCII white-space bytes among the 16 at `at`.
unsigned spaceBits16(const char *at)
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
    const __m128i space = _mm_cmpeq_epi8(block, _mm_set1_epi8(' '));
    // Tab to carriage return are the bytes that, less a tab (wrapping), are at most 4.
    const __m128i control =
        _mm_cmpeq_epi8(_mm_subs_epu8(_mm_sub_epi8(block, _mm_set1_epi8('\t')), _mm_set1_epi8(4)),
                       _mm_setzero_si128());
    return unsigned(_mm_movemask_epi8(_mm_or_si128(space, control)));
}
#endif

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Where the first byte at or after `at` that is (or, with `space` false, is not) ASCII
// white space lies, or `end`. Words are short: most answers lie in the first sixteen bytes.
template <bool space> inline const char *nextWhere(const char *at, const char *end)
{
#if defined(__SSE2__)
    for (; end - at >= 16; at += 16) {
        const unsigned bits = spaceBits16(at) ^ (space ? 0u : 0xFFFFu);
        if (bits)
            return at + __builtin_ctz(bits);
    }
#endif
    while (at != end && isAsciiSpace(*at) != space)
        ++at;
    return at;
}

uint32_t load32(const char *at)
{
    uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

uint64_t load64(const char *at)
{
    uint64_t value;
    std::memcpy(&value, at, 8);
    return value;
}

// The last bytes of a word after its whole blocks of eight (1 to 8 of them) as one
// number: different bytes of the same length give different numbers. Overlapping loads,
// none reaching past the word, instead of a loop over the bytes.
uint64_t tailOf(const char *at, size_t length)
{
    if (length >= 4)
        return (uint64_t(load32(at)) << 32) | load32(at + length - 4);
    return (uint64_t(uint8_t(at[0])) << 16) | (uint64_t(uint8_t(at[length / 2])) << 8) |
           uint8_t(at[length - 1]);
}

// A text of several hundred words takes tens of thousands of lookups per library
// megabyte: eight bytes at a time, without a loop for the last few.
uint32_t hashOf(std::string_view word)
{
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ word.size();
    const char *at = word.data();
    size_t left = word.size();
    for (; left > 8; left -= 8, at += 8) {
        hash = (hash ^ load64(at)) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    if (left > 0)
        hash ^= tailOf(at, left);
    hash *= 0xC4CEB9FE1A85EC53ull;
    return uint32_t(hash ^ (hash >> 29)) | 1;
}

// Two words of the same length hold the same bytes; short words, the most common, are
// compared without a call.
bool sameBytes(const char *a, const char *b, size_t length)
{
    if (length > 8)
        return std::memcmp(a, b, length) == 0;
    return length == 0 || tailOf(a, length) == tailOf(b, length);
}

} // namespace

SearchVocabulary &SearchVocabulary::shared()
{
    static SearchVocabulary vocabulary;
    return vocabulary;
}

std::string_view SearchVocabulary::word(uint32_t id) const
{
    // Without the space that follows it.
    return std::string_view(m_text).substr(m_starts[id], m_starts[id + 1] - m_starts[id] - 1);
}

void SearchVocabulary::grow()
{
    std::vector<Slot> table(std::max<size_t>(1024, m_slots.size() * 2));
    const size_t mask = table.size() - 1;
    for (const Slot &entry : m_slots) {
        if (entry.hash == 0)
            continue;
        size_t at = entry.hash & mask;
        while (table[at].hash != 0)
            at = (at + 1) & mask;
        table[at] = entry;
    }
    m_slots = std::move(table);
}

uint32_t SearchVocabulary::idOf(std::string_view word)
{
    // At most half full, so a probe ends soon.
    if (size() * 2 + 2 > m_slots.size())
        grow();
    const uint32_t hash = hashOf(word);
    const size_t mask = m_slots.size() - 1;
    size_t at = hash & mask;
    for (; m_slots[at].hash != 0; at = (at + 1) & mask) {
        const Slot &entry = m_slots[at];
        if (entry.hash != hash)
            continue;
        const size_t start = m_starts[entry.id];
        if (m_starts[entry.id + 1] - start - 1 == word.size() &&
            sameBytes(m_text.data() + start, word.data(), word.size()))
            return entry.id;
    }
    const auto id = uint32_t(size());
    m_text.append(word);
    m_text.push_back(' ');
    m_starts.push_back(m_text.size());
    m_slots[at] = Slot{hash, id};
    m_seenIn.push_back(0);
    return id;
}

SearchVocabulary::WordIds SearchVocabulary::add(std::string_view folded)
{
    // Gathered in a buffer kept from call to call, then copied at their exact size. It
    // has room for a word in every other byte, so each number is written whether it is new
    // in this text or not: which it is can't be foreseen, and a wrong guess costs more.
    m_found.resize(folded.size() / 2 + 1);
    size_t found = 0;
    if (++m_call == 0) {
        // After four billion texts: the old marks would look recent again.
        std::fill(m_seenIn.begin(), m_seenIn.end(), 0);
        m_call = 1;
    }
    const char *at = folded.data();
    const char *const end = at + folded.size();
    while (at != end) {
        const char *const start = nextWhere<false>(at, end);
        if (start == end)
            break;
        at = nextWhere<true>(start, end);
        const uint32_t id = idOf(std::string_view(start, size_t(at - start)));
        m_found[found] = id;
        found += m_seenIn[id] != m_call ? 1 : 0;
        m_seenIn[id] = m_call;
    }
    return WordIds(m_found.cbegin(), m_found.cbegin() + std::ptrdiff_t(found));
}

std::vector<uint32_t> SearchVocabulary::merge(const SearchVocabulary &other)
{
    std::vector<uint32_t> ids(other.size());
    for (uint32_t id = 0; id < other.size(); ++id)
        ids[id] = idOf(other.word(id));
    return ids;
}

void SearchVocabulary::markContaining(std::string_view needle, uint32_t fromId,
                                      WordBits &bits) const
{
    bits.resize((size() + 63) / 64, 0);
    if (fromId >= size())
        return;
    // One pass over all the words at once: the space after each word keeps a hit from
    // running into the next one, and doesn't extend the letter before it.
    const std::string_view text(m_text);
    size_t from = m_starts[fromId];
    while (from < text.size()) {
        const size_t hit = TextSearch::findFolded(text, needle, from);
        if (hit == std::string_view::npos)
            break;
        const auto id = uint32_t(std::upper_bound(m_starts.begin(), m_starts.end(), hit) -
                                 m_starts.begin() - 1);
        bits[id >> 6] |= uint64_t(1) << (id & 63);
        from = m_starts[id + 1];
    }
}
