// host <folder with the DLLs> <picture.png>
//
// Installs the extensions, looks at some sample folders as Explorer would, picks a command, and uninstalls.

#include "sandbox/app_data.h"
#include "sandbox/app_pipe.h"
#include "sandbox/files.h"
#include "sandbox/preview.h"
#include "util/string/convert.h"

namespace tessel::sandbox {
namespace {

std::wstring FullPath(const wchar_t* path)
{
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(path, MAX_PATH, full, nullptr);
    // GetFullPathNameW returns 0 on failure and, when the buffer is too small, the size it would
    // need, so both tests must pass before the buffer is used.
    Require(length != 0 && length < MAX_PATH, std::wstring{L"resolve "} + path);
    return full;
}

// Keeps a DLL registered for as long as the object lives. With /n /i, regsvr32 calls DllInstall
// and not DllRegisterServer. The destructor drops the exit code; wmain looks in the registry for
// leftovers instead.
class Registration {
public:
    explicit Registration(std::wstring path) : dll(std::move(path))
    {
        Print(L"regsvr32 /n /i %s\n", dll.c_str());
        Require(Regsvr32(L"/n /i", dll) == 0, L"register " + dll);
    }

    ~Registration()
    {
        Print(L"regsvr32 /u /n /i %s\n", dll.c_str());
        Regsvr32(L"/u /n /i", dll);
    }

private:
    std::wstring dll;
};

// A null overlayEnding means that no overlay may claim the path.
struct Sample {
    std::wstring path;
    const wchar_t* caption;
    const wchar_t* overlayEnding; // what the right overlay's name ends in
};

// Creates the items while it fills the list, which braces evaluate from left to right, so both
// folders have their records before files go into them. private.txt lies outside both and so
// expects no overlay.
std::vector<Sample> LayOutSamples(const TempFolder& home)
{
    return {
        {MakeSyncFolder(home / L"Projects"), L"read-write folder", L"RW"},
        {MakeSyncFolder(home / L"Handbooks", {.type = 1}), L"read-only folder", L"RO"},
        {home.AddFile(LR"(Projects\notes.txt)", "notes"), L"on this device", L"Done"},
        {home.AddFile(LR"(Handbooks\rules.txt)", "rules"), L"on this device", L"Done"},
        {home.AddFile(L"private.txt", "mine"), L"not synchronised", nullptr},
        {MakePlaceholder(home / LR"(Projects\Photos.ctvx)", -1, true), L"folder placeholder", nullptr},
        {MakePlaceholder(home / LR"(Projects\plan.txt.ctvx)"), L"placeholder", nullptr},
        {MakePlaceholder(home / LR"(Projects\draft.txt.ctvx)", 10), L"receiving, 10 %", nullptr},
        {MakePlaceholder(home / LR"(Projects\Music.ctvx)", 55, true), L"receiving, 55 %", nullptr},
        {MakePlaceholder(home / LR"(Projects\data.txt.ctvx)", 90), L"receiving, 90 %", nullptr},
    };
}

PreviewItem LookAt(const Sample& sample)
{
    PreviewItem item{sample.path, sample.caption, AskOverlays(sample.path), AskIconHandler(sample.path)};
    const std::wstring& overlay = item.overlay.name;
    Require(sample.overlayEnding ? overlay.ends_with(sample.overlayEnding) : overlay.empty(),
            L"get the right overlay for " + item.path);
    // Placeholders must get an icon from a handler, and other items must have no handler: S_OK for
    // plan.txt.ctvx, S_FALSE for notes.txt.
    Require(item.icons.result == (item.path.ends_with(L".ctvx") ? S_OK : S_FALSE),
            L"get the right icon for " + item.path);

    std::wstring menu;
    for (const MenuEntry& entry : OpenContextMenu({item.path}).Entries())
        menu += (menu.empty() ? L"" : L" | ") + entry.text + (entry.enabled ? L"" : L" (greyed)");
    Print(L"\n%s (%s)\n    overlay:%s\n    menu:    %s\n", item.path.c_str(), sample.caption,
          overlay.empty() ? L" none" : overlay.c_str(), menu.c_str());
    return item;
}

// The application is not running, so the DLL has to start it first.
void SendCommand(const HostMenu& menu, const MenuEntry& entry, const std::wstring& report)
{
    const Event quit{StandInQuitEvent};
    Print(L"\nChoosing \"%s\" for three items. The application received:\n", entry.text.c_str());
    // Menu ids start at FirstId, while Invoke takes the command's offset from it.
    RequireOk(menu.Invoke(entry.id - HostMenu::FirstId), L"invoke the command");
    // Polls until the report holds a bencoded "last" of 1, so that it is not printed while
    // messages are still being added before that one.
    const bool arrived = WaitUntil([&] { return ReadBytes(report).find("4:lasti1e") != std::string::npos; });
    quit.Set();
    Require(arrived, L"reach the application");
    Print(L"%s\n", WideFromUtf8(ReadBytes(report)).c_str());
    // The program's folder is deleted when Demonstrate ends, and Windows does not delete the file
    // of a running program, so this gives it time to exit.
    WaitUntil([] { return !NamedMutexExists(UserEndpoint.marker); });
}

void Demonstrate(const std::wstring& dllFolder, const std::wstring& picture)
{
    // What the application's installer would have left.
    const TempFolder program;
    program.AddFile(StandInProgram, ReadBytes(BesideProgram(StandInProgram)));
    const Installation installed{HKEY_CURRENT_USER, program.Path()};
    const TempKey placeholderType{HKEY_CURRENT_USER, LR"(Software\Classes\.ctvx)"};
    // The empty name stands for the key's default value, which AskIconHandler reads as the type of
    // the extension.
    placeholderType.Set(L"", L"Corvane Tessel");
    const Settings settings;
    settings.Set(L"EnableOverlay", 1);
    // Locals are destroyed in reverse order: the samples go first, then both DLLs are
    // unregistered, and after that the settings, the keys and the program folder disappear.
    const Registration menuDll{dllFolder + L'\\' + MenuDllName};
    const Registration overlayDll{dllFolder + L'\\' + OverlayDllName};

    const TempFolder home{LR"(C:\TesselSamples)"};
    std::vector<PreviewItem> items;
    for (const Sample& sample : LayOutSamples(home))
        items.push_back(LookAt(sample));

    // A local file, an idle and a busy placeholder bring out every command.
    const HostMenu menu =
        OpenContextMenu({home / LR"(Projects\notes.txt)", home / LR"(Projects\plan.txt.ctvx)",
                         home / LR"(Projects\draft.txt.ctvx)"});
    const std::vector<MenuEntry> entries = menu.Entries();
    // Also guards the index used in the next statement.
    Require(entries.size() == 5, L"get all five commands");
    SendCommand(menu, entries[1], program / StandInReport);
    WritePreview(picture, items, entries);
}

} // namespace
} // namespace tessel::sandbox

int wmain(int argc, wchar_t** argv)
{
    using namespace tessel::sandbox;
    return RunInApartment([&] {
        Require(argc == 3, L"understand the arguments: host <folder with the DLLs> <picture.png>");
        Demonstrate(FullPath(argv[1]), FullPath(argv[2]));
        // Demonstrate has returned, so its Registration objects have already run their uninstall
        // commands. Any subkey left under either key fails the run, whoever put it there.
        Require(
            ListSubkeys(HKEY_LOCAL_MACHINE, OverlaysKey).empty() &&
                ListSubkeys(HKEY_CURRENT_USER, LR"(Software\Classes\*\shellex\ContextMenuHandlers)").empty(),
            L"unregister the DLLs");
    });
}
