#pragma once

#include "core/stdafx.h"

#include <utility>

namespace tessel {

// Owns one Windows resource and gives it back through `Close`. Null and INVALID_HANDLE_VALUE both mean
// "none". Closing keeps the thread's last error, so a failure's reason survives the way out.
template <typename Handle, auto& Close>
class Unique {
public:
    Unique() = default;
    explicit Unique(Handle handle) noexcept : value(handle) {}
    Unique(Unique&& other) noexcept : value(other.release()) {}
    ~Unique() { reset(); }

    Unique& operator=(Unique&& other) noexcept
    {
        reset(other.release());
        return *this;
    }

    explicit operator bool() const noexcept { return value && value != INVALID_HANDLE_VALUE; }
    Handle get() const noexcept { return value; }
    Handle release() noexcept { return std::exchange(value, nullptr); }

    void reset(Handle handle = nullptr) noexcept
    {
        if (*this) {
            const DWORD error = GetLastError();
            Close(value);
            SetLastError(error);
        }
        value = handle;
    }

    // For functions that hand the resource out through a pointer.
    Handle* put() noexcept
    {
        reset();
        return &value;
    }

private:
    Handle value = nullptr;
};

using UniqueHandle = Unique<HANDLE, CloseHandle>;
using UniqueSearch = Unique<HANDLE, FindClose>;
using UniqueKey = Unique<HKEY, RegCloseKey>;
using UniqueModule = Unique<HMODULE, FreeLibrary>;
using UniqueIcon = Unique<HICON, DestroyIcon>;
using UniqueBitmap = Unique<HBITMAP, DeleteObject>;
using UniqueDc = Unique<HDC, DeleteDC>;

} // namespace tessel
