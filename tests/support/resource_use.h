#pragma once

#include <cstddef>

namespace tessel::test {

// What the whole process holds. Counted by probing, because Wine's own counters are always 0.
struct ResourceUse {
    static ResourceUse Now();
    bool operator==(const ResourceUse&) const = default;

    int kernelHandles = 0;
    int gdiObjects = 0; // under Wine an icon shows here too, through its bitmaps
    int heapBlocks = 0;
    std::size_t heapBytes = 0;
};

} // namespace tessel::test
