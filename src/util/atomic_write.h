#pragma once

#include <cstdint>

namespace tessel {

// Writes a file so that an existing one is replaced as a whole or keeps its content. It works through
// "<path>.new" and "<path>.<number>.tmp", and fails untouched when those names would be too long.
// Should a failure damage the file beyond putting back, the old content is left in the ".tmp" file.
bool WriteFileAtomically(const wchar_t* path, const void* data, std::uint32_t size);

} // namespace tessel
