#pragma once

#include "core/stdafx.h"

namespace tessel {

inline constexpr std::wstring_view LongPathPrefix = LR"(\\?\)";
inline constexpr std::wstring_view LongUncPrefix = LR"(\\?\UNC\)";
inline constexpr std::wstring_view UncPrefix = LR"(\\)";

// We are a guest: holding a file open must never keep its owner from changing or deleting it.
inline constexpr DWORD ShareEverything = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What follows the last backslash or slash; points into `path`.
const wchar_t* FileNamePart(const wchar_t* path) noexcept;

// Whether the path starts at a drive's root or at a server, and so means the same in every process.
bool IsAbsolutePath(std::wstring_view path) noexcept;

// Gives an absolute path the "\\?\" form when it is too long for Windows to accept without.
std::wstring ExtendLongPath(std::wstring path);

// GetFileAttributesW for a path of any length.
DWORD GetPathAttributes(std::wstring path);

// Whether GetFileAttributesW's answer is that of something that exists and is no folder.
constexpr bool IsFileAttributes(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// False when the path is not read-only or stays so.
bool ClearReadOnly(const wchar_t* path) noexcept;

// Creates every missing folder up to the last backslash. On failure the thread's last error says why.
bool CreateDirectoryChain(std::wstring_view path);

} // namespace tessel
