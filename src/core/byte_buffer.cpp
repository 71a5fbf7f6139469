#include "core/byte_buffer.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace tessel {

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data(std::exchange(other.data, nullptr)), capacity(std::exchange(other.capacity, 0)),
      length(std::exchange(other.length, 0)), borrowed(std::exchange(other.borrowed, false))
{
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept
{
    ByteBuffer taken{std::move(other)};
    std::swap(data, taken.data);
    std::swap(capacity, taken.capacity);
    std::swap(length, taken.length);
    std::swap(borrowed, taken.borrowed);
    return *this;
}

ByteBuffer::~ByteBuffer()
{
    if (!borrowed)
        std::free(data);
}

ByteBuffer ByteBuffer::Borrow(char* block, std::size_t length) noexcept
{
    ByteBuffer buffer;
    buffer.data = block;
    buffer.capacity = buffer.length = length;
    buffer.borrowed = true;
    return buffer;
}

void ByteBuffer::Reserve(std::size_t count, std::size_t elementSize)
{
    if (count > capacity)
        Reallocate(GrownCapacity(capacity, count), elementSize);
}

void ByteBuffer::Append(const void* source, std::size_t count, std::size_t elementSize)
{
    if (count != 0)
        std::memcpy(Extend(count, elementSize), source, count * elementSize);
}

void* ByteBuffer::Extend(std::size_t count, std::size_t elementSize)
{
    if (count > SIZE_MAX - length)
        throw std::bad_alloc();
    Reserve(length + count, elementSize);
    return data + std::exchange(length, length + count) * elementSize;
}

void ByteBuffer::Assign(const void* bytes, std::size_t count)
{
    ByteBuffer copy;
    copy.Reserve(count + 1);
    copy.Append(bytes, count);
    copy.data[count] = '\0';
    *this = std::move(copy);
}

void ByteBuffer::Reallocate(std::size_t newCapacity, std::size_t elementSize)
{
    if (newCapacity > SIZE_MAX / elementSize)
        throw std::bad_alloc();
    void* block = std::realloc(borrowed ? nullptr : data, newCapacity * elementSize);
    if (!block)
        throw std::bad_alloc();
    if (borrowed && length != 0)
        std::memcpy(block, data, length * elementSize);
    data = static_cast<char*>(block);
    capacity = newCapacity;
    borrowed = false;
}

void* ByteBuffer::DetachBlock(std::size_t elementSize)
{
    void* block = nullptr;
    if (length != 0) {
        Reallocate(std::max(length, MinimumCapacity), elementSize);
        block = std::exchange(data, nullptr);
    }
    *this = ByteBuffer{};
    return block;
}

} // namespace tessel
