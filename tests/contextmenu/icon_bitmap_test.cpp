#include "contextmenu/icon_bitmap.h"

#include "contextmenu/icon_cache.h"
#include "contextmenu/placeholder_icon.h"
#include "sandbox/pixels.h"
#include "support/testing.h"
#include <algorithm>

namespace tessel::test {
namespace {

DWORD PixelAt(Gdiplus::Bitmap& bitmap, int x, int y)
{
    Gdiplus::Color colour;
    bitmap.GetPixel(x, y, &colour);
    return colour.GetValue();
}

TEST_CASE_FIXTURE(GdiplusUser, "a picture stays upright and keeps its alpha, to an icon and back")
{
    const BitmapPtr picture = NewBitmap(17, 17);
    picture->SetPixel(0, 0, 0xFFFF0000);
    picture->SetPixel(16, 1, 0x80102030);

    const UniqueIcon icon = IconFromBitmap(picture.get());
    CHECK(Pixels::Of(icon.get()).At(0, 0) == 0xFFFF0000);
    CHECK(std::ranges::count(Pixels::Of(icon.get(), &ICONINFO::hbmMask).values, 0) == 17 * 17);

    const BitmapPtr back = BitmapFromIcon(icon.get());
    CHECK(PixelAt(*back, 16, 1) == 0x80102030);
    CHECK(PixelAt(*back, 0, 16) == 0);

    Gdiplus::Bitmap withoutAlpha{2, 2, PixelFormat24bppRGB};
    CHECK(Pixels::Of(IconFromBitmap(&withoutAlpha).get()).At(1, 1) == 0xFFFFFFFF);
    CHECK(!IconFromBitmap(nullptr));
    CHECK(!BitmapFromIcon(nullptr));
}

TEST_CASE_FIXTURE(GdiplusUser,
                  "a colour bitmap without alpha is converted, and takes its holes from the mask")
{
    for (const WORD depth : std::vector<WORD>{16, 24, 32}) {
        CAPTURE(depth);
        const Redirect oldIcon = REDIRECT(ThisProgram(), GetIconInfo, [&](auto, HICON, ICONINFO* parts) {
            const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), 16, 16, 1, depth, BI_RGB, 0, 0, 0, 0, 0}, {}};
            void* bits = nullptr;
            parts->hbmColor = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
            const UniqueDc context{CreateCompatibleDC(nullptr)};
            SelectObject(context.get(), parts->hbmColor);
            SetPixel(context.get(), 15, 15, RGB(255, 0, 0));
            const BYTE holeAtTopLeft[32] = {0x80};
            parts->hbmMask = CreateBitmap(16, 16, 1, 1, holeAtTopLeft);
            return TRUE;
        });
        const BitmapPtr bitmap = BitmapFromIcon(SolidIcon(1, 0).get());
        REQUIRE(bitmap);
        CHECK(PixelAt(*bitmap, 0, 0) == 0);
        CHECK(PixelAt(*bitmap, 1, 0) == 0xFF000000);
        CHECK(PixelAt(*bitmap, 15, 15) == 0xFFFF0000);
    }
}

TEST_CASE_FIXTURE(GdiplusUser, "the circle's geometry is single precision in both builds")
{
    using namespace Gdiplus::DllExports;
    std::vector<int> discs;
    const Redirect watch =
        REDIRECT(ThisProgram(), GdipFillEllipseI, [&](auto, auto, auto, int x, int, int width, int) {
            discs.insert(discs.end(), {x, width});
            return Gdiplus::Ok;
        });
    // With more precision, 20 times 0.7 falls just short of 14.
    for (const int size : {16, 20, 256})
        DrawStatusCircle(NewBitmap(size, size).get(), 50);
    DrawStatusCircle(NewBitmap(16, 16).get(), -1);
    CHECK(discs == std::vector{2, 11, 2, 14, 35, 179});
}

TEST_CASE("cache keys")
{
    CHECK(MakeExtensionKey(LR"(C:\x\a.tar.PDF)", true) == L".PDFL"s);
    CHECK(MakeExtensionKey(LR"(C:\a.b\readme)", true) == LR"(.b\readmeL)"s);
    CHECK(MakeExtensionKey(L"", false) == L".S"s);
    CHECK(MakeStatusKey(55, false) == L"55S"s);
}

} // namespace
} // namespace tessel::test
