#include "contextmenu/system_icon.h"

#include <commctrl.h>
#include <commoncontrols.h>
#include <shellapi.h>
#include <wrl/client.h>

namespace tessel {
namespace {

constexpr int JumboSize = 256;

// Of major version 6: 0 is Vista, 2 is Windows 8.
bool IsWindowsVersionAtLeast(WORD minor)
{
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = sizeof version;
    version.dwMajorVersion = 6;
    version.dwMinorVersion = minor;

    DWORD fields = 0;
    DWORDLONG conditions = 0;
    for (const DWORD field : {VER_MAJORVERSION, VER_MINORVERSION, VER_SERVICEPACKMAJOR}) {
        fields |= field;
        conditions = VerSetConditionMask(conditions, field, VER_GREATER_EQUAL);
    }
    return VerifyVersionInfoW(&version, fields, conditions);
}

BitmapPtr GetStockFolderIcon()
{
    SHSTOCKICONINFO stock{};
    stock.cbSize = sizeof stock;
    if (FAILED(SHGetStockIconInfo(SIID_FOLDER, SHGSI_SYSICONINDEX, &stock)))
        return nullptr;
    const UniqueModule module{LoadLibraryW(stock.szPath)};
    if (!module)
        return nullptr;
    // A negative index is a resource id.
    const UniqueIcon icon{static_cast<HICON>(LoadImageW(module.get(), MAKEINTRESOURCEW(-stock.iIcon),
                                                        IMAGE_ICON, JumboSize, JumboSize, LR_DEFAULTCOLOR))};
    return BitmapFromIcon(icon.get());
}

UniqueIcon GetShellIcon(const std::wstring& name, bool large, DWORD attributes)
{
    SHFILEINFOW info{};
    const UINT wanted = large ? SHGFI_SYSICONINDEX : SHGFI_ICON | SHGFI_SMALLICON;
    if (!SHGetFileInfoW(name.c_str(), attributes, &info, sizeof info, wanted | SHGFI_USEFILEATTRIBUTES))
        return {};
    if (!large)
        return UniqueIcon{info.hIcon};

    Microsoft::WRL::ComPtr<IImageList> list;
    HICON icon = nullptr;
    if (FAILED(SHGetImageList(SHIL_JUMBO, __uuidof(IImageList), &list)) || !list.Get() ||
        FAILED(list->GetIcon(info.iIcon, ILD_NORMAL, &icon)))
        return {};
    return UniqueIcon{icon};
}

} // namespace

BitmapPtr GetSystemIcon(const std::wstring& name, bool large, bool folder)
{
    if (large && folder && IsWindowsVersionAtLeast(0) && !IsWindowsVersionAtLeast(2))
        return GetStockFolderIcon();
    return BitmapFromIcon(
        GetShellIcon(name, large, folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL).get());
}

} // namespace tessel
