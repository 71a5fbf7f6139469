#include "shellbase/sync_folder.h"

#include "sandbox/app_data.h"
#include "sandbox/costly_records.h"
#include "support/testing.h"
#include "util/string/strfmt.h"

namespace tessel::test {
namespace {

std::wstring Describe(const SyncFolderInfo& info)
{
    return FormatToWideString(L"%d %d %d %s", info.type, info.mode, info.disableRemoveFromAllDevices,
                              info.owner.c_str());
}

TEST_CASE("the outermost root holds a path, except inside its service folder")
{
    const TempFolder temp;
    const std::wstring root = MakeSyncFolder(temp / L"work");
    MakeSyncFolder(root + L"\\inner");
    temp.AddFolder(LR"(fake\.tessel\ID)");

    const struct {
        std::wstring path, root;
    } cases[] = {
        {root, root},
        {root + LR"(\\a\b.txt)", root},
        {root + LR"(\inner\.tessel\ID)", root},
        {root + LR"(\.Tessel\x)", root},
        {root + LR"(\.tessel2\x)", root},
        {LR"(\\?\)" + root + L"\\x", LR"(\\?\)" + root},
        {root + LR"(\.tessel)", L""},
        {root + LR"(\.tessel\ID)", L""},
        {temp / LR"(fake\x)", L""},
        {L"", L""},
    };
    for (const auto& [path, expected] : cases) {
        CAPTURE(path);
        CHECK(FindSyncRoot(path) == expected);
    }
}

TEST_CASE("a path on a server gets its long form only when it needs it")
{
    Texts asked;
    const Redirect noNetwork = REDIRECT(ThisProgram(), GetFileAttributesW, [&](auto, const wchar_t* path) {
        asked.emplace_back(path);
        return INVALID_FILE_ATTRIBUTES;
    });
    const std::wstring deep(250, L'd');
    CHECK(FindSyncRoot(LR"(\\srv\share\)" + deep).empty());
    CHECK(asked == Texts{LR"(\\.tessel\ID)", LR"(\\srv\.tessel\ID)", LR"(\\srv\share\.tessel\ID)",
                         LR"(\\?\UNC\srv\share\)" + deep + LR"(\.tessel\ID)"});
}

TEST_CASE("a record that opens always counts, and what cannot be read in it is the default")
{
    const std::string good = "d4:modei1e5:owner5:alice4:typei2ee";
    // Five tokens, two for each level, and the innermost ones.
    const auto nested = [](std::size_t depth, const std::string& innermost) {
        return "d4:modei1e1:x" + std::string(depth, 'l') + innermost + std::string(depth, 'e') + "e";
    };
    const struct {
        std::string record;
        std::wstring info;
    } cases[] = {
        {good + "trailing", L"2 1 0 alice"},
        {"d31:disable_remove_from_all_devicesi-1e4:modei4294967296e4:typei4294967297ee", L"1 0 1 "},
        {"d5:owneri1e4:type1:2e", L"0 0 0 "},
        {"", L"0 0 0 "},
        {"li1ee", L"0 0 0 "},
        {"d4:modei1e4:type", L"0 0 0 "},
        {good + std::string((1 << 20) - good.size(), ' '), L"2 1 0 alice"},
        {good + std::string((1 << 20) - good.size() + 1, ' '), L"0 0 0 "},
        {"d1:x1048000:" + std::string(1'048'000, 'l') + good.substr(1), L"2 1 0 alice"},
        {nested(2045, "0:"), L"0 1 0 "},
        {nested(2045, "0:0:"), L"0 0 0 "},
    };
    const TempFolder temp;
    for (const auto& [record, expected] : cases) {
        CAPTURE(record.substr(0, 80));
        SyncFolderInfo info{FolderType::ReadOnly, true, true, L"stale"};
        CHECK(ReadSyncFolderInfo(MakeSyncFolderWithRecord(temp.Path(), record), info));
        CHECK(Describe(info) == expected);
    }
}

TEST_CASE("no record takes more than 8 MiB to read")
{
    // Nothing is taken off for what is freed, so this is above the peak.
    std::size_t allocated = 0;
    const Redirect watches[] = {
        REDIRECT(ThisProgram(), malloc,
                 [&](auto real, std::size_t size) { return allocated += size, real(size); }),
        REDIRECT(ThisProgram(), calloc,
                 [&](auto real, std::size_t count, std::size_t size) {
                     return allocated += count * size, real(count, size);
                 }),
        REDIRECT(
            ThisProgram(), realloc,
            [&](auto real, void* block, std::size_t size) { return allocated += size, real(block, size); }),
    };
    const TempFolder temp;
    for (const CostlyRecord& record : CostlyRecords()) {
        CAPTURE(record.name);
        REQUIRE(record.bytes.size() <= 1 << 20);
        MakeSyncFolderWithRecord(temp.Path(), record.bytes);
        allocated = 0;
        SyncFolderInfoOf(temp.Path());
        CHECK(allocated <= 8 << 20);
    }
}

TEST_CASE("the older stream is read only in the newer one's absence")
{
    const TempFolder temp;
    temp.AddFile(LR"(.tessel\ID)");
    SyncFolderInfo info{.owner = L"untouched"};
    CHECK(!ReadSyncFolderInfo(temp.Path(), info));
    CHECK(!ReadSyncFolderInfo(L"", info));
    CHECK(info.owner == L"untouched"s);

    temp.AddFile(LR"(.tessel\ID:_TYPE)", "d4:typei1ee");
    CHECK(SyncFolderInfoOf(temp.Path()).type == FolderType::ReadOnly);
    MakeSyncFolderWithRecord(temp.Path(), "");
    CHECK(SyncFolderInfoOf(temp.Path()).type == FolderType::Unknown);
}

TEST_CASE("a stream's stated size is not trusted")
{
    const TempFolder temp;
    LONGLONG stated = 0;
    std::size_t largestAllocation = 0;
    const Redirect size = REDIRECT(ThisProgram(), GetFileSizeEx, [&](auto, HANDLE, LARGE_INTEGER* out) {
        out->QuadPart = stated;
        return TRUE;
    });
    const Redirect watch = REDIRECT(ThisProgram(), malloc, [&](auto real, std::size_t bytes) {
        largestAllocation = std::max(largestAllocation, bytes);
        return real(bytes);
    });

    const struct {
        std::string record;
        LONGLONG size;
    } cases[] = {{"d4:modei1ee", 1 << 30}, {"d4:modei1eeXX", (1LL << 32) + 11}};
    for (const auto& [record, claimed] : cases) {
        stated = claimed;
        SyncFolderInfo info;
        CHECK(ReadSyncFolderInfo(MakeSyncFolderWithRecord(temp.Path(), record), info));
        CHECK(!info.mode);
    }
    CHECK(largestAllocation < 100'000);

    // This one has shrunk since. Zeros for the missing bytes would turn its end into a 13-character integer.
    stated = 40;
    CHECK(SyncFolderInfoOf(MakeSyncFolderWithRecord(temp.Path(), "d4:modei1:e")).mode);
}

} // namespace
} // namespace tessel::test
