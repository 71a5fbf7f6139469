#pragma once

#include "core/unique_handle.h"

namespace tessel {

enum class OpenMode : std::int32_t {
    Closed = -1,
    Read = 0,           // must exist
    ReadWrite = 1,      // created when missing
    Overwrite = 2,      // created or cut to nothing
    Query = 3,          // no access to the data; opens folders too
    Append = 4,         // write only, created when missing, positioned at the end
    UpdateExisting = 5, // opens folders too
    CreateNew = 6,      // must not exist
};

// The modes in which a stream accepts writes and a file sheds its read-only attribute. CreateNew is not one.
constexpr bool IsWritable(OpenMode mode)
{
    return mode == OpenMode::ReadWrite || mode == OpenMode::Overwrite || mode == OpenMode::Append ||
           mode == OpenMode::UpdateExisting;
}

// Always shares reading, writing and deletion. On failure the thread's last error says why.
UniqueHandle OpenFileByMode(const wchar_t* path, OpenMode mode, bool noBuffering = false) noexcept;

} // namespace tessel
