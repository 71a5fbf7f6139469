#pragma once

#include "core/stdafx.h"

namespace tessel {

// Seconds since 1970-01-01 UTC, or 0 when the time cannot be expressed so.
std::uint32_t SecondsSince1970(FILETIME time) noexcept;
std::uint32_t CurrentTimeSeconds() noexcept;

FILETIME FileTimeFromSeconds(std::uint32_t seconds) noexcept;

} // namespace tessel
