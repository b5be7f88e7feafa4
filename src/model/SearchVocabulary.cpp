#include "model/SearchVocabulary.h"

#include "model/TextSearch.h"

#include <algorithm>
#include <cstring>

namespace {

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A text of several hundred words takes tens of thousands of lookups per library
// megabyte: eight bytes at a time.
uint64_t hashOf(std::string_view word)
{
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ word.size();
    size_t at = 0;
    for (; at + 8 <= word.size(); at += 8) {
        uint64_t block;
        std::memcpy(&block, word.data() + at, 8);
        hash = (hash ^ block) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, word.data() + at, word.size() - at);
    hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return hash ^ (hash >> 29);
}

} // namespace

SearchVocabulary &SearchVocabulary::shared()
{
    static SearchVocabulary vocabulary;
    return vocabulary;
}

std::string_view SearchVocabulary::word(uint32_t id) const
{
    const size_t start = m_starts[id];
    const size_t end = id + 1 < m_starts.size() ? m_starts[id + 1] : m_text.size();
    // Without the space that follows it.
    return std::string_view(m_text).substr(start, end - start - 1);
}

void SearchVocabulary::grow()
{
    std::vector<uint32_t> table(std::max<size_t>(1024, m_slots.size() * 2), 0);
    const size_t mask = table.size() - 1;
    for (uint32_t id = 0; id < m_starts.size(); ++id) {
        size_t slot = hashOf(word(id)) & mask;
        while (table[slot] != 0)
            slot = (slot + 1) & mask;
        table[slot] = id + 1;
    }
    m_slots = std::move(table);
}

uint32_t SearchVocabulary::idOf(std::string_view word)
{
    // At most half full, so a probe ends soon.
    if ((m_starts.size() + 1) * 2 > m_slots.size())
        grow();
    const size_t mask = m_slots.size() - 1;
    size_t slot = hashOf(word) & mask;
    while (const uint32_t entry = m_slots[slot]) {
        if (this->word(entry - 1) == word)
            return entry - 1;
        slot = (slot + 1) & mask;
    }
    const auto id = uint32_t(m_starts.size());
    m_starts.push_back(m_text.size());
    m_text.append(word);
    m_text.push_back(' ');
    m_slots[slot] = id + 1;
    m_seenIn.push_back(0);
    return id;
}

SearchVocabulary::WordIds SearchVocabulary::add(std::string_view folded)
{
    WordIds ids;
    if (++m_call == 0) {
        // After four billion texts: the old marks would look recent again.
        std::fill(m_seenIn.begin(), m_seenIn.end(), 0);
        m_call = 1;
    }
    const char *at = folded.data();
    const char *const end = at + folded.size();
    while (at != end) {
        while (at != end && isAsciiSpace(*at))
            ++at;
        const char *const start = at;
        while (at != end && !isAsciiSpace(*at))
            ++at;
        if (start == at)
            break;
        const uint32_t id = idOf(std::string_view(start, size_t(at - start)));
        if (m_seenIn[id] != m_call) {
            m_seenIn[id] = m_call;
            ids.push_back(id);
        }
    }
    ids.shrink_to_fit();
    return ids;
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
        const auto id =
            uint32_t(std::upper_bound(m_starts.begin(), m_starts.end(), hit) - m_starts.begin() - 1);
        bits[id >> 6] |= uint64_t(1) << (id & 63);
        from = id + 1 < size() ? m_starts[id + 1] : text.size();
    }
}
