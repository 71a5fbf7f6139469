#pragma once

#include <cstdlib>
#include <memory>
#include <new>

namespace tessel {

struct FreeDeleter {
    void operator()(void* block) const noexcept { std::free(block); }
};

// Owns a block that came from malloc.
template <typename T>
using MallocPtr = std::unique_ptr<T[], FreeDeleter>;

// A zeroed block of `count` elements, or null.
template <typename T>
MallocPtr<T> TryAllocate(std::size_t count) noexcept
{
    return MallocPtr<T>{static_cast<T*>(std::calloc(count, sizeof(T)))};
}

// A zeroed block of `count` elements, or std::bad_alloc.
template <typename T>
MallocPtr<T> Allocate(std::size_t count)
{
    MallocPtr<T> block = TryAllocate<T>(count);
    if (!block)
        throw std::bad_alloc();
    return block;
}

} // namespace tessel
