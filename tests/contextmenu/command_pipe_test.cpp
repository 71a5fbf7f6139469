#include "sandbox/app_pipe.h"
#include "support/extension.h"
#include "support/testing.h"
#include "util/unix_time.h"
#include <atomic>

namespace tessel::test {
namespace {

using Messages = std::vector<std::string>;

enum Offset : UINT { Share = 1, Sync, Cancel, RemoveHere, RemoveEverywhere };

const std::string SyncMessage = R"(d6:actioni3e4:lasti1e4:path4:C:\ae)";

struct Commands : Extension {
    Commands() : Extension(MenuDllName) {}

    HRESULT Invoke(Offset offset = Sync)
    {
        const HostMenu menu = Menu(&selection);
        menu.Query();
        return menu.Invoke(offset);
    }

    void Send(Offset offset = Sync)
    {
        CHECK(Invoke(offset) == S_OK);
        JoinWorkers();
    }

    ListSelection selection{{LR"(C:\a)"}};
};

// The application is installed for the user, and not running.
struct Launches : Commands {
    ~Launches()
    {
        quit.Set();
        CHECK(WaitUntil([] { return !NamedMutexExists(UserEndpoint.marker); }));
    }

    const std::wstring program =
        folder.AddFile(L"app dir\\"s + StandInProgram, ReadBytes(BesideProgram(StandInProgram)));
    const Installation installed{HKEY_CURRENT_USER, folder / L"app dir"};
    const Event quit{StandInQuitEvent};
};

TEST_CASE_FIXTURE(Commands, "each command reaches the pipe as exact messages")
{
    ListeningApp app;
    selection.block = ListSelection{{LR"(C:\Data\Docs\report.txt)", L"C:\\\u00E9\U0001F600"}}.block;
    const std::string first = R"(23:C:\Data\Docs\report.txt)";
    const std::string second = "9:C:\\\xC3\xA9\xF0\x9F\x98\x80";

    Send(Share);
    CHECK(app.TakeMessages(1) == Messages{"d6:actioni7e5:filesl" + first + second + "e4:lasti1ee"});
    for (const auto& [offset, action] :
         {std::pair{Sync, "3"}, {Cancel, "4"}, {RemoveHere, "5"}, {RemoveEverywhere, "6"}}) {
        const std::string start = "d6:actioni"s + action + 'e';
        Send(offset);
        CHECK(app.TakeMessages(2) ==
              Messages{start + "4:path" + first + 'e', start + "4:lasti1e4:path" + second + 'e'});
    }
}

TEST_CASE_FIXTURE(Commands, "a file list is read whole, and only within its block")
{
    const auto wide = [](const std::wstring& list) {
        return DropBlock(true, {reinterpret_cast<const char*>(list.data()), 2 * list.size()});
    };
    std::string pointsOutside = wide(L"a\0\0"s);
    pointsOutside[1] = '\x7F';
    const struct {
        std::string block, files;
    } cases[] = {
        {DropBlock(false, "one\0two\0\0"s), "3:one3:two"},
        {wide(L"one\0\0ignored\0\0"s), "3:one"},
        {wide(L"one\0cut sho"s), "3:one"},
        {wide(std::wstring(30'000, L'x') + L'\0'), "30000:" + std::string(30'000, 'x')},
        {pointsOutside, ""},
        {"short", ""},
    };
    ListeningApp app;
    for (const auto& [block, files] : cases) {
        selection.block = block;
        Send(Share);
        CHECK(app.TakeMessages(1) == Messages{"d6:actioni7e5:filesl" + files + "e4:lasti1ee"});
    }
}

TEST_CASE("the install scope chooses the pipe")
{
    const std::wstring here = L"here", elsewhere = LR"(C:\windows)", none;
    const struct {
        std::wstring user, machine;
        bool userRuns, serviceRuns;
        std::string receiver;
    } cases[] = {
        {none, none, true, true, "user"},
        {none, none, false, true, "service"},
        {none, none, false, false, "no menu"},
        {elsewhere, none, true, true, "user"},
        {elsewhere, none, false, true, "nobody"},
        {none, elsewhere, true, true, "service"},
        {none, elsewhere, true, false, "no menu"},
        {here, elsewhere, false, true, "nobody"},
        {elsewhere, here, true, true, "service"},
        {elsewhere, elsewhere, false, true, "service"},
        {std::wstring(259, L'x'), none, false, false, "nobody"},
        {std::wstring(260, L'x'), none, false, false, "no menu"},
    };
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        Commands dll;
        const auto place = [&](const std::wstring& folder) {
            return folder == here ? dll.folder / L"." : folder;
        };
        const Installation forUser{HKEY_CURRENT_USER, place(row.user)};
        const Installation forMachine{HKEY_LOCAL_MACHINE, place(row.machine)};
        std::optional<ListeningApp> user, service;
        if (row.userRuns)
            user.emplace(UserEndpoint);
        if (row.serviceRuns)
            service.emplace(ServiceEndpoint);

        std::string receiver = dll.Menu(&dll.selection).Query() == E_NOTIMPL ? "no menu" : "nobody";
        const Redirect watch = REDIRECT(dll.Module(), SetNamedPipeHandleState, [&](auto real, auto... args) {
            receiver = "connected";
            return real(args...);
        });
        dll.Send();
        if (row.receiver == "user" || row.receiver == "service")
            CHECK((row.receiver == "user" ? user : service)->TakeMessages(1) == Messages{SyncMessage});
        else
            CHECK(receiver == row.receiver);
    }
}

TEST_CASE_FIXTURE(Commands, "the scope is sought until it is found, in either registry view, and then stays")
{
    AllowLog();
    CHECK(Menu(&selection).Query() == E_NOTIMPL);
    CHECK(TakeLog().back() == L"Context menu: menu will not be shown. No pipe and scope isn't USER"s);

    const ListeningApp app;
    CHECK(Menu(&selection).Query() == 6);
    {
        const Installation service{HKEY_LOCAL_MACHINE, LR"(C:\x)", KEY_WOW64_32KEY};
        CHECK(Menu(&selection).Query() == E_NOTIMPL);
    }
    CHECK(Menu(&selection).Query() == E_NOTIMPL);
}

TEST_CASE_FIXTURE(Launches,
                  "the application is started for a command, even if the host lets go of the DLL meanwhile")
{
    AllowPinning();
    CHECK(Invoke() == S_OK);
    CHECK(!Unload());
    JoinWorkers();
    CHECK(WaitUntil([&] { return ReadBytes(folder / L"app dir\\" + StandInReport) == SyncMessage + '\n'; }));
}

TEST_CASE_FIXTURE(Launches, "only an absolute install location starts anything")
{
    // Settles the scope. Every location below would then find a program, if it were tried.
    Menu(nullptr);
    Texts started;
    const Redirect exists =
        REDIRECT(Module(), GetFileAttributesW, [](auto...) { return FILE_ATTRIBUTE_NORMAL; });
    const Redirect launch =
        REDIRECT(Module(), CreateProcessW, [&](auto, const wchar_t* application, auto...) {
            started.emplace_back(application);
            return FALSE;
        });
    for (const wchar_t* location :
         {L"", L"app", LR"(\app)", L"C:app", LR"(..\app)", LR"(C:\app)", LR"(\\srv\share)"}) {
        installed.Set(L"InstallLocation", location);
        Send();
    }
    CHECK(started == Texts{LR"(C:\app\Corvane Tessel.exe)", LR"(\\srv\share\Corvane Tessel.exe)"});
}

TEST_CASE_FIXTURE(Launches, "the worker waits 30 seconds for a starting application, and the host not at all")
{
    const Event hostReturned;
    std::uint32_t slept = 0;
    const Redirect neverReady = REDIRECT(Module(), CreateProcessW, [&](auto, auto... args) {
        *std::get<9>(std::tuple{args...}) = {};
        return hostReturned.Wait();
    });
    const Redirect sleep =
        REDIRECT(Module(), Sleep, [&](auto, DWORD milliseconds) { slept += milliseconds; });
    const Redirect clock = REDIRECT(Module(), GetSystemTime, [&](auto, SYSTEMTIME* now) {
        const FILETIME time = FileTimeFromSeconds(1'000'000 + slept / 1000);
        FileTimeToSystemTime(&time, now);
    });

    CHECK(Invoke() == S_OK);
    hostReturned.Set();
    JoinWorkers();
    CHECK(slept == 30'000);
}

TEST_CASE_FIXTURE(Commands, "a hung application blocks only the worker")
{
    std::optional<HungApp> app{std::in_place};
    selection.block = ListSelection{Texts(2000, LR"(C:\some\file)")}.block;
    std::atomic<int> writes = 0;
    const Redirect count = REDIRECT(Module(), WriteFile, [&](auto real, auto... args) {
        ++writes;
        return real(args...);
    });

    CHECK(Invoke() == S_OK);
    CHECK(WaitUntil([&] { return writes > 0; }));
    Sleep(300);
    CHECK(writes < 2000);

    // A failed write skips none of the others.
    app.reset();
    JoinWorkers();
    CHECK(writes == 2000);
}

TEST_CASE_FIXTURE(Commands, "the pipe's owner may identify the user but not act as the user")
{
    const ListeningApp app;
    DWORD flags = 0;
    const Redirect watch = REDIRECT(Module(), CreateFileW, [&](auto real, const wchar_t* name, auto... args) {
        if (name == std::wstring_view{UserEndpoint.pipe})
            flags = std::get<4>(std::tuple{args...});
        return real(name, args...);
    });
    Send();
    CHECK(flags == (SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION));
}

TEST_CASE("nothing goes to a per-user pipe that is known to be served from another session")
{
    const struct {
        Endpoint endpoint;
        bool known;
        int writes;
    } cases[] = {{UserEndpoint, true, 0}, {UserEndpoint, false, 1}, {ServiceEndpoint, true, 1}};
    for (const auto& row : cases) {
        Commands dll;
        const ListeningApp app{row.endpoint};
        int writes = 0;
        const Redirect count = REDIRECT(dll.Module(), WriteFile, [&](auto...) { return ++writes; });
        const Redirect session =
            REDIRECT(dll.Module(), GetNamedPipeServerSessionId, [&](auto, HANDLE, ULONG* id) {
                *id = 77;
                return row.known;
            });
        dll.Send();
        CHECK(writes == row.writes);
    }
}

TEST_CASE_FIXTURE(Commands, "a worker that cannot be started is a failure")
{
    const ListeningApp app;
    const Redirect noThreads = FAIL_CALLS(Module(), CreateThread, nullptr, ERROR_NOT_ENOUGH_MEMORY);
    CHECK(Invoke() == E_FAIL);
}

} // namespace
} // namespace tessel::test
