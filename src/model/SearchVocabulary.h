#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The distinct words of many folded texts (see TextSearch), each kept once and numbered
// in the order it came. A record keeps its recognised text for search as the numbers of
// its words: a search looks for each query word once among the words here, and then only
// tests numbers, instead of reading every record's text.
//
// A word is a run of bytes between ASCII white space. A query word never holds white
// space, so each of its hits in a text lies inside one word of it, and testing the words
// finds exactly what testing the whole text finds.
class SearchVocabulary final
{
public:
    using WordIds = std::vector<uint32_t>;
    // One bit per word, by number.
    using WordBits = std::vector<uint64_t>;

    // The vocabulary the records share. Main thread only.
    static SearchVocabulary &shared();

    // The numbers of the distinct words of a folded text, each once, in the order they
    // first appear; words new here are added.
    WordIds add(std::string_view folded);
    // Adds every word of `other`; the result gives, for each number there, the number of
    // the same word here.
    std::vector<uint32_t> merge(const SearchVocabulary &other);

    size_t size() const { return m_starts.size() - 1; }
    std::string_view word(uint32_t id) const;

    // Sets in `bits` (grown to size()) the bit of every word numbered `fromId` or later
    // that contains `needle` by the rule of TextSearch::foldedContains().
    void markContaining(std::string_view needle, uint32_t fromId, WordBits &bits) const;

    static bool has(const WordBits &bits, uint32_t id) { return (bits[id >> 6] >> (id & 63)) & 1; }

private:
    struct Slot
    {
        // Never 0 for a word; 0 marks a free slot.
        uint32_t hash = 0;
        uint32_t id = 0;
    };

    uint32_t idOf(std::string_view word);
    void grow();

    // Every word followed by one space, in number order; m_starts[id] is where it starts,
    // and the last entry where the next word will.
    std::string m_text;
    std::vector<size_t> m_starts{0};
    // Open addressing by hash.
    std::vector<Slot> m_slots;
    // For add(): in which call each word was last seen, so each counts once per text.
    std::vector<uint32_t> m_seenIn;
    uint32_t m_call = 0;
    WordIds m_found;
};
