#include "util/string/convert.h"

#include "core/byte_buffer.h"
#include "core/stdafx.h"

#include <cstring>

namespace tessel {
namespace {

// Null when the conversion yields no characters.
MallocPtr<wchar_t> Decode(unsigned codePage, const char* bytes, int length)
{
    const int count = MultiByteToWideChar(codePage, 0, bytes, length, nullptr, 0);
    if (count <= 0)
        return nullptr;
    MallocPtr<wchar_t> text = Allocate<wchar_t>(static_cast<std::size_t>(count) + 1);
    if (MultiByteToWideChar(codePage, 0, bytes, length, text.get(), count) <= 0)
        return nullptr;
    return text;
}

} // namespace

MallocPtr<wchar_t> MultiByteToWideAlloc(unsigned codePage, const char* bytes, std::int64_t length,
                                        std::size_t* outLength)
{
    if (!bytes)
        return nullptr;
    if (length < 0)
        length = std::strlen(bytes);
    if (length > INT_MAX)
        throw std::bad_alloc();

    MallocPtr<wchar_t> text = Decode(codePage != 0 ? codePage : CP_UTF8, bytes, static_cast<int>(length));
    if (!text)
        text = Decode(CP_ACP, bytes, static_cast<int>(length));
    if (!text)
        text = Allocate<wchar_t>(1);
    if (outLength)
        *outLength = std::wcslen(text.get());
    return text;
}

std::wstring WideFromUtf8(std::string_view bytes)
{
    return WideStringFromMalloc(MultiByteToWideAlloc(0, bytes.data(), bytes.size()));
}

std::string Utf8FromWide(const std::wstring& text)
{
    ByteBuffer bytes;
    bytes.AssignUtf8(text.c_str());
    return std::string{bytes.View()};
}

} // namespace tessel
