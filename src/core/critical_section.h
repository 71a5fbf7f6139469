#pragma once

#include "core/stdafx.h"

#include <mutex>

namespace tessel {

// A recursive lock, for use with std::lock_guard and std::unique_lock.
class CriticalSection {
public:
    // Without the debug record it owns no memory, so one that is never deleted leaks nothing.
    CriticalSection() noexcept { InitializeCriticalSectionEx(&section, 0, CRITICAL_SECTION_NO_DEBUG_INFO); }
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
