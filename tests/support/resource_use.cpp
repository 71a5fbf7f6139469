#include "support/resource_use.h"

#include "core/stdafx.h"

#include <span>

namespace tessel::test {

ResourceUse ResourceUse::Now()
{
    ResourceUse use;
    DWORD flags = 0;
    for (std::uintptr_t value = 4; value < 0x4000; value += 4)
        use.kernelHandles += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
    for (std::uintptr_t value = 1; value < 0x10000; ++value)
        use.gdiObjects += GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0 ? 1 : 0;

    HANDLE heaps[64];
    for (const HANDLE heap : std::span{heaps, GetProcessHeaps(ARRAYSIZE(heaps), heaps)}) {
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
                ++use.heapBlocks;
                use.heapBytes += entry.cbData;
            }
        }
        HeapUnlock(heap);
    }
    return use;
}

} // namespace tessel::test
