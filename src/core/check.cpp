#include "core/check.h"

#include "core/product.h"

#include <cstdio>
#include <cstdlib>

namespace tessel {

void FailInternalCheck(const char* file, int line) noexcept
{
    std::fprintf(stderr, "\nassert failed %s:%d (%d)\n", file, line, VersionCode);
    std::fflush(stderr);
    std::abort();
}

} // namespace tessel
