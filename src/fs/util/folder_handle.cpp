#include "fs/util/folder_handle.h"

#include "util/paths.h"
#include "util/string/strfmt.h"

namespace tessel {
namespace {

void DeleteEvenIfReadOnly(const wchar_t* file)
{
    if (!DeleteFileW(file) && GetLastError() == ERROR_ACCESS_DENIED && ClearReadOnly(file))
        DeleteFileW(file);
}

// Deletes the folder's files and links, and returns its real subfolders.
std::vector<std::wstring> DeleteAllButSubfolders(const std::wstring& folder)
{
    std::vector<std::wstring> subfolders;
    WIN32_FIND_DATAW entry;
    const UniqueSearch search{FindFirstFileW(FormatToWideString(L"%s\\*.*", folder.c_str()).c_str(), &entry)};
    for (bool found = static_cast<bool>(search); found; found = FindNextFileW(search.get(), &entry)) {
        const std::wstring_view name = entry.cFileName;
        if (name == L"." || name == L"..")
            continue;
        std::wstring child = FormatToWideString(L"%s\\%s", folder.c_str(), entry.cFileName);
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteEvenIfReadOnly(child.c_str());
        else if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            RemoveDirectoryW(child.c_str());
        else
            subfolders.push_back(std::move(child));
    }
    return subfolders;
}

// Without recursion: a long path can nest deeper than the host's stack allows.
void EmptyFolder(const std::wstring& path)
{
    std::vector<std::wstring> folders = DeleteAllButSubfolders(path);
    for (std::size_t next = 0; next < folders.size(); ++next) {
        for (std::wstring& subfolder : DeleteAllButSubfolders(folders[next]))
            folders.push_back(std::move(subfolder));
    }
    // Every folder stands behind its parent.
    for (; !folders.empty(); folders.pop_back())
        RemoveDirectoryW(folders.back().c_str());
}

// A root keeps its separator, without which it would name something else.
std::wstring WithoutTrailingSeparators(const std::wstring& path)
{
    const std::size_t last = path.find_last_not_of(L"\\/");
    return last == std::wstring::npos || path[last] == L':' ? path : path.substr(0, last + 1);
}

} // namespace

bool FolderHandle::Delete(bool recursive)
{
    const HandleLock guard{*this};
    return Record(recursive ? DeleteFolderTree(path) : RemoveDirectoryW(path.c_str()) != FALSE);
}

bool FolderHandle::Create()
{
    const HandleLock guard{*this};
    return Record(CreateDirectoryChain(path + L'\\'));
}

bool DeleteFolderTree(const std::wstring& path)
{
    // The search pattern of an empty path, or of a bare drive letter, would be the root of a drive.
    if (path[0] == L'\0' || path.ends_with(L':')) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // With a separator behind it, a link's name can stand for its target.
    const std::wstring folder = WithoutTrailingSeparators(path);
    // Unreadable attributes have every bit set, so a path that might be a link is not entered either.
    if (!(GetFileAttributesW(folder.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT))
        EmptyFolder(folder);
    return RemoveDirectoryW(folder.c_str());
}

} // namespace tessel
