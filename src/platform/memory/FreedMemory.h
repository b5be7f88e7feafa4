#pragma once

// How freed heap memory goes back to the system. The C library keeps what the program
// frees for reuse, in as many heaps as threads ever allocated at once, so a burst of
// captures (several images of megabytes each, recognised on several workers) would leave
// the process at its peak size for good.
namespace FreedMemory {

// Makes every large block (an image, a recognition's working copy) a mapping of its own,
// unmapped as soon as it is freed. Call once, before other threads start.
void returnLargeBlocksAtOnce();
// Gives the free pages of every heap back to the system, on a thread of its own; for a
// moment when a burst of work has ended, since it walks the whole heap.
void releaseFreePages();

} // namespace FreedMemory
