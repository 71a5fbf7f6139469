#pragma once

// The library's printf. It is not the C library's: a directive is
//
//     %[flags][width|*][.precision|.*][L|l]conversion
//
// with the flags - + blank # 0 and ':' (fixed point), and 'L' for a 64-bit integer.
//
//     d i u x X o b   integers                    p      pointer
//     f               double                      c      character
//     s               text of the format's width  S      text of the other width
//     m               `precision` raw bytes       U, e   URL-encoded, wholly percent-encoded text
//     Z               byte size of an int64       z      byte size of a size_t, in kB at least
//     I               IPv4 address (uint32)       V      16-byte IPv6 address
//     a, A            SockAddr*, without and with the port
//     B               std::vector<uint8_t>* as hex
//     H, h            20 bytes as hex             D      BencEntity* as readable text
//
// Narrow and wide text convert unit by unit, without decoding. Any thread may format at any time.

#include "core/malloc_ptr.h"

#include <cstdarg>
#include <cstdint>
#include <string>

namespace tessel {

// The most characters that the four allocating entry points produce.
inline constexpr std::size_t MaxFormattedLength = 0x100000;

std::string FormatToString(const char* format, ...);
std::wstring FormatToWideString(const wchar_t* format, ...);

// NUL-terminated and never null.
MallocPtr<char> AllocFormat(const char* format, va_list args);
MallocPtr<wchar_t> AllocFormatWide(const wchar_t* format, va_list args);

// Write at most size - 1 characters and a NUL, and return how many characters that was.
// Only "%D" allocates.
std::int32_t FormatToBuffer(char* buffer, std::size_t size, const char* format, ...);
std::int32_t FormatToWideBuffer(wchar_t* buffer, std::size_t size, const wchar_t* format, ...);

} // namespace tessel
