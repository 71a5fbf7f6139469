#include "fs/util/file_info.h"

#include "fs/util/open_mode.h"
#include "support/library_seams.h"
#include "support/testing.h"

namespace tessel::test {
namespace {

TEST_CASE("information comes from the search, or from the file when its folder cannot be listed")
{
    const TempFolder folder;
    const std::wstring path = folder.AddFile(L"file.txt", "12345");
    Redirect unlistable;
    SUBCASE("search") {}
    SUBCASE("handle")
    {
        unlistable = FAIL_CALLS(ThisProgram(), FindFirstFileExW, INVALID_HANDLE_VALUE, ERROR_ACCESS_DENIED);
    }

    const FileInfo info{path};
    CHECK(info.error == 0);
    CHECK(info.sizeLow == 5);
    CHECK(info.lastWriteTime.dwHighDateTime != 0);
    CHECK(info.numberOfLinks == (unlistable ? 1 : 0));

    FileInfo otherCase{folder / L"FILE.TXT"};
    CHECK(!otherCase.Load());
    CHECK(otherCase.error == ERROR_FILE_NOT_FOUND);
    CHECK(otherCase.sizeLow == 5);
    CHECK(FileInfo{folder / LR"(no\such)"}.error == ERROR_PATH_NOT_FOUND);
}

TEST_CASE("a failed query of the opened file is logged and kept")
{
    const TempFolder folder;
    const std::wstring path = folder.AddFile(L"file");
    const Redirect unlistable =
        FAIL_CALLS(ThisProgram(), FindFirstFileExW, INVALID_HANDLE_VALUE, ERROR_ACCESS_DENIED);

    const Redirect noPath = FAIL_CALLS(ThisProgram(), GetFinalPathNameByHandleW, 0, ERROR_NOT_SUPPORTED);
    CHECK(FileInfo{path}.error == ERROR_NOT_SUPPORTED);
    CHECK(LastCategoryLine == L"0x2: FILE_INFO[" + path + L"]: GetPathOnDiskByHandle failed, error - 50");

    const Redirect noRecord = FAIL_CALLS(ThisProgram(), GetFileInformationByHandle, FALSE, ERROR_CRC);
    CHECK(FileInfo{path}.error == ERROR_CRC);
    CHECK(LastCategoryLine ==
          L"0x2: FILE_INFO[" + path + L"]: GetFileInformationByHandle failed, error - 23");
}

TEST_CASE("the named streams that hold something are listed, however much room that takes")
{
    const TempFolder folder;
    FileInfo info{folder.AddFile(L"f", "data")};
    CHECK(info.LoadStreams());
    CHECK(info.streams.empty());

    Texts expected;
    folder.AddFile(L"f:empty");
    for (wchar_t letter = L'a'; letter <= L'j'; ++letter)
        folder.AddFile(L"f:" + expected.emplace_back(letter == L'a' ? 1 : 150, letter), "123");
    REQUIRE(info.LoadStreams());
    Texts names;
    for (const auto& [name, size] : info.streams) {
        names.push_back(name);
        CHECK(size == 3);
    }
    CHECK(names == expected);

    CHECK(!FileInfo{folder / L"missing"}.LoadStreams());
}

TEST_CASE("the path on disk comes whole")
{
    const TempFolder folder;
    const std::wstring path = folder.AddFile(L"file");
    CHECK(GetPathOnDiskByHandle(OpenFileByMode(path.c_str(), OpenMode::Query).get()) == LR"(\\?\)" + path);
    CHECK(GetPathOnDiskByHandle(nullptr).empty());

    // Wine gives up on long paths itself, so this answers as Windows does.
    std::wstring longPath;
    const Redirect windows = REDIRECT(
        ThisProgram(), GetFinalPathNameByHandleW, [&](auto, HANDLE, wchar_t* buffer, DWORD size, DWORD) {
            return longPath.size() < size ? longPath.copy(buffer, size) : longPath.size() + 1;
        });
    for (const std::size_t length : {259, 260, 1000}) {
        longPath.assign(length, L'a');
        CHECK(GetPathOnDiskByHandle(nullptr) == longPath);
    }
}

} // namespace
} // namespace tessel::test
