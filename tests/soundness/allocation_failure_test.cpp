#include "sandbox/app_pipe.h"
#include "support/extension.h"
#include "support/internal_check.h"
#include "support/testing.h"
#include <atomic>
#include <gdiplus.h>
#include <set>

namespace tessel::test {
namespace {

// Makes one allocation of a DLL fail, and keeps count of the blocks that the DLL holds.
class FailingHeap {
public:
    FailingHeap(const Extension& dll, int failingCall) : callsLeft(failingCall)
    {
        const auto allocating = [this](auto real, auto... size) {
            void* block = Fails() ? nullptr : real(size...);
            held += block ? 1 : 0;
            return block;
        };
        const HMODULE module = dll.Module();
        redirects.push_back(REDIRECT(module, malloc, allocating));
        redirects.push_back(REDIRECT(module, calloc, allocating));
        redirects.push_back(REDIRECT(module, realloc, [this](auto real, void* old, std::size_t size) {
            void* block = Fails() ? nullptr : real(old, size);
            held += block && !old ? 1 : 0;
            return block;
        }));
        redirects.push_back(REDIRECT(module, free, [this](auto real, void* block) {
            held -= block ? 1 : 0;
            real(block);
        }));
        if (dll.path.ends_with(MenuDllName)) {
            using Gdiplus::DllExports::GdipAlloc;
            redirects.push_back(REDIRECT(module, GdipAlloc, [this](auto real, std::size_t size) {
                return Fails() ? nullptr : real(size);
            }));
        }
    }

    bool HasFailed() const { return callsLeft < 0; }

    std::atomic<int> held = 0;

private:
    bool Fails() { return callsLeft-- == 0; }

    std::atomic<int> callsLeft;
    std::vector<Redirect> redirects;
};

using Scenario = std::function<HRESULT(Extension&)>;

template <typename Interface>
HRESULT TryCreate(const Extension& dll, ClassIndex index, REFIID iid, ComPtr<Interface>& object)
{
    return CreateFromDll(dll.Module(), ParseClassId(ClassIdText(index)), iid, &object);
}

// Fails each allocation in turn in a DLL that has been used before. Nothing may leak, and the results are
// returned.
std::set<HRESULT> FailEachAllocation(Extension& dll, const Scenario& scenario)
{
    dll.AllowLog();
    REQUIRE(scenario(dll) == S_OK);
    {
        // The C++ runtime keeps a few blocks from a thread's first exception.
        const FailingHeap heap{dll, 0};
        scenario(dll);
    }

    std::set<HRESULT> results;
    for (int call = 0;; ++call) {
        CAPTURE(call);
        const FailingHeap heap{dll, call};
        const HRESULT result = scenario(dll);
        CHECK(heap.held == 0);
        results.insert(result);
        if (!heap.HasFailed()) {
            CHECK(result == S_OK);
            return results;
        }
    }
}

// The same from the very first call, in a new copy of the DLL each time. A later call must make up for the
// failure. Returns the messages of the internal checks that ended the host instead.
std::vector<std::string> FailEachFirstAllocation(const wchar_t* dllName, const Scenario& scenario)
{
    std::vector<std::string> fatal;
    for (int call = 0;; ++call) {
        CAPTURE(call);
        Extension dll{dllName};
        dll.settings.Set(L"EnableOverlay", 1);
        dll.AllowLog();
        const FailingHeap heap{dll, call};
        HRESULT result = E_UNEXPECTED;
        if (const auto message = CatchInternalCheck(dll.Module(), [&] { result = scenario(dll); })) {
            fatal.push_back(*message);
            continue;
        }
        if (!heap.HasFailed())
            return fatal;
        CHECK((SUCCEEDED(result) || result == E_OUTOFMEMORY));
        CHECK(scenario(dll) == S_OK);
    }
}

struct Samples {
    HRESULT AskOverlay(const Extension& dll, ClassIndex index, const std::wstring& item) const
    {
        ComPtr<IShellIconOverlayIdentifier> overlay;
        HRESULT result = TryCreate(dll, index, IID_IShellIconOverlayIdentifier, overlay);
        wchar_t icon[MAX_PATH];
        int iconIndex = 0;
        DWORD flags = 0;
        if (result == S_OK)
            result = overlay->GetOverlayInfo(icon, MAX_PATH, &iconIndex, &flags);
        return result == S_OK ? overlay->IsMemberOf(item.c_str(), 0) : result;
    }

    HRESULT UseMenu(Extension& dll, std::optional<UINT> command) const
    {
        ComPtr<IContextMenu> handler;
        if (const HRESULT result = TryCreate(dll, MenuClass, IID_IContextMenu, handler); FAILED(result))
            return result;
        ListSelection selection{{file, placeholder}};
        const HostMenu menu{std::move(handler), &selection};
        HRESULT result = menu.Query();
        // All of the items or none.
        CHECK(menu.Entries().size() == (SUCCEEDED(result) ? 4 : 0));
        if (SUCCEEDED(result))
            result = command ? menu.Invoke(*command) : S_OK;
        dll.JoinWorkers();
        return result;
    }

    const TempFolder root;
    const std::wstring file = root.AddFile(L"file.txt");
    const std::wstring placeholder = MakePlaceholder(MakeSyncFolder(root.Path()) + L"\\a.txt.ctvx", 55);
    const ListeningApp app;
};

TEST_CASE_FIXTURE(Samples, "an overlay call survives the failure of any allocation")
{
    CHECK(FailEachFirstAllocation(OverlayDllName, [&](Extension& dll) {
              return AskOverlay(dll, DoneClass, file);
          }).empty());

    Extension dll{OverlayDllName};
    dll.settings.Set(L"EnableOverlay", 1);
    const std::set expected{S_OK, S_FALSE, E_OUTOFMEMORY};
    CHECK(FailEachAllocation(dll, [&](Extension&) { return AskOverlay(dll, DoneClass, file); }) == expected);
    CHECK(FailEachAllocation(dll, [&](Extension&) { return AskOverlay(dll, ReadWriteClass, root.Path()); }) ==
          expected);
}

#ifndef _WIN64
TEST_CASE("exceptions are caught in a host that has GCC's shared runtime loaded")
{
    const UniqueModule runtime{LoadLibraryW(BesideProgram(L"libgcc_s_dw2-1.dll").c_str())};
    REQUIRE(runtime);
    for (const wchar_t* name : {MenuDllName, OverlayDllName}) {
        const Extension dll{name};
        const FailingHeap heap{dll, 0};
        HRESULT result = S_OK;
        CHECK(!CatchInternalCheck(dll.Module(), [&] { result = dll.Install(false); }));
        CHECK(result == E_OUTOFMEMORY);
    }
}
#endif

TEST_CASE_FIXTURE(Samples, "an icon survives the failure of any allocation")
{
    Extension dll{MenuDllName};
    const auto results = FailEachAllocation(dll, [&](Extension&) {
        ComPtr<IExtractIconW> handler;
        if (const HRESULT result = TryCreate(dll, IconClass, IID_IExtractIconW, handler); FAILED(result))
            return result;
        const ExtractedIcons icons = ExtractIcons(*handler.Get(), placeholder);
        CHECK((icons.result == S_OK ? icons.large && icons.small : !icons.large && !icons.small));
        return icons.result;
    });
    CHECK(results == std::set{S_OK, E_FAIL, E_OUTOFMEMORY});
}

TEST_CASE_FIXTURE(Samples, "a menu and its commands survive the failure of any allocation")
{
    Extension dll{MenuDllName};
    for (const UINT command : {1, 4})
        CHECK(FailEachAllocation(dll, [&](Extension&) { return UseMenu(dll, command); }) ==
              std::set{S_OK, E_OUTOFMEMORY});
}

TEST_CASE_FIXTURE(Samples,
                  "the first menu of a process survives too, but for the copies of its two language files")
{
    const std::vector<std::string> fatal = FailEachFirstAllocation(MenuDllName, [&](Extension& dll) {
        const Redirect german = REDIRECT(dll.Module(), GetLocaleInfoEx, [](auto real, auto, auto... rest) {
            return real(L"de-DE", rest...);
        });
        return UseMenu(dll, std::nullopt);
    });
    CHECK(fatal.size() == 2);
    for (const std::string& message : fatal)
        CHECK(message.starts_with("\nassert failed lang/language_pack.cpp:"));
}

} // namespace
} // namespace tessel::test
