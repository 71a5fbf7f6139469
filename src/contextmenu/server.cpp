// What makes shellbase this DLL: its classes, its registration and its log file.

#include "contextmenu/shell_context_menu.h"
#include "contextmenu/shell_file_icon.h"
#include "shellbase/class_factory.h"
#include "shellbase/logger.h"
#include "shellbase/registration.h"

namespace tessel {
namespace {

// Both identifiers of a class are served, however the DLL was registered.
constexpr ServedClass ServedClasses[] = {
    Serve<ShellContextMenu>(ClassIdContextMenu),
    Serve<ShellContextMenu>(ClassIdContextMenuService),
    Serve<ShellFileIcon>(ClassIdFileIcon),
    Serve<ShellFileIcon>(ClassIdFileIconService),
};

// The names and identifiers of an install into the hive in force.
struct RegistrationInfo {
    std::wstring MenuHandlerKey(const std::wstring& type) const
    {
        return ClassesKeyPrefix + type + LR"(\shellex\ContextMenuHandlers\)" + displayName;
    }

    HKEY root = RegistryRoot;
    bool perMachine = root == HKEY_LOCAL_MACHINE;
    std::wstring displayName =
        (perMachine ? TESSEL_PRODUCT_NAME L" Service " : TESSEL_PRODUCT_NAME L" ") + GetVersionText();
    std::wstring allFilesHandlerKey = MenuHandlerKey(L"*");
    std::wstring linkHandlerKey = MenuHandlerKey(L"lnkfile");
    std::wstring directoryHandlerKey = MenuHandlerKey(L"Directory");
    // The type's own key is the application's, which ties ".ctvx" to it.
    std::wstring iconHandlerKey =
        std::wstring{ClassesKeyPrefix} + TESSEL_PRODUCT_NAME LR"(\shellex\IconHandler)";
    ClassIdIndex menuClassId = perMachine ? ClassIdContextMenuService : ClassIdContextMenu;
    ClassIdIndex iconClassId = perMachine ? ClassIdFileIconService : ClassIdFileIcon;
};

} // namespace

const wchar_t* const LogFileName = L"\\" TESSEL_PRODUCT_NAME L"\\ShellExtCM.log";

RegistrationTable GetRegistrationEntries()
{
    LogMessage(L"RegisterServer");
    const RegistrationInfo info;
    RegistrationTable table;
    AddClassEntries(table, info.root, info.menuClassId, info.displayName);
    for (const std::wstring& key : {info.allFilesHandlerKey, info.linkHandlerKey, info.directoryHandlerKey})
        AddHandlerEntry(table, info.root, key, info.menuClassId);
    AddClassEntries(table, info.root, info.iconClassId, info.displayName);
    AddHandlerEntry(table, info.root, info.iconHandlerKey, info.iconClassId);
    return table;
}

bool UnregisterServer()
{
    const RegistrationInfo info;
    for (const std::wstring& key : {info.allFilesHandlerKey, info.linkHandlerKey, info.directoryHandlerKey})
        RegDeleteKeyW(info.root, key.c_str());
    // This DLL never writes "Settings", but the class key cannot go while one is there.
    DeleteClassKeys(info.root, info.menuClassId, {ServerKeyFormat, LR"(CLSID\%s\Settings)", ClassKeyFormat});
    RegDeleteKeyW(info.root, info.iconHandlerKey.c_str());
    DeleteClassKeys(info.root, info.iconClassId);
    NotifyAssociationsChanged();
    return true;
}

} // namespace tessel

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** factory)
{
    return tessel::GetClassObject(tessel::ServedClasses, classId, iid, factory);
}
