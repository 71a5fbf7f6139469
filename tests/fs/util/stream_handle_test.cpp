#include "fs/util/stream_handle.h"

#include "fs/util/file_handle.h"
#include "support/testing.h"

namespace tessel::test {
namespace {

TEST_CASE("the last token names the stream")
{
    CHECK(StreamHandle{PathVector{LR"(C:\file\name)"}}.GetFullPath() == LR"(C:\file:name)"s);
    CHECK(StreamHandle{PathVector{L"name"}}.GetFullPath() == L":name"s);
    CHECK(StreamHandle{PathVector{L""}}.GetName().empty());
}

TEST_CASE("a stream is written only in a writable mode, and deleted without its file")
{
    const TempFolder folder;
    const std::wstring file = folder.AddFile(L"file", "body");
    StreamHandle stream{PathVector{file + L"\\notes"}};
    CHECK(!stream.Open(OpenMode::Read, false));
    CHECK(stream.GetSize() == 0);

    REQUIRE(stream.Open(OpenMode::CreateNew, false));
    CHECK(!(stream.Write("x", 1) || stream.SetSize(1)));
    CHECK(stream.LastError() == 0);

    REQUIRE(stream.Open(OpenMode::ReadWrite, false));
    CHECK(stream.Write("abcdef", 6) == 6);
    CHECK(stream.WriteAt("X", 1, 1) == 1);
    CHECK(stream.SetSize(4));
    char buffer[8];
    CHECK(stream.Seek(1));
    CHECK(std::string(buffer, stream.Read(buffer, 8)) == "Xcd");
    stream.Close();
    CHECK(stream.GetSize() == 4);

    CHECK(stream.Delete(false));
    CHECK(!Exists(file + L":notes"));
    CHECK(ReadBytes(file) == "body");
}

TEST_CASE("files and streams copy from one another")
{
    const TempFolder folder;
    const std::wstring source = folder.AddFile(L"source", "from file");
    folder.AddFile(L"source:s", "stream");
    const std::wstring target = folder.AddFile(L"target", "old and longer");
    FileHandle file{target};
    StreamHandle stream{PathVector{target + L"\\s"}};

    CHECK(!file.CopyFrom(source, HandleType::OtherFile));
    CHECK(file.CopyFrom(source + L"\\s", HandleType::Stream));
    CHECK(ReadBytes(target) == "stream");
    CHECK(!file.IsOpen());
    CHECK(file.CopyFrom(source, HandleType::File));
    CHECK(ReadBytes(target) == "from file");

    for (const HandleType type : {HandleType::File, HandleType::OtherFile}) {
        CHECK(stream.CopyFrom(source, type));
        CHECK(ReadBytes(target + L":s") == "from file");
        CHECK(stream.CopyFrom(source + L"\\s", HandleType::Stream));
        CHECK(ReadBytes(target + L":s") == "stream");
    }
    CHECK(stream.CopyFrom(target + L"\\s", HandleType::Stream));
    CHECK(ReadBytes(target + L":s") == "stream");
}

TEST_CASE("a failed copy keeps the destination's bytes, or leaves a new one empty")
{
    const TempFolder folder;
    folder.AddFile(L"f");
    folder.AddFile(L"f:good", "new content");
    folder.AddFile(L"f:empty");
    // Its size reads as 5.
    FileHandle huge{folder.AddFile(L"f:huge", "first")};
    REQUIRE((huge.Open(OpenMode::ReadWrite, false) && huge.SetSize((1ULL << 32) + 5)));
    // The first write of a copy stops half way.
    const Redirect diskFull = REDIRECT(
        ThisProgram(), WriteFile, [](auto real, HANDLE file, const void* data, DWORD count, auto... rest) {
            return real(file, data, count == 11 ? 6 : count, rest...);
        });

    FileHandle file{folder / L"target"};
    StreamHandle stream{PathVector{folder / LR"(f\target)"}};
    const struct {
        SyncHandle& handle;
        std::wstring path;
    } targets[] = {{file, folder / L"target"}, {stream, stream.GetFullPath()}};
    for (const auto& [handle, path] : targets) {
        for (const std::wstring name : {L"missing", L"empty", L"good", L"huge"}) {
            CAPTURE(path + L" from " + name);
            handle.Delete(false);
            CHECK(!handle.CopyFrom(folder / L"f\\" + name, HandleType::Stream));
            CHECK((Exists(path) && ReadBytes(path).empty()));

            WriteBytes(path, "old");
            CHECK(!handle.CopyFrom(folder / L"f\\" + name, HandleType::Stream));
            CHECK(ReadBytes(path) == "old");
        }
    }
}

} // namespace
} // namespace tessel::test
