#include "util/atomic_write.h"

#include "support/testing.h"

namespace tessel::test {
namespace {

struct ExistingFile {
    TempFolder folder;
    std::wstring path = folder.AddFile(L"report", "old");

    bool Write() const { return WriteFileAtomically(path.c_str(), "fresh", 5); }

    // A copy onto the file stops half way.
    Redirect TearCopy(const char* fragment, DWORD error) const
    {
        return REDIRECT(ThisProgram(), CopyFileW, [=, this](auto real, auto from, auto to, BOOL keep) {
            if (to != path)
                return real(from, to, keep);
            WriteBytes(path, fragment);
            SetLastError(error);
            return FALSE;
        });
    }

    void CheckHoldsOnly(const std::string& content) const
    {
        CHECK(ReadBytes(path) == content);
        CHECK(ListFolder(folder.Path()).size() == 1);
    }
};

TEST_CASE_FIXTURE(ExistingFile, "a file is replaced or created, and nothing else is left")
{
    SUBCASE("replaced") {}
    SUBCASE("created")
    {
        DeleteFileW(path.c_str());
    }
    CHECK(Write());
    CheckHoldsOnly("fresh");
    CHECK(!WriteFileAtomically(folder.Path().c_str(), "x", 1));
}

TEST_CASE_FIXTURE(ExistingFile, "a short write keeps the old content")
{
    const Redirect diskFull =
        REDIRECT(ThisProgram(), WriteFile, [](auto real, HANDLE file, const void* data, DWORD, auto... rest) {
            return real(file, data, 2, rest...);
        });
    CHECK(!Write());
    CheckHoldsOnly("old");
}

TEST_CASE_FIXTURE(ExistingFile, "a failed replace falls back to a copy, and a failed copy to the old content")
{
    for (const bool movedAside : {false, true}) {
        CAPTURE(movedAside);
        WriteBytes(path, "old");
        const Redirect noReplace =
            REDIRECT(ThisProgram(), ReplaceFileW, [&](auto, auto replaced, auto, auto backup, auto...) {
                if (movedAside)
                    MoveFileW(replaced, backup);
                return FALSE;
            });
        for (const DWORD error :
             {ERROR_DISK_FULL, ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_USER_MAPPED_FILE}) {
            CAPTURE(error);
            const Redirect tornCopy = TearCopy("fre", error);
            CHECK(!Write());
            CheckHoldsOnly("old");
        }
        CHECK(Write());
        CheckHoldsOnly("fresh");
    }
}

TEST_CASE_FIXTURE(ExistingFile, "the backup stays when it cannot be put back over a fragment")
{
    const Redirect noReplace = FAIL_CALLS(ThisProgram(), ReplaceFileW, FALSE, ERROR_NOT_SUPPORTED);
    const Redirect noMove = FAIL_CALLS(ThisProgram(), MoveFileExW, FALSE, ERROR_ACCESS_DENIED);
    const Redirect tornCopy = TearCopy("", ERROR_ACCESS_DENIED);
    CHECK(!Write());
    CHECK(ReadBytes(folder / ListFolder(folder.Path()).back()) == "old");
}

TEST_CASE_FIXTURE(ExistingFile, "a \".new\" file that cannot be opened is someone else's, and stays")
{
    const std::wstring theirs = folder.AddFile(L"report.new", "theirs");
    {
        const UniqueHandle holder{CreateFileW(theirs.c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                              nullptr)};
        CHECK(!Write());
    }
    CHECK(ReadBytes(theirs) == "theirs");
    CHECK(ReadBytes(path) == "old");
}

TEST_CASE_FIXTURE(ExistingFile, "a file that someone holds open exclusively for writing stays as it is")
{
    const UniqueHandle editor{
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
    CHECK(!Write());
    CheckHoldsOnly("old");
}

TEST_CASE_FIXTURE(ExistingFile, "names that do not fit touch nothing")
{
    for (const std::size_t length : {255, 259}) {
        const std::wstring longPath = folder / std::wstring(length - folder.Path().size() - 1, L'n');
        REQUIRE(MoveFileW(path.c_str(), longPath.c_str()));
        path = longPath;
        CHECK(!Write());
        CheckHoldsOnly("old");
    }
    path = LR"(\\?\)" + path;
    CHECK(Write());
    CheckHoldsOnly("fresh");
}

} // namespace
} // namespace tessel::test
