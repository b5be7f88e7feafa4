// Joining raw deflate streams compressed one by one: the joined bytes must inflate to the
// parts one after another, whatever kind of block each part ends in and wherever in its
// last byte it ends; a stream that is not deflate is refused.
#include "platform/png/DeflateJoin.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QTest>

#include <libdeflate.h>

#include <bit>

namespace {

// Deflates each part on its own, passes every stream but the last through openEnd(), appends them
// all and inflates the result in one go; the output must equal the parts in order and use up the
// whole input. The generators supply skewed, repetitive and random bytes, which together with the
// level steer the compressor to different kinds of block. A second test gives openEnd() broken
// streams and expects 0. In both, the buffer passed to openEnd() extends tailRoom bytes beyond the
// stream.
struct Part
{
    QByteArray data;
    int level;
};

// The part deflated on its own, with the room openEnd() asks for.
QByteArray deflated(const Part &part)
{
    libdeflate_compressor *compressor = libdeflate_alloc_compressor(part.level);
    // The bound is the worst case for this size, so the compressor cannot run out of room. It is
    // told of the bound alone; the extra tailRoom bytes are not its to use.
    const size_t bound = libdeflate_deflate_compress_bound(compressor, size_t(part.data.size()));
    QByteArray out(qsizetype(bound) + DeflateJoin::tailRoom, Qt::Uninitialized);
    const size_t size = libdeflate_deflate_compress(compressor, part.data.constData(),
                                                    size_t(part.data.size()), out.data(), bound);
    libdeflate_free_compressor(compressor);
    out.resize(qsizetype(size));
    return out;
}

// Bytes whose values fall off geometrically, some rare enough to get codes of 11 to 15
// bits, which the decoder's first table does not hold.
QByteArray skewed(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    // Counting trailing zero bits gives 0 for about half of the words, 1 for a quarter, and so on:
    // of 300000 bytes some 150000 are 'a', but only about 146 are 'k'. The top bit is forced on so
    // that the count stops at 31.
    for (char &byte : bytes)
        byte = char('a' + std::countr_zero(random.generate() | 0x80000000u));
    return bytes;
}

QByteArray noise(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    // Fills whole 32-bit words, so size must be a multiple of four; otherwise the last one to
    // three bytes would stay uninitialised.
    random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / 4);
    return bytes;
}

QByteArray text(qsizetype size)
{
    const QByteArray line = "the quick brown fox jumps over the lazy dog, again and again\n";
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += line;
    bytes.truncate(size);
    return bytes;
}

QByteArray inflated(const QByteArray &stream, qsizetype expectedSize, bool &complete)
{
    libdeflate_decompressor *inflater = libdeflate_alloc_decompressor();
    QByteArray out(expectedSize, Qt::Uninitialized);
    size_t read = 0;
    size_t written = 0;
    const libdeflate_result result =
        libdeflate_deflate_decompress_ex(inflater, stream.constData(), size_t(stream.size()),
                                         out.data(), size_t(out.size()), &read, &written);
    libdeflate_free_decompressor(inflater);
    // Success alone is not enough: the decoder stops at the first block marked final, so a part
    // that still carried that mark in the middle would end the output early and leave input
    // unread.
    complete = result == LIBDEFLATE_SUCCESS && qsizetype(read) == stream.size();
    out.resize(qsizetype(written));
    return out;
}

} // namespace

Q_DECLARE_METATYPE(QList<Part>)

class tst_DeflateJoin : public QObject
{
    Q_OBJECT

private slots:
    void joinedStreamsInflateToTheParts_data()
    {
        QTest::addColumn<QList<Part>>("parts");
        QTest::addRow("codes of the stream's own, short and long")
            << QList<Part>{{skewed(300000, 1), 1}, {skewed(300000, 2), 1}, {skewed(5000, 3), 1}};
        QTest::addRow("slower levels")
            << QList<Part>{{skewed(200000, 4), 6}, {text(90000), 12}, {skewed(70000, 5), 9}};
        QTest::addRow("fixed codes") << QList<Part>{{text(40), 1}, {text(7), 1}, {text(25), 1}};
        // Stored blocks end on a byte boundary.
        QTest::addRow("stored blocks")
            << QList<Part>{{noise(70000, 6), 0}, {noise(100, 7), 0}, {text(500), 0}};
        QTest::addRow("incompressible at level 1")
            << QList<Part>{{noise(40000, 8), 1}, {noise(40000, 9), 1}};
        // An empty part still deflates to a stream of at least one byte, so joining has to work at
        // the start, in the middle and at the end without any data to carry.
        QTest::addRow("empty parts") << QList<Part>{{{}, 1}, {text(100), 1}, {{}, 1}, {{}, 1}};
        // Parts of every length up to 40 end at every bit of their last byte.
        QList<Part> short_;
        // Each round adds length bytes of text and as many skewed ones, so the 41 parts hold from
        // 0 to 80 bytes.
        for (int length = 0; length <= 40; ++length)
            short_ << Part{text(length) + skewed(length, quint32(length)), 1};
        QTest::addRow("parts ending at every bit") << short_;
        QTest::addRow("one part") << QList<Part>{{skewed(1000, 10), 1}};
    }

    void joinedStreamsInflateToTheParts()
    {
        QFETCH(QList<Part>, parts);
        QByteArray joined;
        QByteArray expected;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QByteArray stream = deflated(parts.at(i));
            QVERIFY(!stream.isEmpty());
            // The last stream keeps its end as it is, because the joined stream needs a final
            // block to close it.
            if (i + 1 < parts.size()) {
                const qsizetype size = stream.size();
                // Grow the buffer before taking its data pointer, as resize() may move the bytes.
                // openEnd() gets the old size, which tells it where the deflate data ends.
                stream.resize(size + DeflateJoin::tailRoom);
                const qsizetype opened =
                    DeflateJoin::openEnd(reinterpret_cast<quint8 *>(stream.data()), size);
                QVERIFY(opened > 0);
                QVERIFY(opened <= size + DeflateJoin::tailRoom);
                stream.resize(opened);
            }
            joined += stream;
            expected += parts.at(i).data;
        }
        bool complete = false;
        const QByteArray out = inflated(joined, expected.size(), complete);
        QVERIFY(complete);
        QCOMPARE(out.size(), expected.size());
        QVERIFY(out == expected);
    }

    void whatIsNotDeflateIsRefused_data()
    {
        QTest::addColumn<QByteArray>("stream");
        const QByteArray valid = deflated({skewed(20000, 11), 1});
        QTest::addRow("cut short") << valid.left(valid.size() / 2);
        // 0x07 is 111 in binary: the lowest bit marks the final block and the next two give type
        // 3, which the deflate format reserves.
        QTest::addRow("block type 3") << QByteArray("\x07\x00\x00\x00", 4);
        // A final stored block of length 0x0004, whose complement would be 0xfffb but reads
        // 0xfffa. The literal is split before "abcd" because those letters are hex digits and
        // would be drawn into the \xff escape.
        QTest::addRow("stored length and complement differ")
            << QByteArray("\x01\x04\x00\xfa\xff" "abcd", 9);
        QTest::addRow("nothing") << QByteArray();
    }

    void whatIsNotDeflateIsRefused()
    {
        QFETCH(QByteArray, stream);
        const qsizetype size = stream.size();
        // The added bytes are room, not data: a stream cut short has to be refused by its size,
        // whatever follows it in the buffer.
        stream.resize(size + DeflateJoin::tailRoom);
        QCOMPARE(DeflateJoin::openEnd(reinterpret_cast<quint8 *>(stream.data()), size), 0);
    }
};

QTEST_GUILESS_MAIN(tst_DeflateJoin)
#include "tst_DeflateJoin.moc"
