#include "contextmenu/install_scope.h"

#include "fs/util/file_info.h"
#include "shellbase/module.h"
#include "util/paths.h"
#include "util/registry.h"

namespace tessel {
namespace {

constexpr wchar_t UninstallKey[] =
    LR"(Software\Microsoft\Windows\CurrentVersion\Uninstall\)" TESSEL_PRODUCT_NAME;

std::atomic<InstallScope> SettledScope = InstallScope::Undetermined;

UniqueHandle OpenToIdentify(const std::wstring& path)
{
    return UniqueHandle{
        CreateFileW(ExtendLongPath(path).c_str(), 0, ShareEverything, nullptr, OPEN_EXISTING, 0, nullptr)};
}

// Not a comparison of paths, which short names, links and case would defeat.
bool IsThisDllIn(const std::wstring& folder)
{
    const UniqueHandle ours = OpenToIdentify(ModulePath);
    const UniqueHandle theirs = OpenToIdentify(folder + L'\\' + FileNamePart(ModulePath.c_str()));
    return ours && theirs && IsSameFile(ours.get(), theirs.get());
}

InstallScope DetectInstallScope()
{
    const std::wstring user = ReadInstallLocation(HKEY_CURRENT_USER);
    const std::wstring machine = ReadInstallLocation(HKEY_LOCAL_MACHINE);
    // With both installed, each has its own copy of this DLL.
    if (!user.empty() && (machine.empty() || IsThisDllIn(user)))
        return InstallScope::PerUser;
    if (!machine.empty() && (user.empty() || IsThisDllIn(machine)))
        return InstallScope::PerMachine;
    return InstallScope::Undetermined;
}

} // namespace

InstallScope CurrentInstallScope() noexcept
{
    return SettledScope;
}

void SettleInstallScope()
{
    InstallScope known = SettledScope;
    if (known == InstallScope::Undetermined)
        SettledScope.compare_exchange_strong(known, DetectInstallScope());
}

std::wstring ReadInstallLocation(HKEY root)
{
    UniqueKey key = OpenRegistryKey(root, UninstallKey, KEY_WOW64_64KEY);
    if (!key)
        key = OpenRegistryKey(root, UninstallKey, KEY_WOW64_32KEY);

    wchar_t text[MAX_PATH];
    DWORD size = sizeof text;
    DWORD type = REG_NONE;
    if (!key ||
        RegQueryValueExW(key.get(), L"InstallLocation", nullptr, &type, reinterpret_cast<BYTE*>(text),
                         &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    // The registry does not promise a terminator.
    return {text, wcsnlen(text, size / sizeof(wchar_t))};
}

} // namespace tessel
