#pragma once

#include "core/stdafx.h"

#include <gdiplus.h>

namespace tessel {

// GDI+ runs while it has users. Any thread, but never under the loader lock.
void AcquireGdiplus() noexcept;
void ReleaseGdiplus() noexcept;

// One use, for as long as it lives. No GDI+ object may outlive the last one.
class GdiplusUser {
public:
    GdiplusUser() noexcept { AcquireGdiplus(); }
    ~GdiplusUser() { ReleaseGdiplus(); }
    GdiplusUser(const GdiplusUser&) = delete;
    GdiplusUser& operator=(const GdiplusUser&) = delete;
};

} // namespace tessel
