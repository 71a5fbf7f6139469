#include "util/zip_archive.h"

#include "core/log_category.h"
#include "util/string/convert.h"

#include <algorithm>

namespace tessel {
namespace {

constexpr std::size_t LongestName = 255;
constexpr int IgnoreAsciiCase = 2;
// Deflate cannot do better, so an entry that claims more is lying about its size.
constexpr std::uint64_t BestCompression = 1032;

// Logs minizip's code unless it is UNZ_OK.
bool Succeeded(int code, const wchar_t* message, const wchar_t* name)
{
    if (code != UNZ_OK)
        LogCategory(LogZip, message, name, code);
    return code == UNZ_OK;
}

} // namespace

void ZipArchive::Open(std::shared_ptr<DataContainer> block)
{
    container = std::move(block);
    if (container->Status() != DataContainer::Ready) {
        status = container->Status();
        return;
    }

    stream = {container->Data(), container->Size()};
    zlib_filefunc64_def callbacks = MemStream::Callbacks();
    handle.reset(unzOpen2_64(&stream, &callbacks));
    if (!handle) {
        status = NotAnArchive;
        return;
    }

    for (int code = unzGoToFirstFile(handle.get()); code == UNZ_OK; code = unzGoToNextFile(handle.get())) {
        char name[260]{};
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(handle.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK)
            entryNames.push_back(WideFromUtf8({name, sizeof name}));
    }
}

bool ZipArchive::ReadEntry(const std::wstring& name, std::vector<char>& out)
{
    const std::lock_guard guard{lock};
    status = LocateAndRead(name.c_str() + (name.starts_with(L'/') ? 1 : 0), out);
    if (status == ReadFailed)
        out.clear();
    return status == Success;
}

ZipArchive::Outcome ZipArchive::LocateAndRead(const wchar_t* name, std::vector<char>& out)
{
    const std::string utf8Name = Utf8FromWide(name);
    const int located = handle && utf8Name.size() <= LongestName
                            ? unzLocateFile(handle.get(), utf8Name.c_str(), IgnoreAsciiCase)
                            : UNZ_PARAMERROR;
    if (!Succeeded(located, L"ZIP: Can't locate [%s] in zip, error %d.", name))
        return NotLocated;

    unz_file_info64 info;
    if (!Succeeded(unzGetCurrentFileInfo64(handle.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0),
                   L"ZIP: Can't get info from zip for [%s], error %d.", name) ||
        !Succeeded(unzOpenCurrentFile(handle.get()), L"ZIP: Can't open [%s] from zip, error %d.", name))
        return EntryUnusable;

    // Should this throw, minizip closes the entry with the next one or with the archive.
    out.resize(static_cast<std::size_t>(
        std::min({info.uncompressed_size, stream.size * BestCompression, ZPOS64_T{INT_MAX}})));
    const int read = unzReadCurrentFile(handle.get(), out.data(), static_cast<unsigned>(out.size()));
    // Closing is what checks the CRC.
    const bool intact =
        Succeeded(unzCloseCurrentFile(handle.get()), L"ZIP: Can't close [%s] in zip, error %d.", name);
    if (read < 0 || static_cast<ZPOS64_T>(read) != info.uncompressed_size) {
        LogCategory(LogZip, L"ZIP: Read [%s] from zip is empty.", name);
        return ReadFailed;
    }
    return intact ? Success : ReadFailed;
}

} // namespace tessel
