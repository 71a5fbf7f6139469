#include "shellbase/registration.h"

#include "core/unique_handle.h"
#include "shellbase/guard.h"
#include "shellbase/module.h"
#include "util/string/strfmt.h"
#include "util/utilexternal.h"

#include <algorithm>
#include <shlobj.h>

namespace tessel {
namespace {

// An update is laid down as "X_new.dll" while Explorer still holds "X.dll", and takes that name later.
std::wstring RegisteredDllPath()
{
    constexpr std::wstring_view StagedEnding = L"_new.dll";
    std::wstring path = GetModulePath(ModuleInstance);
    if (path.size() > StagedEnding.size() && path.ends_with(StagedEnding))
        path.replace(path.size() - StagedEnding.size(), StagedEnding.size(), L".dll");
    return path;
}

std::wstring UnderClasses(const wchar_t* key)
{
    return ClassesKeyPrefix + std::wstring{key};
}

bool WriteEntry(const RegistrationEntry& entry)
{
    const std::wstring path = entry.formatArgument.empty()
                                  ? entry.keyFormat
                                  : FormatToWideString(entry.keyFormat.c_str(), entry.formatArgument.c_str());
    UniqueKey key;
    if (RegCreateKeyExW(entry.root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                        key.put(), nullptr) != ERROR_SUCCESS)
        return false;

    const auto* data = reinterpret_cast<const BYTE*>(entry.data.c_str());
    const auto size = static_cast<DWORD>((entry.data.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), entry.valueName.c_str(), 0, entry.type, data, size) == ERROR_SUCCESS;
}

} // namespace

bool RegisterServer()
{
    const RegistrationTable table = GetRegistrationEntries();
    UnregisterServer();
    if (!std::ranges::all_of(table, WriteEntry))
        return false;
    NotifyAssociationsChanged();
    return true;
}

std::wstring GetVersionText()
{
    return FormatToWideString(L"%d.%d.%d", VersionMajor, VersionMinor, VersionBuild);
}

void AddClassEntries(RegistrationTable& table, HKEY root, ClassIdIndex classId, const std::wstring& name)
{
    const wchar_t* id = ClassIdStrings[classId].data();
    table.push_back({root, UnderClasses(ClassKeyFormat), L"", REG_SZ, id, name});
    table.push_back({root, UnderClasses(ServerKeyFormat), L"", REG_SZ, id, RegisteredDllPath()});
    table.push_back({root, UnderClasses(ServerKeyFormat), L"ThreadingModel", REG_SZ, id, L"Apartment"});
}

void AddHandlerEntry(RegistrationTable& table, HKEY root, const std::wstring& key, ClassIdIndex classId)
{
    table.push_back({root, key, L"", REG_SZ, L"", ClassIdStrings[classId].data()});
}

void DeleteClassKeys(HKEY root, ClassIdIndex classId, std::initializer_list<const wchar_t*> keyFormats)
{
    for (const wchar_t* format : keyFormats)
        RegDeleteKeyW(
            root, FormatToWideString(UnderClasses(format).c_str(), ClassIdStrings[classId].data()).c_str());
}

void NotifyAssociationsChanged() noexcept
{
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

} // namespace tessel

// The command line "S" asks for a machine-wide install, as the application's service needs it.
STDAPI DllInstall(BOOL install, const wchar_t* commandLine)
{
    using namespace tessel;
    return GuardCom([&] {
        if (commandLine && std::wstring_view{commandLine} == L"S")
            RegistryRoot = HKEY_LOCAL_MACHINE;
        return (install ? RegisterServer() : UnregisterServer()) ? S_OK : E_FAIL;
    });
}
