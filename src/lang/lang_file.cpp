#include "lang/lang_file.h"

#include "util/string/convert.h"

#include <cwchar>

namespace tessel {

MallocPtr<wchar_t> DecodeLangFile(std::string_view bytes)
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    return MultiByteToWideAlloc(0, bytes.data(), bytes.size());
}

wchar_t* UnescapeLangLine(wchar_t* line) noexcept
{
    wchar_t* out = line;
    for (const wchar_t* in = line; *in != L'\0'; ++in) {
        if (*in == L'\\') {
            if (*++in == L'\0')
                break;
            *out++ = *in == L'n' ? L'\n' : *in == L'r' ? L'\r' : *in;
        } else if (in[0] == L'|' && in[1] == L'|') {
            ++in;
            *out++ = L'\0';
        } else {
            *out++ = *in;
        }
    }
    *out = L'\0';
    return out;
}

std::wstring_view TakeLangLine(wchar_t*& cursor) noexcept
{
    wchar_t* const line = cursor;
    wchar_t* const end = line + std::wcscspn(line, L"\r\n");
    cursor = end + std::wcsspn(end, L"\r\n");
    *end = L'\0';
    return {line, UnescapeLangLine(line)};
}

} // namespace tessel
