#include "shellbase/placeholder.h"

#include "fs/util/handle.h"
#include "shellbase/record_stream.h"

#include <shlwapi.h>

namespace tessel {
namespace {

constexpr wchar_t AlternateStreamName[] = L"com.brindlewax.tessel";
constexpr wchar_t RawProgressStreamName[] = L"XQVDOWN";
constexpr std::int32_t FolderPlaceholderType = 2;

std::int32_t Steps(std::int64_t stored)
{
    const auto percent = static_cast<std::int32_t>(stored);
    return percent < 0 ? PlaceholderStatus::NotDownloading : std::min(percent / 5 * 5, 100);
}

} // namespace

bool IsPlaceholderName(const wchar_t* path) noexcept
{
    return _wcsicmp(PathFindExtensionW(path), PlaceholderExtension) == 0;
}

PlaceholderStatus GetPlaceholderStatus(const std::wstring& path)
{
    PlaceholderStatus status;
    if (const auto record = ReadRecordStream(path, {RecordStreamName, AlternateStreamName})) {
        if (record->Lookup(BencodedDict::StatusKey))
            status.progress = Steps(record->GetStatus());
        status.isFolder = static_cast<std::int32_t>(record->GetInt("xqv_type")) == FolderPlaceholderType;
        return status;
    }

    const auto stream = CreateSyncHandle(StreamPath(path, RawProgressStreamName), HandleType::Stream);
    std::int64_t stored = 0;
    if (stream->Open(OpenMode::Read, false) && stream->Read(&stored, sizeof stored) == sizeof stored)
        status.progress = Steps(stored);
    return status;
}

} // namespace tessel
