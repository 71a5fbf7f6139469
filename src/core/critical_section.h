#pragma once

#include "core/stdafx.h"

#include <mutex>

namespace tessel {

// A recursive lock, for use with std::lock_guard and std::unique_lock.
class CriticalSection {
public:
    CriticalSection() noexcept { InitializeCriticalSection(&section); }
    ~CriticalSection() { DeleteCriticalSection(&section); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void lock() noexcept { EnterCriticalSection(&section); }
    bool try_lock() noexcept { return TryEnterCriticalSection(&section); }
    void unlock() noexcept { LeaveCriticalSection(&section); }

private:
    CRITICAL_SECTION section;
};

} // namespace tessel
