// Each row runs a subject and its baseline by turns, so that a change in the machine's load hits both, and
// reports the medians of the two and of their ratio.

#include "sandbox/app_data.h"
#include "sandbox/app_pipe.h"
#include "sandbox/costly_records.h"
#include "sandbox/files.h"
#include "sandbox/shell.h"
#include "util/paths.h"

#include <algorithm>
#include <cmath>

namespace tessel::sandbox {
namespace {

constexpr UINT SyncCommand = 2;

// Prepares what it needs, and returns the microseconds of the part that counts.
using Run = std::function<double()>;

// Gives the mean time of one call: at 10,000,000 ticks a second, 500 ticks are 50 microseconds,
// and over 10 repeats that makes 5. Work is passed by value, so what it holds is copied before the
// clock starts.
template <typename Work>
double Microseconds(Work work, int repeats = 1)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < repeats; ++i)
        work();
    QueryPerformanceCounter(&end);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart) / repeats;
}

// Sorts its own copy. An odd count gives the true middle, for 301 values the one at index 150; an
// even count would give the upper of the two middle ones. The vector must not be empty.
double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// The budget is the highest median ratio that still counts as "within", and without one the row
// gets no verdict. Going over it changes only the printed word; the program goes on. There must be
// at least one pair.
void Compare(const wchar_t* title, std::optional<double> budget, int pairs, const Run& subject,
             const Run& baseline)
{
    // One unrecorded run of each keeps first-time costs, such as loading a DLL, out of the
    // samples.
    subject();
    baseline();
    std::vector<double> subjects, baselines, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        // Neither always goes first.
        if (pair % 2 == 0)
            subjects.push_back(subject());
        baselines.push_back(baseline());
        if (pair % 2 != 0)
            subjects.push_back(subject());
        ratios.push_back(subjects.back() / baselines.back());
    }

    Print(L"%-50s %9ld %9ld %:7.2ldx", title, std::lround(Median(subjects)), std::lround(Median(baselines)),
          std::lround(Median(ratios) * 100));
    if (budget)
        Print(L"  %s %.2fx", Median(ratios) <= *budget ? L"within" : L"OVER", *budget);
    Print(L"\n");
}

// The iid must belong to Interface. The module is not freed here, so the DLL's code outlasts the
// objects it makes.
template <typename Interface>
ComPtr<Interface> Create(const wchar_t* dll, ClassIndex index, REFIID iid)
{
    const HMODULE module = LoadLibraryW(BesideProgram(dll).c_str());
    Require(module != nullptr, std::wstring{L"load "} + dll);
    ComPtr<Interface> object;
    RequireOk(CreateFromDll(module, ParseClassId(ClassIdText(index)), iid, &object), L"create an object");
    return object;
}

// The system calls of one "done" answer, with every name worked out beforehand.
struct BareCalls {
    BareCalls(std::wstring path, const std::wstring& root)
        : file(std::move(path)), stream(root + LR"(\.tessel\ID:com.corvane.Tessel)")
    {
        // Adds one ID path for each folder from the drive down to root. With the root
        // C:\TesselTests\a, the backslashes at 2, 14 and 16 give C:, C:\TesselTests and the root
        // itself. The next one, after sub, lies beyond root.size() and ends the loop, as npos
        // would.
        for (std::size_t end = file.find(L'\\'); end <= root.size(); end = file.find(L'\\', end + 1))
            idFiles.push_back(file.substr(0, end) + LR"(\.tessel\ID)");
    }

    void operator()() const
    {
        GetFileAttributesW(file.c_str());
        HKEY key = nullptr;
        DWORD type = 0, value = 0, size = sizeof value;
        RegOpenKeyExW(HKEY_CURRENT_USER, SettingsKey, 0, KEY_READ, &key);
        RegQueryValueExW(key, L"EnableOverlay", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(key);
        GetFileAttributesW(file.c_str());
        for (const std::wstring& idFile : idFiles)
            GetFileAttributesW(idFile.c_str());

        const HANDLE forReading = OpenStream();
        const HANDLE forSize = OpenStream();
        LARGE_INTEGER length;
        GetFileSizeEx(forSize, &length);
        CloseHandle(forSize);
        char record[256];
        ReadFile(forReading, record, length.LowPart + 1, &size, nullptr);
        CloseHandle(forReading);

        wchar_t user[256];
        size = ARRAYSIZE(user);
        GetUserNameW(user, &size);
        GetFileAttributesW(file.c_str());
    }

    HANDLE OpenStream() const
    {
        return CreateFileW(stream.c_str(), GENERIC_READ, ShareEverything, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    std::wstring file;
    std::wstring stream;
    std::vector<std::wstring> idFiles;
};

void MeasureOverlay(const wchar_t* title, std::optional<double> budget)
{
    const TempFolder root;
    const BareCalls bare{root.AddFile(LR"(sub\file.txt)"), MakeSyncFolder(root.Path())};
    const auto done =
        Create<IShellIconOverlayIdentifier>(OverlayDllName, DoneClass, IID_IShellIconOverlayIdentifier);
    const auto ask = [&] { return done->IsMemberOf(bare.file.c_str(), 0); };
    // The bare calls are those of a "done" answer, so the ratio means something only if the
    // overlay really says yes here.
    Require(ask() == S_OK, L"get the done overlay");
    Compare(
        title, budget, 301, [&] { return Microseconds(ask, 10); }, [&] { return Microseconds(bare, 10); });
}

void MeasureRecords()
{
    const TempFolder temp;
    const auto overlay =
        Create<IShellIconOverlayIdentifier>(OverlayDllName, ReadWriteClass, IID_IShellIconOverlayIdentifier);
    // The folder and its record are written when askingAbout is called, so a run times only the
    // question. The returned function owns its path but refers to overlay, which must outlive it.
    const auto askingAbout = [&](const std::wstring& folder, const std::string& record) {
        return [&overlay, root = MakeSyncFolderWithRecord(temp / folder, record)] {
            return Microseconds([&] { overlay->IsMemberOf(root.c_str(), 0); });
        };
    };
    const Run baseline = askingAbout(L"plain", SingleStringRecord());
    // Each record replaces the one before it in the folder "costly", while "plain" keeps the
    // baseline's for all rows.
    for (const auto& [name, bytes] : CostlyRecords())
        Compare((L"record: " + name + L" / one string").c_str(), 5, 51, askingAbout(L"costly", bytes),
                baseline);
}

HostMenu NewMenu(ListSelection& selection)
{
    return {Create<IContextMenu>(MenuDllName, MenuClass, IID_IContextMenu), &selection};
}

double TimeQuery(ListSelection& selection)
{
    const HostMenu menu = NewMenu(selection);
    const double time = Microseconds([&] { menu.Query(); });
    Require(menu.Entries().size() == 4, L"build the menu");
    return time;
}

// Also gives the worker time to finish or get stuck, so that it does not run beside the next measurement.
double TimeInvoke(ListSelection& selection, const std::function<void()>& settle)
{
    const HostMenu menu = NewMenu(selection);
    RequireOk(menu.Query(), L"build the menu");
    HRESULT result = E_FAIL;
    const double time = Microseconds([&] { result = menu.Invoke(SyncCommand); });
    RequireOk(result, L"invoke the command");
    settle();
    return time;
}

void MeasureMenu()
{
    const TempFolder root;
    MakeSyncFolder(root.Path());
    std::vector<std::wstring> paths;
    for (int i = 10'000; i < 20'000; ++i) {
        const std::wstring name = std::to_wstring(i) + L".txt";
        // Every fourth name, from 10000 on, becomes a placeholder. That makes 2,500 among all the
        // paths and 250 among the first 1,000, so both selections have the same mix and differ
        // only in size.
        paths.push_back(i % 4 == 0 ? MakePlaceholder(root / name + L".ctvx") : root.AddFile(name));
    }
    ListSelection many{paths};
    ListSelection few{{paths.begin(), paths.begin() + 1'000}};

    // Each run gets an application of its own, with its pipe open before the command is invoked
    // and no messages left from an earlier run. One message is expected for each selected file.
    const auto invokeHealthy = [](ListSelection& selection, std::size_t count) {
        ListeningApp app;
        return TimeInvoke(selection, [&] {
            Require(app.TakeMessages(count).size() == count, L"deliver every message");
            Sleep(50);
        });
    };
    const auto invokeHung = [&] {
        // Outlives the sleep in settle, so that during this time the worker faces an open pipe
        // that nobody reads, not a closed one.
        const HungApp app;
        return TimeInvoke(few, [] { Sleep(100); });
    };

    {
        // Confined to this block, because the pipe allows several instances under one name: if
        // this application lived on, the commands of the later rows could reach it instead of the
        // one whose messages are counted.
        const ListeningApp app;
        Compare(
            L"building the menu: 10,000 files / 1,000", 12, 11, [&] { return TimeQuery(many); },
            [&] { return TimeQuery(few); });
    }
    Compare(
        L"invoking a command: 10,000 files / 1,000", std::nullopt, 21,
        [&] { return invokeHealthy(many, 10'000); }, [&] { return invokeHealthy(few, 1'000); });
    Compare(L"InvokeCommand, 1,000 files: hung / healthy", 1.5, 21, invokeHung,
            [&] { return invokeHealthy(few, 1'000); });
}

void MeasureIcon()
{
    const TempFolder root;
    const std::wstring placeholder = MakePlaceholder(MakeSyncFolder(root.Path()) + L"\\a.txt.ctvx", 55);
    // Every handler that goes away empties the cache.
    const auto timeExtraction = [&](bool cached) {
        const auto handler = Create<IExtractIconW>(MenuDllName, IconClass, IID_IExtractIconW);
        const auto extract = [&] {
            RequireOk(ExtractIcons(*handler.Get(), placeholder).result, L"extract the icons");
        };
        // The untimed call fills the cache for the timed one. Without it, the timed call is the
        // new handler's first.
        if (cached)
            extract();
        return Microseconds(extract);
    };
    Compare(
        L"placeholder icons, large and small: cached / first", std::nullopt, 51,
        [&] { return timeExtraction(true); }, [&] { return timeExtraction(false); });
}

void MeasureAll()
{
    const Settings settings;
    // The folder exists for the whole run, so that the first and the last overlay rows differ in
    // the ShellExtLog switch alone.
    const TempFolder logFolder{LogFolderPath()};
    settings.Set(L"EnableOverlay", 1);
    settings.Set(L"ShellExtLog", 0UL);

    Print(L"%-50s %9s %9s %8s\n", L"medians, in microseconds", L"subject", L"baseline", L"ratio");
    MeasureOverlay(L"done overlay / the same system calls", 1.10);
    MeasureRecords();
    MeasureMenu();
    MeasureIcon();

    settings.Set(L"ShellExtLog", 1);
    MeasureOverlay(L"done overlay with the log on / the same calls", std::nullopt);
}

} // namespace
} // namespace tessel::sandbox

int main()
{
    return tessel::sandbox::RunInApartment(tessel::sandbox::MeasureAll);
}
