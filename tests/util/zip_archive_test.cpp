#include "util/zip_archive.h"

#include "support/library_seams.h"
#include "support/testing.h"
#include "support/zip_builder.h"

namespace tessel::test {
namespace {

// The entry's content, or the status after a failure.
std::string Read(ZipArchive& archive, const std::wstring& name)
{
    std::vector<char> out{'?'};
    if (archive.ReadEntry(name, out))
        return {out.begin(), out.end()};
    CHECK(out.empty() == (archive.status == ZipArchive::ReadFailed));
    return "status " + std::to_string(archive.status);
}

TEST_CASE("entries are listed, and found without regard to ASCII case or one leading slash")
{
    const std::wstring longest(255, L'n');
    ZipArchive archive;
    archive.Open(BlockOf(BuildZip({{"english.txt", "text"},
                                   {"\xC3\xA9", ""},
                                   {Utf8FromWide(longest), "long"},
                                   {std::string(300, 'n'), "x"}})));
    CHECK(archive.entryNames == Texts{L"english.txt", L"\u00E9", longest, std::wstring(260, L'n')});

    CHECK(Read(archive, L"//english.txt") == "status 1");
    CHECK(LastCategoryLine == L"0x800: ZIP: Can't locate [/english.txt] in zip, error -100."s);
    CHECK(Read(archive, L"/ENGLISH.TXT") == "text");
    CHECK(archive.status == 0);
    CHECK(Read(archive, L"\u00E9") == "");
    CHECK(Read(archive, longest) == "long");
    CHECK(Read(archive, longest + L'n') == "status 1");
    CHECK(LastCategoryLine.ends_with(L"error -102."));
}

TEST_CASE("a damaged entry fails and gives nothing")
{
    const std::string good = BuildZip({{"a", "content"}});
    const std::size_t localSize = 22, listedSize = good.find("PK\1\2") + 24;
    const struct {
        std::vector<std::size_t> damaged;
        std::string result;
    } cases[] = {
        {{good.find("content")}, "status 2"},
        {{localSize, listedSize}, "status 2"},
        {{localSize + 3, listedSize + 3}, "status 2"},
        {{0}, "status 3"},
    };
    for (const auto& [damaged, result] : cases) {
        std::string bytes = good;
        for (const std::size_t offset : damaged)
            bytes[offset] = '\xF0';
        ZipArchive archive;
        archive.Open(BlockOf(bytes));
        CHECK(Read(archive, L"a") == result);
    }
}

TEST_CASE("a block that is missing or no archive opens nothing")
{
    const struct {
        std::shared_ptr<DataContainer> block;
        int status;
    } cases[] = {
        {std::make_shared<ResourceData>(ThisProgram(), 111, L"BIN"), 2},
        {BlockOf(""), 4},
        {BlockOf(BuildZip({{"a", "content"}}).substr(0, 60)), 4},
    };
    for (const auto& [block, status] : cases) {
        ZipArchive archive;
        archive.Open(block);
        CHECK(archive.status == status);
        CHECK(archive.entryNames.empty());
        CHECK(Read(archive, L"a") == "status 1");
    }
}

} // namespace
} // namespace tessel::test
