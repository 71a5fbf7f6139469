#include "support/wine_gaps.h"

#include "fs/util/file_handle.h"
#include "fs/util/file_info.h"
#include "sandbox/files.h"
#include "sandbox/support.h"
#include "util/dynamic_imports.h"
#include "util/paths.h"

#include <cstring>
#include <set>

namespace tessel::test {
namespace {

std::set<std::uint64_t> DeletedFiles;
QueryFileFunction RealQuery;

std::uint64_t IndexOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    GetFileInformationByHandle(file, &info);
    return std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow;
}

// Under Wine a stream is a sibling file named "file:stream".
std::vector<StreamInfo> StreamsOf(const std::wstring& path)
{
    const std::wstring name = FileNamePart(path.c_str());
    const std::wstring folder = path.substr(0, path.rfind(L'\\'));
    const auto sizeOf = [](const std::wstring& file) {
        return static_cast<std::int64_t>(FileHandle{file}.GetSize());
    };

    std::vector<StreamInfo> streams;
    if (IsFileAttributes(GetFileAttributesW(path.c_str())))
        streams.push_back({L"::$DATA", sizeOf(path)});
    for (const std::wstring& sibling : sandbox::ListFolder(folder)) {
        if (sibling.starts_with(name + L':'))
            streams.push_back(
                {sibling.substr(name.size()) + L":$DATA", sizeOf(path + sibling.substr(name.size()))});
    }
    return streams;
}

// Like NTFS, fills in the entries that fit and reports an overflow for the rest.
NTSTATUS ListStreams(HANDLE file, std::byte* buffer, std::size_t size)
{
    FILE_STREAM_INFO* previous = nullptr;
    std::size_t offset = 0;
    for (const auto& [name, streamSize] : StreamsOf(GetPathOnDiskByHandle(file))) {
        const std::size_t nameBytes = name.size() * sizeof(wchar_t);
        const std::size_t entryBytes = offsetof(FILE_STREAM_INFO, StreamName) + nameBytes;
        if (offset + entryBytes > size)
            return static_cast<NTSTATUS>(0x80000005);

        if (previous)
            previous->NextEntryOffset =
                static_cast<DWORD>(buffer + offset - reinterpret_cast<std::byte*>(previous));
        previous = reinterpret_cast<FILE_STREAM_INFO*>(buffer + offset);
        previous->NextEntryOffset = 0;
        previous->StreamNameLength = static_cast<DWORD>(nameBytes);
        previous->StreamSize.QuadPart = streamSize;
        std::memcpy(buffer + offset + offsetof(FILE_STREAM_INFO, StreamName), name.data(), nameBytes);
        offset += (entryBytes + 7) / 8 * 8;
    }
    return 0;
}

NTSTATUS NTAPI CorrectedQuery(HANDLE file, IO_STATUS_BLOCK* io, void* buffer, ULONG size,
                              FILE_INFORMATION_CLASS what)
{
    if (what == FileStreamInformation)
        return ListStreams(file, static_cast<std::byte*>(buffer), size);
    const NTSTATUS status = RealQuery(file, io, buffer, size, what);
    if (what == FileStandardInformation && !DeletedFiles.empty())
        static_cast<FILE_STANDARD_INFO*>(buffer)->DeletePending = DeletedFiles.contains(IndexOf(file));
    return status;
}

} // namespace

bool RunningOnWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll"), "wine_get_version") != nullptr;
}

Redirect CorrectFileQueries(HMODULE module)
{
    if (!RunningOnWine())
        return nullptr;
    return REDIRECT(module, GetProcAddress, [](auto real, HMODULE library, const char* name) {
        void* found = reinterpret_cast<void*>(real(library, name));
        if (std::string_view{name} == "NtQueryInformationFile")
            RealQuery = reinterpret_cast<QueryFileFunction>(
                std::exchange(found, reinterpret_cast<void*>(&CorrectedQuery)));
        return reinterpret_cast<FARPROC>(found);
    });
}

std::vector<Redirect> EnforceMaxPath(HMODULE module)
{
    std::vector<Redirect> redirects;
    if (!RunningOnWine())
        return redirects;
    const auto refusing = [](auto real, const wchar_t* path, auto... rest) {
        const std::wstring_view text{path};
        return real(text.size() < MAX_PATH || text.starts_with(LongPathPrefix) ? path : L"", rest...);
    };
    redirects.push_back(REDIRECT(module, GetFileAttributesW, refusing));
    redirects.push_back(REDIRECT(module, CreateFileW, refusing));
    return redirects;
}

PendingDeletes::PendingDeletes()
{
    if (!RunningOnWine())
        return;
    deleteFile = REDIRECT(ThisProgram(), DeleteFileW, [](auto real, const wchar_t* path) {
        if (const UniqueHandle file = OpenFileByMode(path, OpenMode::Query))
            DeletedFiles.insert(IndexOf(file.get()));
        return real(path);
    });
}

PendingDeletes::~PendingDeletes()
{
    DeletedFiles.clear();
}

Junction::Junction(std::wstring linkPath, std::wstring targetPath)
    : link(std::move(linkPath)), target(std::move(targetPath))
{
    if (!RunningOnWine()) {
        sandbox::Require(_wsystem((L"mklink /J \"" + link + L"\" \"" + target + L"\"").c_str()) == 0,
                         L"link " + link);
        return;
    }

    // An empty folder, like a junction, goes away through RemoveDirectoryW.
    sandbox::Require(CreateDirectoryW(link.c_str(), nullptr), L"create " + link);
    const HMODULE self = ThisProgram();
    redirects.push_back(REDIRECT(self, GetFileAttributesW, [this](auto real, const wchar_t* path) {
        DWORD attributes = real(Resolve(path).c_str());
        Mark(FileNamePart(path), attributes);
        return attributes;
    }));
    redirects.push_back(
        REDIRECT(self, FindFirstFileW, [this](auto real, const wchar_t* pattern, auto* entry) {
            return real(Resolve(pattern).c_str(), entry);
        }));
    // The first entry of a search is ".", so only later ones can be the link.
    redirects.push_back(
        REDIRECT(self, FindNextFileW, [this](auto real, HANDLE search, WIN32_FIND_DATAW* entry) {
            const BOOL found = real(search, entry);
            Mark(entry->cFileName, entry->dwFileAttributes);
            return found;
        }));
    redirects.push_back(REDIRECT(
        self, DeleteFileW, [this](auto real, const wchar_t* path) { return real(Resolve(path).c_str()); }));
}

std::wstring Junction::Resolve(const std::wstring& path) const
{
    const bool leadsThrough = path.starts_with(link + L'\\') || path.starts_with(link + L'/');
    return leadsThrough ? target + path.substr(link.size()) : path;
}

void Junction::Mark(const wchar_t* name, DWORD& attributes) const
{
    if (std::wstring_view{name} == FileNamePart(link.c_str()))
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
}

} // namespace tessel::test
