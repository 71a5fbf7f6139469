#pragma once

#include "core/unique_handle.h"

#include <optional>

namespace tessel {

// A value of at most four bytes, of any type; the bytes it lacks are zero.
struct SmallRegistryValue {
    DWORD type;
    DWORD bits;
};

// For reading. `view` is KEY_WOW64_64KEY, KEY_WOW64_32KEY, or 0 for this build's own.
UniqueKey OpenRegistryKey(HKEY root, const wchar_t* path, REGSAM view = 0) noexcept;

// A value under the product's settings key; nothing when it is missing or too long.
std::optional<SmallRegistryValue> ReadSetting(HKEY root, const wchar_t* name, REGSAM view = 0) noexcept;

// For switches that are on by default: only a REG_DWORD of 0 turns one off.
bool IsSwitchedOff(HKEY root, const wchar_t* name, REGSAM view = 0) noexcept;

} // namespace tessel
