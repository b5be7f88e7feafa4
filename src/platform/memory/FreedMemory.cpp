#include "platform/memory/FreedMemory.h"

#include <QThreadPool>

#include <atomic>

#include <malloc.h>

namespace {
// Above this a block is mapped on its own; below it stay the many small blocks of the
// engines and the scene, for which a mapping each would be slow.
constexpr int largeBlockBytes = 256 * 1024;
} // namespace

namespace FreedMemory {

void returnLargeBlocksAtOnce()
{
    // Setting it also stops the C library from raising the threshold as large blocks are
    // freed, which would otherwise soon put images back into the heaps.
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
}

void releaseFreePages()
{
    // It walks every heap, which takes milliseconds the GUI thread can't spare in the
    // middle of a capture; one walk at a time is enough.
    static std::atomic<bool> walking = false;
    if (walking.exchange(true))
        return;
    QThreadPool::globalInstance()->start([] {
        malloc_trim(0);
        walking = false;
    });
}

} // namespace FreedMemory
