#include "util/mem_stream.h"

#include <algorithm>
#include <cstring>

namespace tessel {
namespace {

MemStream& Self(void* stream)
{
    return *static_cast<MemStream*>(stream);
}

} // namespace

zlib_filefunc64_def MemStream::Callbacks()
{
    return {Open, Read, Write, Tell, Seek, Close, TestError, nullptr};
}

void* MemStream::Open(void* /*opaque*/, const void* name, int /*mode*/)
{
    return const_cast<void*>(name);
}

uLong MemStream::Read(void* /*opaque*/, void* stream, void* buffer, uLong count)
{
    MemStream& self = Self(stream);
    if (self.current >= self.size)
        return 0;
    count = static_cast<uLong>(std::min<std::uint64_t>(count, self.size - self.current));
    std::memcpy(buffer, self.base + self.current, count);
    self.current += count;
    return count;
}

uLong MemStream::Write(void* /*opaque*/, void* /*stream*/, const void* /*data*/, uLong /*count*/)
{
    return 0;
}

ZPOS64_T MemStream::Tell(void* /*opaque*/, void* stream)
{
    return Self(stream).current;
}

long MemStream::Seek(void* /*opaque*/, void* stream, ZPOS64_T offset, int origin)
{
    MemStream& self = Self(stream);
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: self.current = offset; break;
    case ZLIB_FILEFUNC_SEEK_CUR: self.current += offset; break;
    case ZLIB_FILEFUNC_SEEK_END: self.current = self.size + offset; break;
    default: break;
    }
    return 0;
}

int MemStream::Close(void* /*opaque*/, void* /*stream*/)
{
    return 0;
}

int MemStream::TestError(void* /*opaque*/, void* stream)
{
    return Self(stream).error;
}

} // namespace tessel
