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
// megabyte: eight bytes at a time, without a call for the last few.
uint32_t hashOf(std::string_view word)
{
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ word.size();
    const char *at = word.data();
    size_t left = word.size();
    for (; left >= 8; left -= 8, at += 8) {
        uint64_t block;
        std::memcpy(&block, at, 8);
        hash = (hash ^ block) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    uint64_t tail = 0;
    for (size_t i = 0; i < left; ++i)
        tail |= uint64_t(uint8_t(at[i])) << (8 * i);
    hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return uint32_t(hash ^ (hash >> 29)) | 1;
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
        if (entry.hash == hash && this->word(entry.id) == word)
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
    // Gathered in a buffer kept from call to call, then copied at their exact size.
    m_found.clear();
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
            m_found.push_back(id);
        }
    }
    return WordIds(m_found.cbegin(), m_found.cend());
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
