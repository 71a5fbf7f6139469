#pragma once

#include "core/malloc_ptr.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace tessel {

inline constexpr std::size_t MinimumCapacity = 16;

// The growth rule of every array in the library: at least double, so that appending stays cheap.
constexpr std::size_t GrownCapacity(std::size_t capacity, std::size_t needed)
{
    return std::max({needed, capacity * 2, MinimumCapacity});
}

// A growable array of fixed-size elements, nearly always bytes. Lengths count elements; the element size is
// not stored, so each call that may grow the buffer is told it. Running out of memory throws
// std::bad_alloc. One thread at a time.
class ByteBuffer {
public:
    ByteBuffer() = default;
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    ~ByteBuffer();

    // Wraps someone else's block. It is never freed or resized: growing moves to a copy.
    static ByteBuffer Borrow(char* block, std::size_t length) noexcept;

    char* Data() const noexcept { return data; }
    std::size_t Length() const noexcept { return length; }
    std::size_t Capacity() const noexcept { return capacity; }
    // Only for buffers of bytes.
    std::string_view View() const noexcept { return {data, length}; }

    void Reserve(std::size_t count, std::size_t elementSize = 1);
    void Append(const void* source, std::size_t count, std::size_t elementSize = 1);
    void Append(std::string_view bytes) { Append(bytes.data(), bytes.size()); }
    // Adds `count` uninitialised elements and returns the first.
    void* Extend(std::size_t count, std::size_t elementSize = 1);

    // These two replace the content and leave a NUL behind it that the length does not count.
    void Assign(const void* bytes, std::size_t count);
    void AssignUtf8(const wchar_t* text);

    // Appends at most 32,767 formatted bytes. Defined with the format engine's other entry points.
    void AppendFormat(const char* format, ...);

    // Hands over the block, trimmed, or null when empty, and leaves the buffer without one.
    template <typename Element = char>
    MallocPtr<Element> Detach()
    {
        return MallocPtr<Element>{static_cast<Element*>(DetachBlock(sizeof(Element)))};
    }

private:
    void Reallocate(std::size_t newCapacity, std::size_t elementSize);
    void* DetachBlock(std::size_t elementSize);

    char* data = nullptr;
    std::size_t capacity = 0;
    std::size_t length = 0;
    bool borrowed = false;
};

// Takes a NUL-terminated block, or null, and returns its text.
inline std::string StringFromMalloc(MallocPtr<char> text)
{
    return text ? text.get() : "";
}

inline std::wstring WideStringFromMalloc(MallocPtr<wchar_t> text)
{
    return text ? text.get() : L"";
}

} // namespace tessel
