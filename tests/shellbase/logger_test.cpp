#include "fs/util/file_handle.h"
#include "support/extension.h"
#include "support/testing.h"
#include "support/wine_gaps.h"
#include "util/string/strfmt.h"

namespace tessel::test {
namespace {

constexpr std::uint64_t RotationSize = 104'857'600;

struct LoggingDll : Extension {
    LoggingDll() : Extension(OverlayDllName) {}

    // Making and releasing an object is what has the switch read again.
    void Refresh() const { Overlay(DoneClass); }

    void Resize(std::uint64_t size) const
    {
        FileHandle file{log};
        REQUIRE((file.Open(OpenMode::ReadWrite, false) && file.SetSize(size)));
    }

    const std::wstring log = AllowLog();
};

TEST_CASE_FIXTURE(LoggingDll, "a line holds the local time, the process and the message")
{
    const SYSTEMTIME universal{2019, 1, 5, 11, 14, 5, 9, 0};
    SYSTEMTIME local;
    SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);
    const std::wstring time = FormatToWideString(L"%02d:%02d:09.000 (shell_tests.exe:%d) ", local.wHour,
                                                 local.wMinute, GetCurrentProcessId());
    const std::wstring date = FormatToWideString(L"2019-01-%02d ", local.wDay);
    const Redirect clock = REDIRECT(Module(), GetSystemTime, [&](auto, SYSTEMTIME* now) {
        *now = universal;
        now->wMilliseconds = 789;
    });

    const auto done = Overlay(DoneClass);
    const Redirect noDate = FAIL_CALLS(Module(), GetDateFormatA, 0, ERROR_INVALID_PARAMETER);
    done->IsMemberOf(L"100%s \u00E9", 0);
    CHECK(ReadLogLines(log) == Texts{date + time + L"=== start ===",
                                     date + time + L"IconOverlayBase::QueryInterface",
                                     time + L"ShellDoneOverlayIcon 100%s \u00E9"});
}

TEST_CASE_FIXTURE(LoggingDll, "only a DWORD of 0 switches the log off, when the next object comes or goes")
{
    auto done = Overlay(DoneClass);
    const struct {
        DWORD type;
        std::string bytes;
    } onValues[] = {{REG_DWORD, "\7\0\0\0"s},
                    {REG_SZ, "0\0\0\0"s},
                    {REG_BINARY, "\0\0\0\0"s},
                    {REG_DWORD, std::string(8, '\0')}};
    for (const auto& [type, bytes] : onValues) {
        TakeLog();
        settings.Set(L"ShellExtLog", 0UL);
        done->IsMemberOf(L"before", 0);
        Refresh();
        done->IsMemberOf(L"after", 0);
        CHECK(TakeLog() == Texts{L"ShellDoneOverlayIcon before", L"==== end ===="});

        settings.Set(L"ShellExtLog", type, bytes);
        Refresh();
        CHECK(TakeLog() == Texts{L"=== start ===", L"IconOverlayBase::QueryInterface"});
    }
    done.Reset();
    CHECK(Unload());
    CHECK(TakeLog() == Texts{L"==== end ===="});
}

TEST_CASE_FIXTURE(LoggingDll, "after \"S\" the switch is the machine's, in the 64-bit view")
{
    const Settings machine{HKEY_LOCAL_MACHINE};
    machine.Set(L"ShellExtLog", 0UL);
    for (const wchar_t* commandLine : {L"s", L"S ", L"SS", L""})
        Install(false, commandLine);
    Refresh();
    CHECK(TakeLog().size() == 2);

    Install(false, L"S");
    Refresh();
    CHECK(TakeLog() == Texts{L"==== end ===="});
}

TEST_CASE("the log's folder is never created, but is used once it is there")
{
    Extension dll{OverlayDllName};
    dll.Overlay(DoneClass);
    CHECK(ListFolder(dll.folder.Path()) == Texts{OverlayDllName});
    dll.AllowLog();
    dll.Overlay(DoneClass);
    CHECK(dll.TakeLog().size() == 2);
}

TEST_CASE_FIXTURE(LoggingDll, "a line goes behind what another process has appended")
{
    const auto done = Overlay(DoneClass);
    TakeLog();
    FileHandle other{log};
    REQUIRE(other.Open(OpenMode::Append, false));
    other.Write(L"(x) theirs\r\n", 24);
    done->IsMemberOf(L"ours", 0);
    CHECK(TakeLog() == Texts{L"theirs", L"ShellDoneOverlayIcon ours"});
}

TEST_CASE_FIXTURE(LoggingDll, "a log deleted while open is let go, until it is switched off and on")
{
    {
        const PendingDeletes tracking;
        Refresh();
        REQUIRE(DeleteFileW(log.c_str()));
        Refresh();
    }
    Refresh();
    CHECK(!Exists(log));

    for (const DWORD on : {0, 1}) {
        settings.Set(L"ShellExtLog", on);
        Refresh();
    }
    CHECK(TakeLog().size() == 2);
}

TEST_CASE_FIXTURE(LoggingDll, "a log above the limit is moved aside once, and deleted after that")
{
    const auto done = Overlay(DoneClass);
    const auto logOneLine = [&] { done->IsMemberOf(L"x", 0); };
    Resize(0);
    logOneLine();
    Resize(RotationSize - FileHandle{log}.GetSize());
    logOneLine();
    CHECK(FileHandle{log}.GetSize() == RotationSize);

    logOneLine();
    CHECK(TakeLog() == Texts{L"=== start ==="});
    FileHandle old{log + L".old"};
    const std::uint64_t oldSize = old.GetSize();
    std::wstring end(15, L' ');
    REQUIRE(old.Open(OpenMode::Read, false));
    old.ReadAt(end.data(), 30, oldSize - 30);
    old.Close();
    CHECK(end == L"==== end ====\r\n"s);

    Resize(RotationSize + 1000);
    logOneLine();
    CHECK(ReadLogLines(log).size() == 1);
    CHECK(old.GetSize() == oldSize);
}

TEST_CASE_FIXTURE(LoggingDll, "a log that another process has rotated is left for the current one")
{
    const auto done = Overlay(DoneClass);
    const std::wstring old = log + L".old";
    Resize(RotationSize + 2);
    Texts expected{L"=== start ===", L"ShellDoneOverlayIcon x"};
    const PendingDeletes tracking;
    SUBCASE("moved, and begun anew")
    {
        REQUIRE(MoveFileW(log.c_str(), old.c_str()));
        WriteBytes(log, {reinterpret_cast<const char*>(L"(x) theirs\r\n"), 24});
        expected.insert(expected.begin(), L"theirs");
    }
    SUBCASE("moved")
    {
        REQUIRE(MoveFileW(log.c_str(), old.c_str()));
    }
    SUBCASE("deleted")
    {
        // The link keeps a new file from getting the index by which Wine's deleted one is recognised.
        REQUIRE(CreateHardLinkW(old.c_str(), log.c_str(), nullptr));
        REQUIRE(DeleteFileW(log.c_str()));
    }
    done->IsMemberOf(L"x", 0);
    REQUIRE(FileHandle{log}.GetSize() < RotationSize);
    CHECK(TakeLog() == expected);
    CHECK(Exists(old));
}

TEST_CASE_FIXTURE(LoggingDll,
                  "leaving a rotated log moves and deletes nothing, however large the current one is")
{
    const auto done = Overlay(DoneClass);
    Resize(RotationSize + 2);
    REQUIRE(MoveFileW(log.c_str(), (log + L".old").c_str()));
    Resize(RotationSize + 2);
    done->IsMemberOf(L"x", 0);
    CHECK(FileHandle{log}.GetSize() > RotationSize + 2);
}

// The two children of the next test. Each leaves the DLL loaded and ends its process.
[[noreturn]] void ExitWithOpenLog(bool whileLockIsHeld)
{
    const HMODULE dll = LoadLibraryW(BesideProgram(OverlayDllName).c_str());
    const Redirect appData = REDIRECT(dll, SHGetSpecialFolderPathW, [](auto, HWND, wchar_t* found, auto...) {
        return GetEnvironmentVariableW(L"TESSEL_TEST_FOLDER", found, MAX_PATH) != 0;
    });
    ComPtr<IShellIconOverlayIdentifier> done;
    CreateFromDll(dll, ParseClassId(ClassIdText(DoneClass)), IID_IShellIconOverlayIdentifier, &done);

    const Event reached;
    const Redirect stuck = REDIRECT(dll, FlushFileBuffers, [&](auto, HANDLE) {
        if (!reached.Wait(0)) {
            reached.Set();
            Sleep(whileLockIsHeld ? INFINITE : 0);
        }
        return TRUE;
    });
    const Thread logging{[&] { done->IsMemberOf(L"last", 0); }};
    reached.Wait();
    logging.Join(whileLockIsHeld ? 0 : INFINITE);
    ExitProcess(42);
}

TEST_CASE("child-exits-calmly" * doctest::skip())
{
    ExitWithOpenLog(false);
}
TEST_CASE("child-exits-while-logging" * doctest::skip())
{
    ExitWithOpenLog(true);
}

TEST_CASE_FIXTURE(LoggingDll, "process exit writes the end line, unless a dead thread holds the lock")
{
    SetEnvironmentVariableW(L"TESSEL_TEST_FOLDER", folder.Path().c_str());
    const struct {
        std::wstring child, lastLine;
    } cases[] = {{L"child-exits-calmly", L"==== end ===="},
                 {L"child-exits-while-logging", L"ShellDoneOverlayIcon last"}};
    for (const auto& [child, lastLine] : cases) {
        REQUIRE(RunProgram(L'"' + GetModulePath(nullptr) + L"\" --quiet --no-skip --test-case=" + child) ==
                42);
        CHECK(TakeLog().back() == lastLine);
    }
}

} // namespace
} // namespace tessel::test
