#include "sandbox/app_pipe.h"
#include "sandbox/pixels.h"
#include "support/extension.h"
#include "support/testing.h"
#include "support/wine_gaps.h"

#include <gdiplus.h>

namespace tessel::test {
namespace {

// The items' offsets, with a greyed one in brackets: "12(5)".
std::string Offsets(const HostMenu& menu)
{
    std::string offsets;
    for (const MenuEntry& entry : menu.Entries()) {
        const std::string offset = std::to_string(entry.id - HostMenu::FirstId);
        offsets += entry.enabled ? offset : '(' + offset + ')';
    }
    return offsets;
}

struct Menus : Extension {
    Menus() : Extension(MenuDllName) {}

    std::string MenuFor(const Texts& paths) const
    {
        ListSelection selection{paths};
        const HostMenu menu = Menu(&selection);
        CHECK(menu.Query() == 6);
        return Offsets(menu);
    }

    ListeningApp app;
    const std::wstring root = MakeSyncFolder(folder / L"sync");
    const std::wstring file = folder.AddFile(LR"(sync\file.txt)");
    const std::wstring subfolder = folder.AddFolder(LR"(sync\sub)");
    const std::wstring idle = MakePlaceholder(root + L"\\idle.CTVX");
    const std::wstring busy = MakePlaceholder(root + L"\\busy.ctvx", 0);
    const std::wstring outside = folder.AddFile(L"sync2.txt");
};

TEST_CASE_FIXTURE(Menus, "the items go where the host says, with their texts, bitmaps and log lines")
{
    AllowLog();
    const HostMenu menu = Menu(ShellSelection({file, idle, busy}).Get());
    for (const wchar_t* text : {L"Open", L"Properties"})
        AppendMenuW(menu.menu.get(), MF_STRING, 1, text);
    CHECK(menu.Query(1, 0x7FFF, CMF_DEFAULTONLY) == 6);

    Texts texts;
    std::vector<HBITMAP> bitmaps;
    for (const MenuEntry& entry : menu.Entries()) {
        texts.push_back(entry.text);
        bitmaps.push_back(entry.bitmap);
    }
    REQUIRE(texts == Texts{L"Open", L"Share with Corvane Tessel", L"Sync to this device", L"Cancel receiving",
                           L"Remove from this device", L"Remove from all devices", L"Properties"});
    CHECK((!bitmaps[0] && bitmaps[1] == bitmaps[2] && bitmaps[1] == bitmaps[3] && !bitmaps[6]));
    const struct {
        int position;
        DWORD colour;
    } discs[] = {{1, 0xFF1683D8}, {4, 0xFFD97B06}, {5, 0xFFDC3535}};
    for (auto [position, colour] : discs) {
        const Pixels pixels{bitmaps[position]};
        CHECK(pixels.size == GetSystemMetrics(SM_CXMENUCHECK));
        CHECK(pixels.At(0, 0) == 0);
        CHECK(pixels.At(pixels.size / 2, 1) == colour);
    }

    MENUINFO info{sizeof info, MIM_STYLE, 0, 0, nullptr, 0, 0};
    GetMenuInfo(menu.menu.get(), &info);
    CHECK(info.dwStyle == MNS_CHECKORBMP);
    CHECK(TakeLog() == Texts{L"=== start ===", L"Called context menu", L"Added menu item - share with tessel",
                             L"Added menu item - download", L"Added menu item - cancel downloading",
                             L"Added menu item - remove from this", L"Added menu item - remove from all",
                             L"End of menu handler"});
}

TEST_CASE_FIXTURE(Menus, "the selection decides which commands are offered")
{
    const struct {
        Texts paths;
        std::string menu;
    } cases[] = {
        {{file}, "145"},
        {{subfolder}, "1245"},
        {{root}, "1245"},
        {{idle}, "125"},
        {{busy}, "13(5)"},
        {{idle, root + L"\\missing"}, "125"},
        {{idle, outside}, "1245"},
        {{outside, idle}, "1"},
        {{root + L"\\missing", idle}, "1"},
        {{root + LR"(\.tessel\ID)"}, "1"},
        {{}, "1"},
    };
    for (const auto& [paths, menu] : cases) {
        CAPTURE(paths);
        CHECK(MenuFor(paths) == menu);
    }
}

TEST_CASE_FIXTURE(Menus, "the first item's record decides, but any folder can grey out removal everywhere")
{
    std::wstring otherCase = GetCurrentUserName();
    otherCase[0] ^= 0x20;
    const struct {
        FolderRecord record;
        std::string asFirst, asSecond;
    } cases[] = {
        {{}, "145", "145"},
        {{.owner = L""}, "145", "145"},
        {{.type = 1}, "14(5)", "14(5)"},
        {{.forbidsRemoveFromAll = true}, "14", "14(5)"},
        {{.selective = false}, "1", "14(5)"},
        {{.owner = otherCase}, "1", "14(5)"},
    };
    // Its name starts with that of the first root.
    const std::wstring other = folder.AddFile(LR"(sync-other\file)");
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        MakeSyncFolder(folder / L"sync-other", row.record);
        CHECK(MenuFor({other}) == row.asFirst);
        CHECK(MenuFor({file, other, outside}) == row.asSecond);
        CHECK(MenuFor({file, other + L"-being-replaced"}) == row.asSecond);
    }
}

TEST_CASE_FIXTURE(Menus, "a nested root speaks for itself only as the first item")
{
    MakeSyncFolder(subfolder, {.type = 1});
    CHECK(MenuFor({subfolder}) == "124(5)");
    CHECK(MenuFor({folder.AddFile(LR"(sync\sub\file)"), subfolder}) == "1245");
}

TEST_CASE_FIXTURE(Menus, "a long path is examined whole")
{
    const auto windows = EnforceMaxPath(Module());
    const std::wstring deep =
        root + L'\\' + std::wstring(200, L'a') + L'\\' + std::wstring(100, L'b') + L".ctvx";
    MakePlaceholder(LR"(\\?\)" + deep, 50);
    CHECK(MenuFor({deep}) == "13(5)");
}

TEST_CASE_FIXTURE(Menus, "only a DWORD of 0 hides the share item")
{
    AllowLog();
    settings.Set(L"ShellMenuFileSharingEnable", 0UL);
    CHECK(MenuFor({outside}) == "");
    CHECK(TakeLog() == Texts{L"=== start ===", L"Called context menu", L"File sharing is disabled",
                             L"Selective Sync: inSyncFolder(0) isSelectiveFolder(0) isOwner(1)",
                             L"End of menu handler"});
    CHECK(MenuFor({file}) == "45");
    settings.Set(L"ShellMenuFileSharingEnable", L"0");
    CHECK(MenuFor({outside}) == "1");
}

TEST_CASE_FIXTURE(Menus, "no id lies beyond the host's last one")
{
    const struct {
        UINT lastId;
        HRESULT reserved;
        std::string menu;
    } cases[] = {{UINT_MAX, 6, "1245"}, {105, 6, "1245"}, {104, 5, "124"}, {100, 1, ""}, {99, 0, ""}};
    ListSelection selection{{subfolder}};
    for (const auto& [lastId, reserved, offsets] : cases) {
        const HostMenu menu = Menu(&selection);
        CHECK(menu.Query(0, lastId) == reserved);
        CHECK(Offsets(menu) == offsets);
    }
}

TEST_CASE_FIXTURE(Menus, "an item that cannot be inserted does not put its bitmap on a neighbour")
{
    ListSelection selection{{outside}};
    const HostMenu menu = Menu(&selection);
    AppendMenuW(menu.menu.get(), MF_STRING, 1, L"Properties");
    const Redirect full = FAIL_CALLS(Module(), InsertMenuW, FALSE, ERROR_NOT_ENOUGH_MEMORY);
    CHECK(menu.Query() == 6);
    CHECK(!menu.Entries().at(0).bitmap);
}

TEST_CASE_FIXTURE(Menus, "without a selection there is no menu, and no stale one to send")
{
    AllowLog();
    CHECK(Menu(nullptr).Query() == E_NOTIMPL);
    ListSelection selection{{file}};
    {
        const HostMenu menu = Menu(&selection);
        CHECK(menu.Query(0, 0x7FFF, CMF_VERBSONLY) == E_NOTIMPL);
        CHECK(TakeLog().back() == L"Skip shortcut target"s);
        CHECK(menu.Entries().empty());

        CHECK(menu.Query() == 6);
        selection.block.clear();
        CHECK(menu.Query() == E_NOTIMPL);
        CHECK(TakeLog().back() == L"Context menu: GetData failed (80040064); mh : 0"s);
        for (const UINT offset : {5, 1}) {
            CHECK(menu.Invoke(offset) == S_OK);
            JoinWorkers();
        }
    }
    CHECK(app.TakeMessages(1) == std::vector{"d6:actioni7e5:filesle4:lasti1ee"s});
}

TEST_CASE_FIXTURE(Menus, "the handler holds one data object and one medium at a time")
{
    ListSelection first{{file}};
    ListSelection second{{idle}};
    {
        const HostMenu menu = Menu(&first);
        menu.Query();
        menu.Query();
        CHECK(first.references == 2);

        const HostMenu again{menu.handler, &second};
        again.Query();
        CHECK(Offsets(again) == "125");
        CHECK(first.references == 0);
    }
    CHECK(second.references == 0);
}

TEST_CASE_FIXTURE(Menus, "the help text is the menu text, and nothing else is offered")
{
    const HostMenu menu = Menu(nullptr);
    wchar_t wide[] = L"########";
    char narrow[40];
    CHECK(menu.handler->GetCommandString(1, GCS_HELPTEXTW, nullptr, reinterpret_cast<char*>(wide), 5) ==
          S_OK);
    CHECK(std::wstring(wide, 6) == L"Shar\0#"s);
    CHECK(menu.handler->GetCommandString(3, GCS_HELPTEXTA, nullptr, narrow, 40) == S_OK);
    CHECK(narrow == "Cancel receiving"s);

    CHECK(menu.handler->GetCommandString(6, GCS_HELPTEXTA, nullptr, narrow, 40) == E_INVALIDARG);
    CHECK(menu.handler->GetCommandString(1, GCS_VERBW, nullptr, narrow, 20) == E_INVALIDARG);
    CHECK(menu.handler->GetCommandString(1, GCS_HELPTEXTW, nullptr, nullptr, 40) == E_POINTER);

    CMINVOKECOMMANDINFO byName{};
    byName.lpVerb = "open";
    CHECK(menu.handler->InvokeCommand(&byName) == E_INVALIDARG);
    CHECK(menu.handler->InvokeCommand(nullptr) == E_POINTER);
    CHECK(menu.Invoke(0) == E_INVALIDARG);
    CHECK(menu.Invoke(6) == E_INVALIDARG);
    CHECK(JoinWorkers() == 0);
}

TEST_CASE_FIXTURE(Menus, "an icon file beside the DLL replaces the built-in icon")
{
    for (const int id : {107, 108, 109})
        CHECK(IconSizes(Module(), id) == std::vector{16, 20, 24, 32});
    CHECK(IconSizes(Module(), 110) == std::vector{16, 20, 24, 32, 40, 48, 64, 256});

    ListSelection selection{{file}};
    const auto removeLooksLikeDestroy = [&] {
        const HostMenu menu = Menu(&selection);
        menu.Query();
        return Pixels{menu.Entries().at(1).bitmap} == Pixels{menu.Entries().at(2).bitmap};
    };
    folder.AddFile(L"menu_remove.ico", "not an icon");
    CHECK(!removeLooksLikeDestroy());
    folder.AddFile(L"menu_remove.ico", ReadBytes(BesideProgram(LR"(..\src\contextmenu\menu_destroy.ico)")));
    CHECK(removeLooksLikeDestroy());
}

TEST_CASE_FIXTURE(Menus, "GDI+ runs while any object needs it, and is shut down only if it started")
{
    std::string calls;
    bool starts = true;
    const Redirect start =
        MakeRedirect(Module(), "GdiplusStartup", &Gdiplus::GdiplusStartup, [&](auto real, auto... args) {
            calls += '+';
            return starts ? real(args...) : Gdiplus::GenericError;
        });
    const Redirect stop =
        MakeRedirect(Module(), "GdiplusShutdown", &Gdiplus::GdiplusShutdown, [&](auto real, ULONG_PTR token) {
            calls += '-';
            real(token);
        });

    auto icon = IconHandler();
    Menu(nullptr);
    CHECK(calls == "+");
    icon.Reset();
    starts = false;
    CHECK(MenuFor({file}) == "145");
    CHECK(calls == "+-+");
}

} // namespace
} // namespace tessel::test
