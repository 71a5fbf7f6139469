#include "fs/util/file_handle.h"

#include "support/internal_check.h"
#include "support/testing.h"
#include "support/wine_gaps.h"
#include "util/unix_time.h"

namespace tessel::test {
namespace {

struct SampleFile {
    TempFolder folder;
    std::wstring path = folder.AddFile(L"file.txt", "0123456789");
    FileHandle file{path};
    char buffer[16]{};
};

TEST_CASE("the factory builds the class of the type code, and stops at any other code")
{
    const struct {
        int code, type;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 5}};
    PathVector path{LR"(C:\dir\name)"};
    for (auto [code, type] : cases) {
        const auto handle = CreateSyncHandle(path, HandleType{code});
        CHECK(handle->GetType() == HandleType{type});
        CHECK(handle->GetName() == L"name"s);
        CHECK(!handle->IsOpen());
    }
    path.separator = L'/';
    CHECK(CreateSyncHandle(path, HandleType::Stream)->GetName() == L"C:/dir/name"s);

    const std::string message =
        CatchInternalCheck(ThisProgram(), [&] { CreateSyncHandle(path, HandleType{6}); }).value_or("");
    CHECK(message.starts_with("\nassert failed fs/util/handle.cpp:"));
    CHECK(message.ends_with(" (33947651)\n"));
}

TEST_CASE_FIXTURE(SampleFile, "each open mode has its own access and disposition")
{
    const struct {
        OpenMode mode;
        bool opensExisting, creates;
        std::uint32_t readable;
        std::string afterWrite;
    } cases[] = {
        {OpenMode::Read, true, false, 2, "0123456789"},
        {OpenMode::ReadWrite, true, true, 2, "X123456789"},
        {OpenMode::Overwrite, true, true, 1, "X"},
        {OpenMode::Query, true, false, 0, "0123456789"},
        {OpenMode::Append, true, true, 0, "0123456789X"},
        {OpenMode::UpdateExisting, true, false, 2, "X123456789"},
        {OpenMode::CreateNew, false, true, 0, "0123456789"},
    };
    for (const auto& [mode, opensExisting, creates, readable, afterWrite] : cases) {
        CAPTURE(mode);
        WriteBytes(path, "0123456789");
        CHECK(file.Open(mode, false) == opensExisting);
        file.Write("X", 1);
        CHECK(file.ReadAt(buffer, 2, 0) == readable);
        CHECK(ReadBytes(path) == afterWrite);

        file.Close();
        DeleteFileW(path.c_str());
        CHECK(file.Open(mode, false) == creates);
        CHECK(file.IsOpen() == creates);
        file.Close();
    }
}

TEST_CASE_FIXTURE(SampleFile, "only a writable mode clears the read-only attribute")
{
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    CHECK(file.Open(OpenMode::Read, false));
    CHECK(file.Write("X", 1) == 0);
    CHECK(file.LastError() == ERROR_ACCESS_DENIED);
    CHECK((GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY) != 0);

    CHECK(file.Open(OpenMode::Overwrite, false));
    CHECK(file.LastError() == 0);
    CHECK((GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY) == 0);
}

TEST_CASE_FIXTURE(SampleFile, "an append that cannot reach the end fails with that error")
{
    const Redirect noSeek = FAIL_CALLS(ThisProgram(), SetFilePointerEx, FALSE, ERROR_SEEK);
    CHECK(!file.Open(OpenMode::Append, false));
    CHECK(file.LastError() == ERROR_SEEK);
    CHECK(!file.IsOpen());
}

TEST_CASE_FIXTURE(SampleFile, "an open file is read, written and sized; a closed one refuses quietly")
{
    file.EnableLocking();
    CHECK(!(file.Seek(0) || file.SetSize(0) || file.Read(buffer, 1) || file.Write("X", 1) || file.Flush() ||
            file.SetValidDataLength(0)));
    CHECK(file.LastError() == 0);
    CHECK(file.GetSize() == 10);

    REQUIRE(file.Open(OpenMode::ReadWrite, false));
    CHECK(file.WriteAt("ab", 2, 7) == 2);
    CHECK(file.Seek(6));
    CHECK(std::string(buffer, file.Read(buffer, 16)) == "6ab9");
    CHECK(file.Read(buffer, 16) == 0);
    CHECK(file.ReadAt(buffer, 1, 1ULL << 32) == 0);
    CHECK(file.SetSize(3));
    CHECK(file.Flush());
    CHECK(ReadBytes(path) == "012");

    const Redirect noPrivilege = FAIL_CALLS(ThisProgram(), SetFileValidData, FALSE, ERROR_PRIVILEGE_NOT_HELD);
    CHECK(!file.SetValidDataLength(5));
    CHECK(file.LastError() == ERROR_PRIVILEGE_NOT_HELD);
    CHECK(file.GetSize() == 5);
}

TEST_CASE_FIXTURE(SampleFile, "size and time are 0 for a missing file")
{
    const FILETIME time = FileTimeFromSeconds(1'500'000'000);
    SetFileTime(OpenFileByMode(path.c_str(), OpenMode::ReadWrite).get(), nullptr, nullptr, &time);
    CHECK(file.GetModifyTime() == 1'500'000'000);

    CHECK(file.Delete(false));
    CHECK(file.GetModifyTime() == 0);
    CHECK(file.GetSize() == 0);
    CHECK(!file.Delete(false));
    CHECK(file.LastError() == ERROR_FILE_NOT_FOUND);
}

TEST_CASE_FIXTURE(SampleFile, "a file deleted while open is pending until the last reference goes")
{
    const PendingDeletes tracking;
    auto shared = CreateSyncHandle(PathVector{path}, HandleType::File);
    REQUIRE(shared->Open(OpenMode::Append, false));
    CHECK(!shared->IsDeletePending());
    CHECK(shared->Delete(false));
    CHECK(shared->IsDeletePending());
    CHECK(!file.IsDeletePending());
    shared.reset();
    CHECK(!Exists(path));
}

TEST_CASE_FIXTURE(SampleFile, "Create empties the file, and must not meet an open handle")
{
    CHECK(file.Create());
    CHECK(!file.IsOpen());
    CHECK(file.GetSize() == 0);
    REQUIRE(file.Open(OpenMode::Read, false));
    CHECK(CatchInternalCheck(ThisProgram(), [&] { file.Create(); }));
}

TEST_CASE_FIXTURE(SampleFile, "DeleteStreams removes the streams that hold something")
{
    for (const wchar_t* stream : {L":a", L":b"})
        WriteBytes(path + stream, "x");
    WriteBytes(path + L":empty", "");
    {
        const Redirect stuck = REDIRECT(ThisProgram(), DeleteFileW, [&](auto real, auto name) {
            return name != path + L":a" && real(name);
        });
        CHECK(!file.DeleteStreams());
        CHECK(!Exists(path + L":b"));
    }
    CHECK(file.DeleteStreams());
    CHECK(!Exists(path + L":a"));
    CHECK(Exists(path + L":empty"));
    CHECK(file.GetSize() == 10);
    CHECK(FileHandle{folder / L"missing"}.DeleteStreams());
}

TEST_CASE_FIXTURE(SampleFile, "a whole file is read with a NUL behind it")
{
    std::size_t size = 0;
    CHECK(ReadWholeFile(path.c_str(), &size).get() == "0123456789"s);
    CHECK(size == 10);
    CHECK(!ReadWholeFile((folder / L"missing").c_str(), &size));
    CHECK(size == 0);
    CHECK(ReadWholeFile(folder.AddFile(L"empty").c_str(), &size).get() == ""s);
}

} // namespace
} // namespace tessel::test
