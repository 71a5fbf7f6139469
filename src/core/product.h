#pragma once

// The product's names and version. Macros, so that they join with other literals at compile time.
#define TESSEL_PRODUCT_NAME L"Corvane Tessel"
#define TESSEL_PRODUCT_SHORT_NAME L"Tessel"

namespace tessel {

inline constexpr int VersionMajor = 2;
inline constexpr int VersionMinor = 6;
inline constexpr int VersionBuild = 3;
inline constexpr int VersionCode = VersionMajor << 24 | VersionMinor << 16 | VersionBuild;

// The registry key that holds the extensions' switches.
inline constexpr wchar_t SettingsKey[] = L"Software\\Corvane\\Tessel";

} // namespace tessel
