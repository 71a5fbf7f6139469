/*
 * Reads, writes and lists files, and provides folders that clean up after themselves. TempFolder
 * deletes whatever is at its path before it creates the folder, and deletes the tree again when it
 * is destroyed. Its AddFile goes through WriteBytes, which creates parent folders, so a name may
 * lead through subfolders that do not exist yet.
 */
#include "sandbox/files.h"

#include "fs/util/folder_handle.h"
#include "sandbox/support.h"
#include "util/paths.h"
#include "util/string/strfmt.h"
#include "util/utilexternal.h"

#include <algorithm>
#include <atomic>

namespace tessel::sandbox {
namespace {

std::wstring NewTempPath()
{
    static std::atomic<unsigned> count;
    // The counter keeps two folders of one process apart when both are named within the same tick,
    // and the process id does so for programs running side by side.
    return FormatToWideString(LR"(C:\TesselTests\%x-%x-%u)", GetCurrentProcessId(), GetTickCount(), ++count);
}

} // namespace

void WriteBytes(const std::wstring& path, std::string_view bytes)
{
    FileHandle file{path};
    // The order matters, since the folders must exist before the file can be opened. A short write
    // counts as a failure too.
    Require(CreateDirectoryChain(path) && file.Open(OpenMode::Overwrite, false) &&
                file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())) == bytes.size(),
            L"write " + path);
}

std::string ReadBytes(const std::wstring& path)
{
    std::size_t size = 0;
    const MallocPtr<char> bytes = ReadWholeFile(path.c_str(), &size);
    return bytes ? std::string{bytes.get(), size} : "";
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::wstring> ListFolder(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    const UniqueSearch search{FindFirstFileW((folder + L"\\*").c_str(), &entry)};
    for (bool found = static_cast<bool>(search); found; found = FindNextFileW(search.get(), &entry))
        names.emplace_back(entry.cFileName);
    std::erase(names, L".");
    std::erase(names, L"..");
    std::ranges::sort(names);
    return names;
}

std::wstring BesideProgram(const std::wstring& name)
{
    const std::wstring program = GetModulePath(nullptr);
    // Keeps the last backslash: C:\out\bench.exe has it at 6, so the first 7 characters, C:\out\,
    // go before the name.
    return program.substr(0, program.rfind(L'\\') + 1) + name;
}

TempFolder::TempFolder() : TempFolder(NewTempPath()) {}

TempFolder::TempFolder(std::wstring path) : path(std::move(path))
{
    DeleteFolderTree(this->path);
    Require(FolderHandle{this->path}.Create(), L"create " + this->path);
}

TempFolder::~TempFolder()
{
    DeleteFolderTree(path);
}

std::wstring TempFolder::AddFile(const std::wstring& name, std::string_view bytes) const
{
    WriteBytes(*this / name, bytes);
    return *this / name;
}

std::wstring TempFolder::AddFolder(const std::wstring& name) const
{
    Require(FolderHandle{*this / name}.Create(), L"create " + *this / name);
    return *this / name;
}

} // namespace tessel::sandbox
