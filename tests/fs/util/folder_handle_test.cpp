#include "fs/util/folder_handle.h"

#include "fs/util/symlink_handle.h"
#include "support/testing.h"
#include "support/wine_gaps.h"

namespace tessel::test {
namespace {

TEST_CASE("a folder is created with its parents, but not over a file")
{
    const TempFolder temp;
    FolderHandle folder{temp / LR"(a\b\c)"};
    CHECK(folder.Create());
    CHECK(folder.Create());
    CHECK(folder.GetModifyTime() > 0);

    FolderHandle blocked{temp.AddFile(L"file")};
    CHECK(!blocked.Create());
    CHECK(blocked.LastError() == ERROR_ALREADY_EXISTS);
}

TEST_CASE("a tree goes only when asked recursively, read-only files included")
{
    const TempFolder temp;
    SetFileAttributesW(temp.AddFile(LR"(tree\a\b\locked)").c_str(), FILE_ATTRIBUTE_READONLY);
    temp.AddFile(LR"(tree\c\file)");
    const std::wstring held = temp.AddFile(LR"(tree\held)");
    FolderHandle tree{temp / L"tree"};

    CHECK(!tree.Delete(false));
    CHECK(tree.LastError() == ERROR_DIR_NOT_EMPTY);
    {
        const UniqueHandle holder{
            CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        CHECK(!tree.Delete(true));
        CHECK(ListFolder(temp / L"tree") == Texts{L"held"});
    }
    CHECK(tree.Delete(true));
    CHECK(!Exists(temp / L"tree"));
}

TEST_CASE("a junction is removed without emptying its target")
{
    for (const std::wstring deleted :
         {L"tree", LR"(tree\)", LR"(tree\link)", LR"(tree\link\)", LR"(tree\link/)", LR"(tree\link\/\)"}) {
        CAPTURE(deleted);
        const TempFolder temp;
        const std::wstring precious = temp.AddFile(LR"(target\precious)");
        const Junction junction{temp.AddFolder(L"tree") + L"\\link", temp / L"target"};
        REQUIRE(Exists(temp / LR"(tree\link\precious)"));

        CHECK(DeleteFolderTree(temp / deleted));
        CHECK(ListFolder(temp / L"tree").empty());
        CHECK(Exists(temp / L"tree") == (deleted.find(L"link") != deleted.npos));
        CHECK(Exists(precious));
    }
}

TEST_CASE("neither an empty path nor a bare drive letter is taken for a drive's root")
{
    int searches = 0;
    const Redirect plainFolder = FAIL_CALLS(ThisProgram(), GetFileAttributesW, FILE_ATTRIBUTE_DIRECTORY, 0);
    const Redirect harmless = REDIRECT(ThisProgram(), FindFirstFileW, [&](auto...) {
        ++searches;
        return INVALID_HANDLE_VALUE;
    });
    for (const wchar_t* path : {L"", L"Q:", LR"(\\?\Q:)"})
        CHECK(!DeleteFolderTree(path));
    CHECK(searches == 0);
}

TEST_CASE("a link holds no bytes, and writing only names its target")
{
    const TempFolder temp;
    const std::wstring path = temp.AddFile(L"link", "bytes");
    SymlinkHandle link{path};
    REQUIRE(link.Open(OpenMode::ReadWrite, false));

    char byte = 0;
    CHECK(link.Write(LR"(C:\elsewhere)", 1) == 12);
    CHECK(link.Write(nullptr, 1) == 0);
    CHECK(link.Create());
    CHECK(!(link.GetSize() || link.Read(&byte, 1) || link.WriteAt("x", 1, 0) || link.SetValidDataLength(1)));
    CHECK(ReadBytes(path) == "bytes");
}

} // namespace
} // namespace tessel::test
