#pragma once

#include <cstdint>
#include <unzip.h>

namespace tessel {

// Lets minizip read a block of memory. Its address is what minizip is given as the file name.
struct MemStream {
    static zlib_filefunc64_def Callbacks();

    static void* Open(void* opaque, const void* name, int mode);
    static uLong Read(void* opaque, void* stream, void* buffer, uLong count);
    static uLong Write(void* opaque, void* stream, const void* data, uLong count);
    static ZPOS64_T Tell(void* opaque, void* stream);
    static long Seek(void* opaque, void* stream, ZPOS64_T offset, int origin);
    static int Close(void* opaque, void* stream);
    static int TestError(void* opaque, void* stream);

    const std::uint8_t* base = nullptr;
    std::uint64_t size = 0;
    std::uint64_t current = 0; // an offset, because a damaged archive may seek anywhere
    std::int32_t error = 0;
};

} // namespace tessel
