#include "engine/support/Heap.h"

#include <malloc.h>

namespace corvane::engine {

namespace {

/// The allocator would otherwise raise its own limit to the largest block freed so far.
constexpr int kSmallestMappedBlock = 256 * 1024;

}  // namespace

void Heap::MapLargeBlocks() { mallopt(M_MMAP_THRESHOLD, kSmallestMappedBlock); }

void Heap::GiveBackFreePages() { malloc_trim(0); }

}  // namespace corvane::engine
