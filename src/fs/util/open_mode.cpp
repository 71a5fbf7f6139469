#include "fs/util/open_mode.h"

#include "util/paths.h"

namespace tessel {
namespace {

struct OpenArguments {
    DWORD access;
    DWORD disposition;
    DWORD flags;
};

// Indexed by OpenMode.
constexpr OpenArguments OpenModes[] = {
    {GENERIC_READ, OPEN_EXISTING, 0},
    {GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, 0},
    {GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS, 0},
    {0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS},
    {GENERIC_WRITE, OPEN_ALWAYS, 0},
    {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS},
    {GENERIC_READ | GENERIC_WRITE, CREATE_NEW, 0},
};

} // namespace

UniqueHandle OpenFileByMode(const wchar_t* path, OpenMode mode, bool noBuffering) noexcept
{
    const auto index = static_cast<std::size_t>(mode);
    if (index >= std::size(OpenModes)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return {};
    }

    const auto [access, disposition, flags] = OpenModes[index];
    UniqueHandle file{CreateFileW(path, access, ShareEverything, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL | flags | (noBuffering ? FILE_FLAG_NO_BUFFERING : 0),
                                  nullptr)};
    if (file && mode == OpenMode::Append && !SetFilePointerEx(file.get(), {}, nullptr, FILE_END))
        file.reset();
    return file;
}

} // namespace tessel
