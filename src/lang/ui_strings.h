#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessel {

inline constexpr std::size_t UiStringCount = 308;

// The ids with a fixed text. The other slots belong to the application's own interface and are reserved.
enum UiStringId : std::uint16_t {
    UiUnitBytes = 0,
    UiUnitExabytes = 1,
    UiUnitGigabytes = 2,
    UiUnitKilobytes = 3,
    UiUnitMegabytes = 4,
    UiUnitPetabytes = 5,
    UiUnitTerabytes = 6,
    UiAllFilesFilter = 10,
    UiCancelReceiving = 258,
    UiRemoveFromAllDevices = 259,
    UiRemoveFromThisDevice = 260,
    UiShare = 261,
    UiSyncToThisDevice = 262,
};

// The texts to show. Written only by the one-time set-up and read without a lock afterwards. The overlay
// DLL never runs that set-up, so its table stays empty.
extern std::array<std::wstring, UiStringCount> UiStrings;

// The English originals that language files are matched against. A length counts embedded NULs.
extern std::array<const wchar_t*, UiStringCount> BuiltinUiStrings;
extern std::array<std::uint16_t, UiStringCount> BuiltinUiStringLengths;

inline std::wstring_view BuiltinUiString(std::size_t id)
{
    return {BuiltinUiStrings[id], BuiltinUiStringLengths[id]};
}

// Must run before anything else here reads the built-in strings.
void PrepareBuiltinUiStrings() noexcept;
void ResetUiStringsToEnglish();
void ExpandAppNamePlaceholders(std::wstring& text);

} // namespace tessel
