#pragma once

// The line format of the language pack and of the translator's override file: UTF-8, one text per line,
// blank lines ignored. "\n" and "\r" are LF and CR, "||" is NUL, and a backslash before anything else is
// dropped. One trailing '*' marks the end of a text that is empty or ends in blanks.

#include "core/malloc_ptr.h"

#include <string_view>

namespace tessel {

// Decodes a file, without its byte-order mark, into NUL-terminated text.
MallocPtr<wchar_t> DecodeLangFile(std::string_view bytes);

// Undoes the escapes in place and returns the new end, where it puts the terminator.
wchar_t* UnescapeLangLine(wchar_t* line) noexcept;

// Unescapes the line at `cursor` in place and moves on to the next. The result may hold NULs.
std::wstring_view TakeLangLine(wchar_t*& cursor) noexcept;

constexpr std::wstring_view WithoutEndMarker(std::wstring_view line)
{
    return line.ends_with(L'*') ? line.substr(0, line.size() - 1) : line;
}

constexpr std::wstring_view UpToFirstNul(std::wstring_view text)
{
    return text.substr(0, text.find(L'\0'));
}

} // namespace tessel
