#include "util/registry.h"

namespace tessel {

UniqueKey OpenRegistryKey(HKEY root, const wchar_t* path, REGSAM view) noexcept
{
    HKEY key = nullptr;
    return UniqueKey{RegOpenKeyExW(root, path, 0, KEY_READ | view, &key) == ERROR_SUCCESS ? key : nullptr};
}

std::optional<SmallRegistryValue> ReadSetting(HKEY root, const wchar_t* name, REGSAM view) noexcept
{
    const UniqueKey key = OpenRegistryKey(root, SettingsKey, view);
    SmallRegistryValue value{};
    DWORD size = sizeof value.bits;
    if (!key || RegQueryValueExW(key.get(), name, nullptr, &value.type, reinterpret_cast<BYTE*>(&value.bits),
                                 &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool IsSwitchedOff(HKEY root, const wchar_t* name, REGSAM view) noexcept
{
    const std::optional<SmallRegistryValue> value = ReadSetting(root, name, view);
    return value && value->type == REG_DWORD && value->bits == 0;
}

} // namespace tessel
