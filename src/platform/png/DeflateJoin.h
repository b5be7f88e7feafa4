#pragma once

#include <QtGlobal>

// Joins raw deflate streams that were compressed independently (as libdeflate writes them:
// whole streams only) into one stream that decodes to their concatenation. Every stream but
// the last gets its final block turned into an ordinary one and is closed with an empty
// stored block, which ends it on a byte boundary as a sync flush would; the next stream's
// bytes then simply follow. Finding the final block takes a walk over every block header
// and symbol of the stream, since deflate records no block lengths. Any thread.
namespace DeflateJoin {

// Extra bytes openEnd() may need beyond the stream's size.
constexpr qsizetype tailRoom = 5;

// Turns the complete raw deflate stream bytes[0, size) into one that continues with the
// bytes after it. bytes must have room for size + tailRoom bytes. Answers the new size,
// or 0 when the stream is not valid deflate.
qsizetype openEnd(quint8 *bytes, qsizetype size);

} // namespace DeflateJoin
