#pragma once

#include "bencode/entity.h"

namespace tessel {

// The room that an output buffer of Serialize or DumpText starts with.
inline constexpr std::size_t InitialOutputCapacity = 4096;

// Appends the bytes in double quotes, with control bytes, quotes and backslashes escaped as in JSON.
void AppendJsonEscaped(ByteBuffer& out, const char* bytes, std::size_t count);

} // namespace tessel
