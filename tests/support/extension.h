#pragma once

#include "core/critical_section.h"
#include "sandbox/app_data.h"
#include "sandbox/shell.h"
#include "support/testing.h"

namespace tessel::test {

// A private copy of a built DLL, freshly loaded, so that it starts as it would in a new process. Its
// application-data folder is the copy's folder, and the switches start out unset. It is kept from pinning
// itself, so that it goes away with the test.
class Extension {
public:
    explicit Extension(const std::wstring& dllName, const std::wstring& copyName = L"");
    ~Extension();

    HMODULE Module() const { return module.get(); }
    // False if the DLL stays loaded.
    bool Unload();
    // Call it before the first object is made.
    void AllowPinning() { mayPin = true; }

    HRESULT Install(bool install, const wchar_t* commandLine = nullptr) const;

    template <typename Interface>
    ComPtr<Interface> Create(ClassIndex index, REFIID iid) const
    {
        ComPtr<Interface> object;
        RequireOk(CreateFromDll(Module(), ParseClassId(ClassIdText(index)), iid, &object),
                  L"create an object");
        return object;
    }

    auto Overlay(ClassIndex index) const
    {
        return Create<IShellIconOverlayIdentifier>(index, IID_IShellIconOverlayIdentifier);
    }
    auto IconHandler() const { return Create<IExtractIconW>(IconClass, IID_IExtractIconW); }
    HostMenu Menu(IDataObject* selection) const
    {
        return {Create<IContextMenu>(MenuClass, IID_IContextMenu), selection};
    }

    // Waits for the threads that the DLL has started so far, and returns how many there were.
    std::size_t JoinWorkers();

    // There is no log until its folder exists. Returns the file's path.
    std::wstring AllowLog() const;
    // The messages logged since the last call, without their stamps.
    Texts TakeLog();

    const TempFolder folder;
    const Settings settings;
    const std::wstring path;

private:
    const std::wstring logPath;
    std::size_t linesTaken = 0;
    bool mayPin = false;
    UniqueModule module;
    std::vector<Redirect> redirects;
    CriticalSection workersLock;
    std::vector<UniqueHandle> workers;
};

// The lines of a log file, stamps included.
Texts ReadLogLines(const std::wstring& path);

// The pixel sizes of the 32-bit images in an icon group.
std::vector<int> IconSizes(HMODULE module, int id);

} // namespace tessel::test
