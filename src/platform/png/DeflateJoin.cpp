/*
 * Rewrites the tail of a deflate stream in place so that another stream can follow it. A walk over
 * the blocks decodes symbols only far enough to know how many bits each takes, and yields two bit
 * positions: the last block's header and the stream's end. Nothing is written until that walk has
 * succeeded, so a rejected stream keeps its bytes. The bit reader lets its position run past the
 * end, and the loops test for that instead of each read.
 */
#include "platform/png/DeflateJoin.h"

#include <QtEndian>

#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The stream's bits from the least significant bit of its first byte on, as deflate
// packs them; reads past the end give zeros.
class BitReader
{
public:
    BitReader(const quint8 *data, size_t size) : m_data(data), m_size(size) {}

    // The next 57 bits or more, the first in the lowest bit.
    quint64 peek() const
    {
        // The position counts bits: at 19 this loads from byte 2 and shifts out 3 bits. Up to 7 of
        // the 64 loaded bits are lost that way, which leaves 57.
        const size_t byte = m_position >> 3;
        quint64 word = 0;
        if (byte + 8 <= m_size)
            std::memcpy(&word, m_data + byte, 8);
        else if (byte < m_size)
            std::memcpy(&word, m_data + byte, m_size - byte);
        return qFromLittleEndian(word) >> (m_position & 7);
    }

    quint32 take(int count)
    {
        const auto value = quint32(peek() & ((quint64(1) << count) - 1));
        m_position += size_t(count);
        return value;
    }

    void skip(size_t count) { m_position += count; }
    // Rounds up to a multiple of 8: 11 becomes 16, and 16 stays.
    void alignToByte() { m_position = (m_position + 7) & ~size_t(7); }
    size_t position() const { return m_position; }
    bool pastEnd() const { return m_position > m_size * 8; }

private:
    const quint8 *m_data;
    size_t m_size;
    size_t m_position = 0;
};

// A canonical Huffman code as a table indexed by the next bits of the stream; an entry
// holds the symbol above four bits of code length, 0 for bits that start no code.
class HuffmanCode
{
public:
    // Fails only when the lengths ask for too many codes. An incomplete set is accepted, and its
    // unused bit patterns keep entry 0, which the callers reject once the stream uses one.
    bool build(const quint8 *lengths, int count)
    {
        std::array<int, 16> perLength{};
        int longest = 0;
        for (int i = 0; i < count; ++i) {
            ++perLength[lengths[i]];
            longest = std::max<int>(longest, lengths[i]);
        }
        // Symbols of length 0 have no code; counting them would shift the first code of every
        // length.
        perLength[0] = 0;
        int left = 1;
        for (int length = 1; length <= 15; ++length) {
            // The codes still free at this length: three codes of length 1 give 2 - 3 = -1 and are
            // refused.
            left = (left << 1) - perLength[length];
            if (left < 0)
                return false; // more codes than the lengths allow
        }
        std::array<quint32, 16> next{};
        quint32 code = 0;
        for (int length = 1; length <= 15; ++length) {
            // Lengths 2, 1, 3, 3 give the first codes 0, 10 and 110 for lengths 1, 2 and 3;
            // symbols of equal length then count up from there.
            code = (code + quint32(perLength[length - 1])) << 1;
            next[length] = code;
        }
        m_bits = longest;
        m_entries.assign(size_t(1) << m_bits, 0);
        for (int symbol = 0; symbol < count; ++symbol) {
            const int length = lengths[symbol];
            if (length == 0)
                continue;
            // Codes go into the stream from their most significant bit on.
            const quint32 assigned = next[length]++;
            quint32 reversed = 0;
            // The reader has the first stream bit lowest, so the code is mirrored: 110 becomes
            // index 011, which is 3.
            for (int bit = 0; bit < length; ++bit)
                reversed |= ((assigned >> bit) & 1u) << (length - 1 - bit);
            // A code shorter than the index fills each slot that ends in its bits. With 5 index
            // bits, index 3 of length 3 fills 3, 11, 19 and 27.
            for (size_t i = reversed; i < m_entries.size(); i += size_t(1) << length)
                m_entries[i] = quint16(symbol << 4 | length);
        }
        return true;
    }

    quint16 entry(quint64 bits) const
    {
        return m_entries[size_t(bits & ((quint64(1) << m_bits) - 1))];
    }

private:
    // One zero entry with no index bits makes a code without symbols answer 0 for any input.
    std::vector<quint16> m_entries = {0};
    int m_bits = 0;
};

// Indexed by symbol minus 257: symbol 266 is index 9 and has 1 extra bit.
constexpr std::array<quint8, 29> lengthExtraBits = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<quint8, 30> distanceExtraBits = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                      4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                      9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Steps over the symbols of one Huffman-coded block, up to and including its end code.
bool skipSymbols(BitReader &in, const HuffmanCode &literals, const HuffmanCode &distances)
{
    for (;;) {
        if (in.pastEnd())
            return false;
        // One peek covers a whole match: at most 15 + 5 bits for the length and 15 + 13 for the
        // distance, 48 of the 57 available.
        quint64 bits = in.peek();
        quint16 entry = literals.entry(bits);
        int used = entry & 15;
        if (used == 0)
            return false;
        int symbol = entry >> 4;
        if (symbol < 256) {
            in.skip(size_t(used));
            continue;
        }
        if (symbol == 256) {
            in.skip(size_t(used));
            return true;
        }
        symbol -= 257;
        // The fixed code also assigns 286 and 287, which stand for no length.
        if (symbol >= int(lengthExtraBits.size()))
            return false;
        bits >>= used + lengthExtraBits[size_t(symbol)];
        used += lengthExtraBits[size_t(symbol)];
        entry = distances.entry(bits);
        const int distanceLength = entry & 15;
        const int distance = entry >> 4;
        if (distanceLength == 0 || distance >= int(distanceExtraBits.size()))
            return false;
        in.skip(size_t(used + distanceLength + distanceExtraBits[size_t(distance)]));
    }
}

bool readDynamicCodes(BitReader &in, HuffmanCode &literals, HuffmanCode &distances)
{
    const int literalCount = int(in.take(5)) + 257;
    const int distanceCount = int(in.take(5)) + 1;
    const int lengthCodeCount = int(in.take(4)) + 4;
    if (literalCount > 286 || distanceCount > 30)
        return false;
    // Code lengths are stored in this order, so that the rarely used ones at its end can be left
    // out; those stay 0.
    static constexpr std::array<quint8, 19> order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                     11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<quint8, 19> lengthCodeLengths{};
    for (int i = 0; i < lengthCodeCount; ++i)
        lengthCodeLengths[order[size_t(i)]] = quint8(in.take(3));
    HuffmanCode lengthCode;
    if (!lengthCode.build(lengthCodeLengths.data(), 19))
        return false;

    std::array<quint8, 286 + 30> lengths{};
    const int total = literalCount + distanceCount;
    // Literal and distance lengths form one sequence, and a repeat may run across the border
    // between them.
    for (int i = 0; i < total;) {
        if (in.pastEnd())
            return false;
        const quint16 entry = lengthCode.entry(in.peek());
        if ((entry & 15) == 0)
            return false;
        in.skip(entry & 15);
        const int symbol = entry >> 4;
        if (symbol < 16) {
            lengths[size_t(i++)] = quint8(symbol);
            continue;
        }
        quint8 value = 0;
        int repeat = 0;
        if (symbol == 16) {
            if (i == 0)
                return false;
            value = lengths[size_t(i - 1)];
            repeat = 3 + int(in.take(2));
        } else if (symbol == 17) {
            repeat = 3 + int(in.take(3));
        } else {
            repeat = 11 + int(in.take(7));
        }
        // Keeps the fill inside lengths, as total is at most 316.
        if (i + repeat > total)
            return false;
        std::memset(lengths.data() + i, value, size_t(repeat));
        i += repeat;
    }
    // Without a code for symbol 256 the block could never end.
    return lengths[256] != 0 && literals.build(lengths.data(), literalCount) &&
           distances.build(lengths.data() + literalCount, distanceCount);
}

const HuffmanCode &fixedLiterals()
{
    static const HuffmanCode code = [] {
        std::array<quint8, 288> lengths{};
        std::memset(lengths.data(), 8, 144);
        std::memset(lengths.data() + 144, 9, 112);
        std::memset(lengths.data() + 256, 7, 24);
        std::memset(lengths.data() + 280, 8, 8);
        HuffmanCode built;
        built.build(lengths.data(), 288);
        return built;
    }();
    return code;
}

const HuffmanCode &fixedDistances()
{
    static const HuffmanCode code = [] {
        std::array<quint8, 32> lengths{};
        lengths.fill(5);
        HuffmanCode built;
        built.build(lengths.data(), 32);
        return built;
    }();
    return code;
}

struct FinalBlock
{
    size_t headerBit;
    size_t endBit;
};

std::optional<FinalBlock> findFinalBlock(const quint8 *bytes, size_t size)
{
    BitReader in(bytes, size);
    HuffmanCode literals;
    HuffmanCode distances;
    for (;;) {
        // The position of the final flag itself, which openEnd() clears later.
        const size_t header = in.position();
        const bool final = in.take(1) != 0;
        const quint32 type = in.take(2);
        if (type == 0) {
            in.alignToByte();
            // A stored block gives its length in bytes, followed by the complement, so its data is
            // skipped unread.
            const quint32 length = in.take(16);
            if ((in.take(16) ^ 0xffffu) != length)
                return std::nullopt;
            in.skip(size_t(length) * 8);
        } else if (type == 1) {
            if (!skipSymbols(in, fixedLiterals(), fixedDistances()))
                return std::nullopt;
        } else if (type == 2) {
            if (!readDynamicCodes(in, literals, distances) || !skipSymbols(in, literals, distances))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        // Also ends the walk on a truncated stream, whose missing bits read as zeros.
        if (in.pastEnd())
            return std::nullopt;
        if (final)
            return FinalBlock{header, in.position()};
    }
}

} // namespace

qsizetype DeflateJoin::openEnd(quint8 *bytes, qsizetype size)
{
    const std::optional<FinalBlock> block = findFinalBlock(bytes, size_t(size));
    if (!block)
        return 0;
    // Clears only the final flag: header bit 19 is bit 3 of byte 2.
    bytes[block->headerBit / 8] &= quint8(~(1u << (block->headerBit % 8)));
    qsizetype used = qsizetype((block->endBit + 7) / 8);
    const int bitsInLastByte = int(block->endBit % 8);
    // The bits above the end become the next block's header and padding, so they must be zero.
    if (bitsInLastByte != 0)
        bytes[used - 1] &= quint8((1u << bitsInLastByte) - 1);
    // The empty stored block: three zero header bits right after the end, zeros up to the
    // byte boundary, then its length 0 and the length's complement.
    if (bitsInLastByte == 0 || bitsInLastByte > 5)
        bytes[used++] = 0;
    const quint8 emptyLength[4] = {0x00, 0x00, 0xff, 0xff};
    std::memcpy(bytes + used, emptyLength, 4);
    return used + 4;
}
