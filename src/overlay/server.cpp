// What makes shellbase this DLL: its classes, its registration and its log file.

#include "overlay/identifiers.h"
#include "shellbase/class_factory.h"
#include "shellbase/logger.h"
#include "shellbase/registration.h"

namespace tessel {
namespace {

constexpr ServedClass ServedClasses[] = {
    Serve<ShellRWFolderOverlayIcon>(ClassIdOverlayRW),
    Serve<ShellROFolderOverlayIcon>(ClassIdOverlayRO),
    Serve<ShellDoneOverlayIcon>(ClassIdOverlayDone),
};

std::wstring OverlayProductName()
{
    return TESSEL_PRODUCT_NAME L" " + GetVersionText();
}

struct OverlayRegistration {
    // Windows has few overlay slots and gives them out in alphabetical order, hence the blank and the '!'.
    std::wstring OverlayName() const { return L" !" + OverlayProductName() + nameEnding; }

    std::wstring OverlayKey() const
    {
        return LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\ShellIconOverlayIdentifiers\)" +
               OverlayName();
    }

    ClassIdIndex classId;
    const wchar_t* nameEnding;
};

constexpr OverlayRegistration Overlays[] = {
    {ClassIdOverlayRW, L"RW"},
    {ClassIdOverlayRO, L"RO"},
    {ClassIdOverlayDone, L"Done"},
};

} // namespace

const wchar_t* const LogFileName = L"\\" TESSEL_PRODUCT_NAME L"\\ShellExtIO.log";

// Always machine-wide, whatever RegistryRoot says: Explorer looks for overlays nowhere else.
RegistrationTable GetRegistrationEntries()
{
    RegistrationTable table;
    for (const OverlayRegistration& overlay : Overlays) {
        AddClassEntries(table, HKEY_LOCAL_MACHINE, overlay.classId, overlay.OverlayName());
        AddHandlerEntry(table, HKEY_LOCAL_MACHINE, overlay.OverlayKey(), overlay.classId);
    }
    return table;
}

bool UnregisterServer()
{
    for (const OverlayRegistration& overlay : Overlays) {
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, overlay.OverlayKey().c_str());
        DeleteClassKeys(HKEY_LOCAL_MACHINE, overlay.classId);
    }
    NotifyAssociationsChanged();
    return true;
}

} // namespace tessel

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** factory)
{
    return tessel::GetClassObject(tessel::ServedClasses, classId, iid, factory);
}
