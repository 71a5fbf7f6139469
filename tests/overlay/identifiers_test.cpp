#include "support/extension.h"
#include "support/testing.h"
#include "support/wine_gaps.h"

namespace tessel::test {
namespace {

struct Overlays : Extension {
    explicit Overlays(const std::wstring& copyName = L"") : Extension(OverlayDllName, copyName)
    {
        settings.Set(L"EnableOverlay", 1);
    }

    // The names of the identifiers that claim the item.
    std::string MarksOn(const wchar_t* item) const
    {
        std::string marks;
        for (const auto& [name, overlay] : identifiers) {
            const HRESULT answer = overlay->IsMemberOf(item, 0);
            CHECK((answer == S_OK || answer == S_FALSE));
            marks += answer == S_OK ? name : "";
        }
        return marks;
    }

    std::string MarksOn(const std::wstring& item) const { return MarksOn(item.c_str()); }

    const std::pair<const char*, ComPtr<IShellIconOverlayIdentifier>> identifiers[3] = {
        {"done", Overlay(DoneClass)}, {"ro", Overlay(ReadOnlyClass)}, {"rw", Overlay(ReadWriteClass)}};
    const std::wstring root = MakeSyncFolder(folder / L"sync");
    const std::wstring file = folder.AddFile(LR"(sync\sub\report.txt)");
};

TEST_CASE_FIXTURE(Overlays, "the record decides, and a change shows in the next answer")
{
    std::wstring otherCase = GetCurrentUserName();
    otherCase[0] ^= 0x20;
    const struct {
        FolderRecord record;
        std::string onRoot, onFile;
    } cases[] = {
        {{.type = 2}, "rw", "done"},    {{.type = 1}, "ro", "done"},      {{.type = 0}, "", "done"},
        {{.type = 3}, "", "done"},      {{.selective = false}, "rw", ""}, {{.owner = L""}, "", ""},
        {{.owner = otherCase}, "", ""},
    };
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        MakeSyncFolder(root, row.record);
        CHECK(MarksOn(root) == row.onRoot);
        CHECK(MarksOn(file) == row.onFile);
    }
}

TEST_CASE_FIXTURE(Overlays, "only a real file inside the folder is done")
{
    for (const wchar_t* name : {L"a.CTVX", L"a.ctvx2", L"a.ctvx.txt", LR"(dir.ctvx\plain)", L"ctvx"}) {
        CAPTURE(std::wstring{name});
        CHECK(MarksOn(folder.AddFile(L"sync\\"s + name)) == "done");
    }
    for (const std::wstring& item :
         {folder.AddFile(LR"(sync\a.ctvx)"), root + L"\\sub", root + LR"(\.tessel\ID)", root + L"\\missing",
          folder.AddFile(L"outside"), L""s}) {
        CAPTURE(item);
        CHECK(MarksOn(item) == "");
    }
    CHECK(MarksOn(nullptr) == "");
}

TEST_CASE_FIXTURE(Overlays, "a file that goes away during the question is not done")
{
    const Redirect vanish = REDIRECT(Module(), GetUserNameW, [&](auto real, auto... args) {
        DeleteFileW(file.c_str());
        return real(args...);
    });
    CHECK(MarksOn(file) == "");
}

TEST_CASE_FIXTURE(Overlays, "long paths get their overlays")
{
    const auto windows = EnforceMaxPath(Module());
    const std::wstring deep = folder / std::wstring(240, L'r');
    MakeSyncFolder(LR"(\\?\)" + deep);
    WriteBytes(LR"(\\?\)" + deep + L"\\file", "");
    CHECK(MarksOn(deep) == "rw");
    CHECK(MarksOn(deep + L"\\file") == "done");
}

TEST_CASE_FIXTURE(Overlays, "the switch is on for any short value that is not zero")
{
    const struct {
        DWORD type;
        std::string bytes;
        bool on;
    } cases[] = {{REG_DWORD, "\0\0\0\0"s, false},
                 {REG_BINARY, "\1", true},
                 {REG_SZ, "0\0\0\0"s, true},
                 {REG_BINARY, "12345", false}};
    for (const auto& [type, bytes, on] : cases) {
        settings.Set(L"EnableOverlay", type, bytes);
        CHECK(MarksOn(root) + MarksOn(file) == (on ? "rwdone" : ""));
    }
    settings.Remove(L"EnableOverlay");
    CHECK(MarksOn(root) + MarksOn(file) == "");
}

TEST_CASE_FIXTURE(Overlays, "no record, however malformed, deep or large, does more than give no overlay")
{
    for (const std::string& record :
         {"d5:owner4294967295:x"s, "d4:typei2"s, std::string(1 << 20, 'l'),
          "d1:a" + std::string(200'000, 'l') + std::string(200'001, 'e'), std::string(20 << 20, 'd')}) {
        MakeSyncFolderWithRecord(root, record);
        CHECK(MarksOn(root) + MarksOn(file) == "");
    }
}

TEST_CASE_FIXTURE(Overlays, "every question is logged, and the folder identifiers' decisions")
{
    AllowLog();
    Overlay(DoneClass);
    TakeLog();
    MarksOn(root);
    CHECK(TakeLog() == Texts{L"ShellDoneOverlayIcon " + root, L"ShellFolderOverlayIcon " + root, L"FALSE",
                             L"ShellFolderOverlayIcon " + root, L"OK"});
}

TEST_CASE("the icon is the DLL's own, by its whole path, unless a file lies beside it")
{
    const std::wstring deep = std::wstring(150, L'a') + L'\\' + std::wstring(150, L'b');
    const Overlays dll{deep + L"\\overlay.dll"};
    const std::wstring replacement = dll.folder.AddFile(deep + L"\\ro.ico");
    const struct {
        std::wstring file;
        int index;
        DWORD flags;
    } expected[] = {{dll.path, 0, 3}, {replacement, -7, 1}, {dll.path, 2, 3}};

    for (int i = 0; i < 3; ++i) {
        IShellIconOverlayIdentifier& overlay = *dll.identifiers[i].second.Get();
        const auto length = static_cast<int>(expected[i].file.size());
        wchar_t file[1000] = L"untouched";
        int index = -7;
        DWORD flags = 0;
        CHECK(overlay.GetOverlayInfo(file, 0, &index, &flags) == E_INVALIDARG);
        CHECK(overlay.GetOverlayInfo(file, length, &index, &flags) == E_INVALIDARG);
        CHECK(overlay.GetOverlayInfo(nullptr, 1000, &index, &flags) == E_POINTER);
        CHECK(overlay.GetOverlayInfo(file, 1000, nullptr, &flags) == E_POINTER);
        CHECK(overlay.GetOverlayInfo(file, 1000, &index, nullptr) == E_POINTER);
        CHECK((file == L"untouched"s && index == -7 && flags == 0));

        CHECK(overlay.GetOverlayInfo(file, length + 1, &index, &flags) == S_OK);
        CHECK(file == expected[i].file);
        CHECK(index == expected[i].index);
        CHECK(flags == expected[i].flags);

        CHECK(overlay.GetPriority(nullptr) == E_POINTER);
        CHECK((overlay.GetPriority(&index) == S_OK && index == 0));
    }
}

TEST_CASE_FIXTURE(Overlays, "the DLL carries three icons in all their sizes")
{
    const std::vector folderSizes{16, 24, 32, 40, 46, 64, 96, 256};
    CHECK(ExtractIconExW(path.c_str(), -1, nullptr, nullptr, 0) == 3);
    CHECK(IconSizes(Module(), 103) == std::vector{16, 32, 48, 256});
    CHECK(IconSizes(Module(), 105) == folderSizes);
    CHECK(IconSizes(Module(), 106) == folderSizes);
}

} // namespace
} // namespace tessel::test
