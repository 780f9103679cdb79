#pragma once

#include <cstddef>

namespace corvane::engine {

/// How the game's memory goes back to the system once it is freed.
class Heap {
public:
    /// Gives large blocks (pages of letters, bundles, files on their way) mappings of their own,
    /// which go back whole when freed, instead of leaving holes in the heap. Call it first.
    static void MapLargeBlocks();
    /// Gives back the free pages inside the heap: a scene that ends frees objects all over it.
    static void GiveBackFreePages();
    /// Zeroes memory, giving its whole pages back to the system: they take up memory again only
    /// where they are written.
    static void Wipe(void* memory, std::size_t bytes);
};

}  // namespace corvane::engine
