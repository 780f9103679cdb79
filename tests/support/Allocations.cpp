// Counts the memory that each thread asks for, so that a test can prove a path allocates nothing.

#include "support/Allocations.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Being thread-local, it needs no lock, and what other threads allocate leaves a test's difference
// unchanged. The delete forms do not touch it, so it counts requests and not live blocks.
thread_local long allocations = 0;

// An alignment of 0 stands for the plain forms. The count goes up before the attempt, so a request
// that fails is counted too.
void* Allocate(std::size_t size, std::size_t alignment = 0) {
    ++allocations;
    // `malloc(0)` may return null, which would be taken for a failure below, while `new` must give
    // a non-null pointer even for 0 bytes.
    size = std::max<std::size_t>(size, 1);
    // `aligned_alloc` wants a multiple of the alignment, so the size is rounded up: 100 bytes at
    // 64 become (100 + 63) / 64 * 64 = 128.
    void* memory =
        alignment > alignof(std::max_align_t)
            ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
            : std::malloc(size);
    if (!memory) throw std::bad_alloc();
    return memory;
}

}  // namespace

long corvane::test::AllocationCount() { return allocations; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
// The library's own nothrow forms would take memory that `free` must not be given.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // An exception leaving a `noexcept` function would end the program, so it becomes the null
    // that callers of this form test for.
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, static_cast<std::size_t>(alignment));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment,
                     const std::nothrow_t& tag) noexcept {
    return operator new(size, alignment, tag);
}
// Memory from `malloc` and from `aligned_alloc` is released alike by `free`, so the delete forms
// can ignore size and alignment.
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
