#include "sandbox/pixels.h"
#include "support/extension.h"
#include "support/testing.h"
#include <cmath>
#include <set>
#include <shellapi.h>
#include <shlwapi.h>
#include <span>

namespace tessel::test {
namespace {

constexpr DWORD Grey = 0xFFB3B3B3;
constexpr DWORD Blue = 0xFF00C3FF;

// Where the ring of a large icon is, at a percentage of the way round from twelve o'clock.
DWORD OnRing(const Pixels& large, int percent)
{
    const double angle = percent * 0.0628318;
    return large.At(static_cast<int>(124.5 + 71.5 * std::sin(angle)),
                    static_cast<int>(124.5 - 71.5 * std::cos(angle)));
}

struct Icons : Extension {
    Icons() : Extension(MenuDllName) {}

    ExtractedIcons IconsOf(const std::wstring& name, int progress, bool isFolder = false) const
    {
        return ExtractIcons(*handler.Get(), MakePlaceholder(root + L'\\' + name, progress, isFolder));
    }

    Pixels LargeOf(const std::wstring& name, int progress, bool isFolder = false) const
    {
        const ExtractedIcons icons = IconsOf(name, progress, isFolder);
        REQUIRE(icons.result == S_OK);
        return Pixels::Of(icons.large.get());
    }

    const std::wstring root = MakeSyncFolder(folder / L"sync");
    const ComPtr<IExtractIconW> handler = IconHandler();
};

TEST_CASE_FIXTURE(Icons, "an idle placeholder is its type's system icon, three quarters faded to white")
{
    SHFILEINFOW info{};
    SHGetFileInfoW(L"a.txt", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                   SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
    Pixels expected = Pixels::Of(UniqueIcon{info.hIcon}.get());
    for (DWORD& pixel : expected.values) {
        for (BYTE& channel : std::span{reinterpret_cast<BYTE*>(&pixel), 3})
            channel = static_cast<BYTE>(channel * 0.25 + 191.25);
    }

    const ExtractedIcons icons = IconsOf(L"a.txt.CTVX", -1);
    REQUIRE(icons.result == S_OK);
    CHECK(Pixels::Of(icons.small.get()) == expected);
    CHECK(Pixels::Of(icons.large.get()).size == 256);
    CHECK(OnRing(Pixels::Of(icons.large.get()), 50) != Grey);
}

TEST_CASE_FIXTURE(Icons, "the arc runs clockwise as far as the download has come")
{
    for (const int progress : {0, 5, 55, 100}) {
        const Pixels large = LargeOf(L"a.txt.ctvx", progress);
        for (const int percent : {2, 25, 52, 57, 97}) {
            CAPTURE(progress);
            CAPTURE(percent);
            CHECK(OnRing(large, percent) == (percent < progress ? Blue : Grey));
        }
    }

    // The disc is white and lets the icon through: at alpha 150 it leaves 105/255 of the way to white.
    const DWORD bare = LargeOf(L"a.txt.ctvx", -1).At(124, 124);
    const DWORD underDisc = LargeOf(L"a.txt.ctvx", 0).At(124, 124);
    for (const int shift : {0, 8, 16, 24}) {
        const auto toWhite = [&](DWORD pixel) { return 255 - static_cast<BYTE>(pixel >> shift); };
        CHECK(std::abs(toWhite(underDisc) - toWhite(bare) * 105 / 255) <= 1);
    }

    // Outside selective sync an idle placeholder has the empty ring.
    MakeSyncFolder(root, {.selective = false});
    CHECK(LargeOf(L"a.txt.ctvx", -1) == LargeOf(L"a.txt.ctvx", 0));
}

TEST_CASE_FIXTURE(Icons, "the shell is asked and a circle drawn once per key, until any handler goes away")
{
    Texts asked;
    const Redirect watch = REDIRECT(
        Module(), SHGetFileInfoW, [&](auto real, const wchar_t* name, DWORD attributes, auto... rest) {
            asked.push_back(name + root.size() +
                            (attributes == FILE_ATTRIBUTE_DIRECTORY ? L" as folder"s : L""s));
            return real(name, attributes, rest...);
        });
    AllowLog();
    IconHandler();
    TakeLog();

    const Pixels first = LargeOf(L"a.txt.ctvx", 55);
    CHECK(LargeOf(L"b.txt.ctvx", 59) == first);
    CHECK(LargeOf(L"c.txt.ctvx", 55, true) != first);
    CHECK(asked ==
          Texts{L"\\a.txt", L"\\a.txt", L"\\c.txt.xqv2fldr as folder", L"\\c.txt.xqv2fldr as folder"});
    CHECK(TakeLog() == Texts(2, L"Drawing circle with 55 status"));

    IconHandler();
    CHECK(LargeOf(L"a.txt.ctvx", 55) == first);
    CHECK(asked.size() == 6);
    CHECK(TakeLog().size() == 2);
}

TEST_CASE_FIXTURE(Icons, "the shell is never asked about the placeholders' own type")
{
    const Pixels unknown = LargeOf(L"a.nosuchtype.ctvx", -1);
    const Redirect watch =
        REDIRECT(Module(), SHGetFileInfoW, [](auto real, const wchar_t* name, auto... rest) {
            CHECK(lstrcmpiW(PathFindExtensionW(name), L".ctvx") != 0);
            return real(name, rest...);
        });
    for (const wchar_t* name : {L"a.ctvx.ctvx", L"b.txt.CtVx.ctvx", L"c.ctvx.CTVX.ctvx"})
        CHECK(LargeOf(name, -1) == unknown);
    CHECK(LargeOf(L"d.ctvx.ctvx", -1, true) == LargeOf(L"e.ctvx", -1, true));
}

TEST_CASE_FIXTURE(Icons, "the system's image list is given back")
{
    const auto references = [] {
        ComPtr<IUnknown> list;
        SHGetImageList(SHIL_JUMBO, IID_IUnknown, &list);
        return list.Reset();
    };
    const unsigned long before = references();
    LargeOf(L"a.txt.ctvx", -1);
    CHECK(references() == before);
}

TEST_CASE_FIXTURE(Icons, "equal sizes give the small picture twice, and a null pointer nothing")
{
    const std::wstring placeholder = MakePlaceholder(root + L"\\a.ctvx", 50);
    const ExtractedIcons icons = ExtractIcons(*handler.Get(), placeholder, 32, 32);
    REQUIRE(icons.result == S_OK);
    CHECK(icons.large.get() != icons.small.get());
    CHECK(Pixels::Of(icons.large.get()) == Pixels::Of(icons.small.get()));
    CHECK(Pixels::Of(icons.large.get()).size == GetSystemMetrics(SM_CXSMICON));

    const Redirect noLargeIcons = FAIL_CALLS(Module(), SHGetImageList, E_FAIL, 0);
    UniqueIcon only;
    CHECK(handler->Extract(nullptr, 0, nullptr, only.put(), MAKELONG(48, 16)) == S_OK);
    CHECK(handler->Extract(nullptr, 0, only.put(), nullptr, MAKELONG(16, 16)) == S_OK);
    CHECK(only);
    CHECK(handler->Extract(nullptr, 0, nullptr, nullptr, MAKELONG(48, 16)) == S_OK);
}

TEST_CASE_FIXTURE(Icons,
                  "an icon that cannot be built fails the call, leaves no handle and is not remembered")
{
    Redirect broken;
    SUBCASE("large")
    {
        broken = FAIL_CALLS(Module(), SHGetImageList, E_FAIL, 0);
    }
    SUBCASE("both")
    {
        broken = FAIL_CALLS(Module(), SHGetFileInfoW, 0, 0);
    }
    SUBCASE("last step")
    {
        broken = FAIL_CALLS(Module(), CreateIconIndirect, nullptr, 0);
    }
    const ExtractedIcons icons = IconsOf(L"a.ctvx", 50);
    CHECK(icons.result == E_FAIL);
    CHECK((!icons.large && !icons.small));

    broken.reset();
    CHECK(IconsOf(L"a.ctvx", 50).result == S_OK);
}

TEST_CASE("a handler may still be released after the DLL has been told that the process is ending")
{
    const Extension dll{MenuDllName};
    auto handler = dll.IconHandler();
    REQUIRE(ExtractIcons(*handler.Get(), MakePlaceholder(dll.folder / L"a.ctvx", 50)).result == S_OK);

    // Nothing is really freed from here on, so no address comes twice unless it is freed twice.
    std::set<void*> freed;
    int misuses = 0;
    const Redirect heap = REDIRECT(
        dll.Module(), free, [&](auto, void* block) { misuses += block && !freed.insert(block).second; });
    const Redirect deleting =
        REDIRECT(dll.Module(), DeleteCriticalSection, [&](auto, void* lock) { freed.insert(lock); });
    const Redirect entering =
        REDIRECT(dll.Module(), EnterCriticalSection, [&](auto real, CRITICAL_SECTION* lock) {
            misuses += freed.contains(lock);
            real(lock);
        });

    auto* const base = reinterpret_cast<std::byte*>(dll.Module());
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const auto entryPoint = reinterpret_cast<BOOL(WINAPI*)(HMODULE, DWORD, void*)>(
        base + headers->OptionalHeader.AddressOfEntryPoint);
    entryPoint(dll.Module(), DLL_PROCESS_DETACH, base);
    handler.Reset();
    CHECK(misuses == 0);
}

TEST_CASE_FIXTURE(Icons, "other files are left to the shell")
{
    const auto untouched = reinterpret_cast<HICON>(7);
    HICON large = untouched;
    CHECK(handler->Extract(nullptr, 0, &large, &large, 16) == E_NOTIMPL);
    CHECK(large == untouched);
    for (const std::wstring& name :
         {LR"(C:\a.txt)"s, LR"(C:\x.ctvx\readme)"s, std::wstring(255, L'x') + L".ctvx"})
        CHECK(ExtractIcons(*handler.Get(), name).result == E_NOTIMPL);

    wchar_t location[] = L"same";
    int index = 7;
    UINT flags = 0;
    CHECK(handler->GetIconLocation(0, location, 5, &index, &flags) == S_OK);
    CHECK((flags == 0x18 && index == 7 && location == L"same"s));
    CHECK(handler->GetIconLocation(0, location, 5, &index, nullptr) == E_POINTER);
    CHECK(Create<IPersistFile>(IconClass, IID_IPersistFile)->Load(nullptr, 0) == E_POINTER);
}

TEST_CASE_FIXTURE(Icons, "before Windows 8 a large folder icon is the stock one")
{
    const Redirect windows7 =
        REDIRECT(Module(), VerifyVersionInfoW,
                 [](auto, OSVERSIONINFOEXW* wanted, auto...) { return wanted->dwMinorVersion <= 1; });
    // Wine names no stock icon. The red one of this DLL stands in.
    std::wstring library = folder / L"missing.dll";
    const Redirect stock =
        REDIRECT(Module(), SHGetStockIconInfo, [&](auto, SHSTOCKICONID id, UINT, SHSTOCKICONINFO* info) {
            lstrcpyW(info->szPath, library.c_str());
            info->iIcon = -109;
            return id == SIID_FOLDER ? S_OK : E_INVALIDARG;
        });
    CHECK(IconsOf(L"folder.ctvx", -1, true).result == E_FAIL);
    CHECK(IconsOf(L"file.ctvx", -1).result == S_OK);

    library = path;
    CHECK(LargeOf(L"folder.ctvx", -1, true).At(128, 24) == 0xFFF6CCCC);
}

} // namespace
} // namespace tessel::test
