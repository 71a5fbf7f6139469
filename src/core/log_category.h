#pragma once

#include <cstdint>

namespace tessel {

inline constexpr std::uint32_t LogFileSystem = 0x2;
inline constexpr std::uint32_t LogZip = 0x800;

// A seam: the library logs through it, and the module that links the library supplies the body.
// The format is the format engine's.
void LogCategory(std::uint32_t categoryMask, const wchar_t* format, ...) noexcept;

} // namespace tessel
