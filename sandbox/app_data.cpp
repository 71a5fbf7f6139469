/*
 * Writes bencoded dictionaries into alternate data streams, next to main files that stay empty.
 * MakeSyncFolder formats a record from its fields and passes it to MakeSyncFolderWithRecord, which
 * stores any bytes unchanged, malformed ones included. MakePlaceholder does the same for a single
 * file, with a shorter dictionary.
 */
#include "sandbox/app_data.h"

#include "sandbox/files.h"
#include "util/string/convert.h"
#include "util/string/strfmt.h"

namespace tessel::sandbox {

std::wstring MakeSyncFolder(const std::wstring& root, const FolderRecord& record)
{
    // Bencode counts bytes, not characters, so the owner is converted before it is measured: "Zoë"
    // has three characters but is written with the length 4.
    const std::string owner = Utf8FromWide(record.owner);
    return MakeSyncFolderWithRecord(
        root, FormatToString("d31:disable_remove_from_all_devicesi%de4:modei%de5:owner%d:%s4:typei%dee",
                             record.forbidsRemoveFromAll, record.selective, static_cast<int>(owner.size()),
                             owner.c_str(), record.type));
}

std::wstring MakeSyncFolderWithRecord(const std::wstring& root, std::string_view bytes)
{
    WriteBytes(root + LR"(\.tessel\ID)", "");
    WriteBytes(root + LR"(\.tessel\ID:com.corvane.Tessel)", bytes);
    return root;
}

std::wstring MakePlaceholder(const std::wstring& path, int progress, bool isFolder)
{
    WriteBytes(path, "");
    WriteBytes(path + L":com.corvane.Tessel",
               FormatToString("d10:xqv_statusi%de8:xqv_typei%dee", progress, isFolder ? 2 : 1));
    return path;
}

std::wstring LogFolderPath()
{
    return std::wstring{_wgetenv(L"APPDATA")} + L"\\Corvane Tessel";
}

Installation::Installation(HKEY root, const std::wstring& folder, REGSAM view)
    : TempKey(root, LR"(Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvane Tessel)", view)
{
    Set(L"InstallLocation", folder);
}

} // namespace tessel::sandbox
