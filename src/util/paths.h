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
