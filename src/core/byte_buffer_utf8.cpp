// Apart from the rest of ByteBuffer, which the fuzzer compiles without Windows.
#include "core/byte_buffer.h"
#include "core/stdafx.h"

namespace tessel {

void ByteBuffer::AssignUtf8(const wchar_t* text)
{
    *this = ByteBuffer{};
    const int size = text ? WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr) : 0;
    if (size <= 0)
        return;
    data = Allocate<char>(size).release();
    WideCharToMultiByte(CP_UTF8, 0, text, -1, data, size, nullptr, nullptr);
    capacity = length = size - 1;
}

} // namespace tessel
