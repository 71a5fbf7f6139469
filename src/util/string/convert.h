#pragma once

#include "core/malloc_ptr.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tessel {

// Decodes `length` bytes (-1: up to the NUL) from a code page (0: UTF-8), or from the ANSI code page when
// that yields nothing. The result is NUL-terminated, and null only for null bytes. `outLength` receives
// the length up to the first NUL.
MallocPtr<wchar_t> MultiByteToWideAlloc(unsigned codePage, const char* bytes, std::int64_t length,
                                        std::size_t* outLength = nullptr);

// Both stop at the first NUL.
std::wstring WideFromUtf8(std::string_view bytes);
std::string Utf8FromWide(const std::wstring& text);

} // namespace tessel
