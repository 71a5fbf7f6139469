#include "contextmenu/menu_bitmaps.h"

#include "contextmenu/icon_bitmap.h"
#include "shellbase/module.h"

namespace tessel {
namespace {

constexpr const wchar_t* MenuIconFiles[MenuBitmapCount] = {L"menu_sync.ico", L"menu_remove.ico",
                                                           L"menu_destroy.ico", L"menu_stop.ico"};
constexpr WORD MenuIconResources[MenuBitmapCount] = {110, 108, 109, 107};

UniqueIcon LoadMenuIcon(std::size_t index, int width, int height)
{
    HANDLE icon = LoadImageW(nullptr, PathBesideModule(MenuIconFiles[index]).c_str(), IMAGE_ICON, width,
                             height, LR_LOADFROMFILE);
    if (!icon)
        icon = LoadImageW(GetThisModule(), MAKEINTRESOURCEW(MenuIconResources[index]), IMAGE_ICON, width,
                          height, LR_DEFAULTCOLOR);
    return UniqueIcon{static_cast<HICON>(icon)};
}

} // namespace

UniqueBitmap LoadMenuBitmap(std::size_t index)
{
    const int width = GetSystemMetrics(SM_CXMENUCHECK);
    const int height = GetSystemMetrics(SM_CYMENUCHECK);
    const BitmapPtr source = BitmapFromIcon(LoadMenuIcon(index, width, height).get());
    const BitmapPtr scaled = source ? NewBitmap(width, height) : nullptr;

    // Over transparent black the colours come out premultiplied, as menus want them.
    HBITMAP bitmap = nullptr;
    if (!scaled || !DrawOver(*scaled, *source) ||
        scaled->GetHBITMAP(Gdiplus::Color{0}, &bitmap) != Gdiplus::Ok)
        return {};
    return UniqueBitmap{bitmap};
}

} // namespace tessel
