#include "sandbox/app_pipe.h"
#include "sandbox/pixels.h"
#include "support/extension.h"
#include "support/resource_use.h"
#include "support/testing.h"
#include <algorithm>
#include <atomic>
#include <list>

namespace tessel::test {
namespace {

constexpr int ThreadCount = 8;
constexpr int WarmUpCycles = 10;

// For each thread. Set TESSEL_SOAK_CYCLES for a long run.
int SoakCycles()
{
    const char* wanted = std::getenv("TESSEL_SOAK_CYCLES");
    return wanted ? std::atoi(wanted) : 25;
}

// Runs `cycle` on eight threads, each in its own apartment, while the log switch flips, and expects the
// process to hold as much afterwards as it did after a warm-up. `settle` ends what cycles leave running.
void Soak(Extension& dll, const std::function<bool()>& cycle, const std::function<void()>& settle)
{
    const std::wstring log = dll.AllowLog();
    const int cycles[] = {WarmUpCycles, SoakCycles(), SoakCycles(), SoakCycles(), SoakCycles(), 0};
    const Event gates[std::size(cycles)];
    std::atomic<int> waiting = 0;
    std::atomic<int> failures = 0;
    std::atomic<bool> finished = false;

    std::list<Thread> threads;
    while (threads.size() < ThreadCount) {
        threads.emplace_back([&] {
            failures += RunInApartment([&] {
                for (std::size_t phase = 0; phase < std::size(cycles); ++phase) {
                    ++waiting;
                    gates[phase].Wait();
                    for (int i = 0; i < cycles[phase] && !finished; ++i)
                        failures += cycle() ? 0 : 1;
                }
            });
        });
    }

    const auto runPhase = [&](const Event& gate) {
        waiting = 0;
        gate.Set();
        for (DWORD on = 1; waiting < ThreadCount && failures == 0; on ^= 1) {
            dll.settings.Set(L"ShellExtLog", on);
            Sleep(10);
            dll.JoinWorkers();
        }
        // One more cycle has the log closed, whichever way the switch last stood.
        dll.settings.Set(L"ShellExtLog", 0UL);
        CHECK(cycle());
        settle();
        return ResourceUse::Now();
    };

    // All eight make the DLL's very first call together.
    CHECK(WaitUntil([&] { return waiting == ThreadCount; }));
    ResourceUse before = runPhase(gates[0]);
    ResourceUse after = runPhase(gates[1]);
    // The warm-up can miss an allocation that is made only once. A leak shows in every round.
    for (std::size_t round = 2; after != before && cycles[round] != 0; ++round)
        before = std::exchange(after, runPhase(gates[round]));
    finished = true;
    for (const Event& gate : gates)
        gate.Set();
    threads.clear();

    Print(L"%d threads, %d cycles each: handles %d -> %d, GDI objects %d -> %d, heap blocks %d -> %d, heap "
          L"bytes %Lu -> %Lu\n",
          ThreadCount, cycles[1], before.kernelHandles, after.kernelHandles, before.gdiObjects,
          after.gdiObjects, before.heapBlocks, after.heapBlocks, std::uint64_t{before.heapBytes},
          std::uint64_t{after.heapBytes});
    CHECK(failures == 0);
    CHECK(after.kernelHandles == before.kernelHandles);
    CHECK(after.gdiObjects == before.gdiObjects);
    CHECK(after.heapBlocks == before.heapBlocks);
    CHECK(after.heapBytes == before.heapBytes);
    CHECK(ReadLogLines(log).back().ends_with(L"==== end ===="));
}

TEST_CASE("the probes see a leak")
{
    SolidIcon(16, 0);
    const ResourceUse before = ResourceUse::Now();
    const Event event;
    const UniqueDc context{CreateCompatibleDC(nullptr)};
    const MallocPtr<char> block = Allocate<char>(1000);
    const ResourceUse after = ResourceUse::Now();
    CHECK(after.kernelHandles == before.kernelHandles + 1);
    CHECK(after.gdiObjects == before.gdiObjects + 1);
    CHECK(after.heapBytes >= before.heapBytes + 1000);

    const UniqueIcon icon = SolidIcon(16, 0);
    CHECK(ResourceUse::Now().gdiObjects > after.gdiObjects);
}

TEST_CASE("the overlay DLL stands a soak")
{
    Extension dll{OverlayDllName};
    dll.settings.Set(L"EnableOverlay", 1);
    const struct {
        ClassIndex index;
        std::wstring member;
    } overlays[] = {
        {ReadWriteClass, MakeSyncFolder(dll.folder / L"rw")},
        {ReadOnlyClass, MakeSyncFolder(dll.folder / L"ro", {.type = 1})},
        {DoneClass, dll.folder.AddFile(LR"(rw\file)")},
    };

    const auto cycle = [&] {
        return std::ranges::all_of(overlays, [&](const auto& row) {
            const auto overlay = dll.Overlay(row.index);
            wchar_t file[MAX_PATH];
            int index = 0;
            DWORD flags = 0;
            return overlay->IsMemberOf(row.member.c_str(), 0) == S_OK &&
                   overlay->GetOverlayInfo(file, MAX_PATH, &index, &flags) == S_OK;
        });
    };
    Soak(dll, cycle, [] {});
}

TEST_CASE("the menu DLL stands a soak")
{
    Extension dll{MenuDllName};
    ListeningApp app;
    const std::wstring root = MakeSyncFolder(dll.folder / L"sync");
    const Texts paths{MakePlaceholder(root + L"\\a.txt.ctvx", 55),
                      MakePlaceholder(root + L"\\b.ctvx", -1, true), root};

    const auto useMenu = [&] {
        ListSelection selection{paths};
        const HostMenu menu = dll.Menu(&selection);
        return menu.Query() == 6 && menu.Entries().size() == 5 && menu.Entries()[4].bitmap &&
               menu.Invoke(2) == S_OK;
    };
    const auto useIcons = [&] {
        const auto handler = dll.IconHandler();
        return ExtractIcons(*handler.Get(), paths[0]).result == S_OK &&
               ExtractIcons(*handler.Get(), paths[1], 16, 16).result == S_OK;
    };
    Soak(
        dll, [&] { return useMenu() && useIcons(); },
        [&] {
            dll.JoinWorkers();
            // The stand-in may still be reading, and what it has read is on this process's heap.
            do
                Sleep(200);
            while (!app.TakeMessages(0).empty());
        });
}

} // namespace
} // namespace tessel::test
