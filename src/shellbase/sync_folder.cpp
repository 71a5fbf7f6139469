#include "shellbase/sync_folder.h"

#include "shellbase/record_stream.h"
#include "util/paths.h"

namespace tessel {
namespace {

constexpr wchar_t ServiceFolder[] = L".tessel";
constexpr wchar_t LegacyStreamName[] = L"_TYPE";

std::wstring IdFileOf(const std::wstring& root)
{
    return root + L'\\' + ServiceFolder + L"\\ID";
}

} // namespace

bool IsSyncFolder(const std::wstring& path)
{
    return IsFileAttributes(GetPathAttributes(IdFileOf(path)));
}

std::wstring FindSyncRoot(const std::wstring& path)
{
    const PathVector components{path};
    for (std::size_t count = 1; count <= components.size(); ++count) {
        std::wstring prefix = components.Join(components.separator, count);
        if (!IsSyncFolder(prefix))
            continue;
        if (count < components.size() && components[count] == ServiceFolder)
            break;
        return prefix;
    }
    return {};
}

bool ReadSyncFolderInfo(const std::wstring& root, SyncFolderInfo& info)
{
    if (root.empty())
        return false;
    const std::optional<BencodedDict> record =
        ReadRecordStream(IdFileOf(root), {RecordStreamName, LegacyStreamName});
    if (!record)
        return false;

    const auto number = [&](const char* key) { return static_cast<std::int32_t>(record->GetInt(key)); };
    info = {.type = FolderType{number("type")},
            .mode = number("mode") != 0,
            .disableRemoveFromAllDevices = number("disable_remove_from_all_devices") != 0,
            .owner = record->GetOwnerName()};
    return true;
}

} // namespace tessel
