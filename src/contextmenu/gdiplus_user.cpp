#include "contextmenu/gdiplus_user.h"

#include "core/critical_section.h"
#include "core/immortal.h"

#include <optional>

namespace tessel {
namespace {

// A change of the count and the start or shut-down it causes are one step.
Immortal<CriticalSection> GdiplusLockStorage;
CriticalSection& GdiplusLock = GdiplusLockStorage.value;
std::int32_t GdiplusUserCount = 0;
std::optional<ULONG_PTR> GdiplusToken; // only while GDI+ really runs

} // namespace

void AcquireGdiplus() noexcept
{
    const std::lock_guard lock{GdiplusLock};
    if (GdiplusUserCount++ != 0)
        return;
    const Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok)
        GdiplusToken = token;
}

void ReleaseGdiplus() noexcept
{
    const std::lock_guard lock{GdiplusLock};
    if (--GdiplusUserCount != 0 || !GdiplusToken)
        return;
    Gdiplus::GdiplusShutdown(*GdiplusToken);
    GdiplusToken.reset();
}

} // namespace tessel
