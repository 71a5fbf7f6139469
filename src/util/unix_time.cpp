#include "util/unix_time.h"

#include "util/dynamic_imports.h"

#include <bit>

namespace tessel {

std::uint32_t SecondsSince1970(FILETIME time) noexcept
{
    const TimeToSecondsFunction convert = FindRtlTimeToSecondsSince1970();
    const auto ticks = std::bit_cast<LARGE_INTEGER>(time);
    ULONG seconds = 0;
    return convert && convert(&ticks, &seconds) ? seconds : 0;
}

std::uint32_t CurrentTimeSeconds() noexcept
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    FILETIME time;
    return SystemTimeToFileTime(&now, &time) ? SecondsSince1970(time) : 0;
}

FILETIME FileTimeFromSeconds(std::uint32_t seconds) noexcept
{
    constexpr std::uint64_t SecondsFrom1601To1970 = 11'644'473'600;
    constexpr std::uint64_t TicksPerSecond = 10'000'000;
    return std::bit_cast<FILETIME>((seconds + SecondsFrom1601To1970) * TicksPerSecond);
}

} // namespace tessel
