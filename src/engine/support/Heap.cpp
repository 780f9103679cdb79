#include "engine/support/Heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace corvane::engine {

namespace {

/// The allocator would otherwise raise its own limit to the largest block freed so far.
constexpr int kSmallestMappedBlock = 256 * 1024;

}  // namespace

void Heap::MapLargeBlocks() { mallopt(M_MMAP_THRESHOLD, kSmallestMappedBlock); }

void Heap::GiveBackFreePages() { malloc_trim(0); }

void Heap::Wipe(void* memory, std::size_t bytes) {
    if (bytes == 0) return;
    static const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(memory);
    const uintptr_t end = begin + bytes;
    const uintptr_t from = std::min(end, (begin + pageSize - 1) / pageSize * pageSize);
    const uintptr_t to = std::max(from, end / pageSize * pageSize);
    // The pages that the memory shares with what lies around it are zeroed by hand.
    std::memset(memory, 0, from - begin);
    std::memset(reinterpret_cast<void*>(to), 0, end - to);
    if (from < to && madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) != 0) {
        std::memset(reinterpret_cast<void*>(from), 0, to - from);
    }
}

}  // namespace corvane::engine
