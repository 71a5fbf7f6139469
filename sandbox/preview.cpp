#include "sandbox/preview.h"

#include "contextmenu/system_icon.h"
#include "sandbox/pixels.h"
#include "sandbox/support.h"
#include "util/paths.h"

#include <shlwapi.h>

namespace tessel::sandbox {
namespace {

using namespace Gdiplus;

constexpr int Margin = 24;
constexpr int Columns = 5;
constexpr int CellWidth = 170;
constexpr int CellHeight = 156;
constexpr int LargeSize = 96;
constexpr int SmallSize = 16;
constexpr int RowHeight = 24;
constexpr int MenuWidth = 230;

struct Theme {
    ARGB ground, edge, text, faintText;
};

constexpr Theme Light{0xFFF6F6F6, 0xFFC8C8C8, 0xFF1A1A1A, 0xFF858585};
constexpr Theme Dark{0xFF2B2B2B, 0xFF555555, 0xFFFFFFFF, 0xFF858585};

constexpr CLSID PngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Wine's GDI+ samples single pixels when it scales, which frays the edges. This averages them.
BitmapPtr Shrink(Bitmap& source, int size)
{
    BitmapPtr result = NewBitmap(size, size);
    const LockedPixels from{source, ImageLockModeRead};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            unsigned count = 0, alpha = 0, red = 0, green = 0, blue = 0;
            for (int row = y * from.Height() / size; row < (y + 1) * from.Height() / size; ++row) {
                for (int column = x * from.Height() / size; column < (x + 1) * from.Height() / size;
                     ++column, ++count) {
                    const Color pixel{from.Row(row)[column]};
                    alpha += pixel.GetA();
                    red += pixel.GetR() * pixel.GetA();
                    green += pixel.GetG() * pixel.GetA();
                    blue += pixel.GetB() * pixel.GetA();
                }
            }
            if (alpha != 0)
                result->SetPixel(x, y,
                                 alpha / count << 24 | red / alpha << 16 | green / alpha << 8 | blue / alpha);
        }
    }
    return result;
}

class Painter {
public:
    explicit Painter(Bitmap& canvas) : graphics(&canvas)
    {
        graphics.Clear(0xFFFFFFFF);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
    }

    void Text(const std::wstring& text, const Rect& box, ARGB colour,
              StringAlignment alignment = StringAlignmentNear)
    {
        StringFormat format{StringFormatFlagsNoWrap};
        format.SetAlignment(alignment);
        format.SetLineAlignment(StringAlignmentCenter);
        const SolidBrush brush{colour};
        const auto real = [](int number) { return static_cast<REAL>(number); };
        Require(graphics.DrawString(text.c_str(), -1, &font,
                                    {real(box.X), real(box.Y), real(box.Width), real(box.Height)}, &format,
                                    &brush) == Ok,
                L"draw text in DejaVu Sans");
    }

    void Icon(const PreviewItem& item, int x, int y, int size)
    {
        const bool large = size > SmallSize;
        const HICON own = (large ? item.icons.large : item.icons.small).get();
        const BitmapPtr picture =
            own ? BitmapFromIcon(own) : GetSystemIcon(item.path, large, PathIsDirectoryW(item.path.c_str()));
        Require(picture != nullptr, L"get an icon for " + item.path);
        graphics.DrawImage(Shrink(*picture, size).get(), x, y, size, size);
        if (item.overlay.name.empty())
            return;

        UniqueIcon overlay;
        PrivateExtractIconsW(item.overlay.iconFile.c_str(), item.overlay.iconIndex, large ? 256 : size,
                             large ? 256 : size, overlay.put(), nullptr, 1, 0);
        const BitmapPtr mark = BitmapFromIcon(overlay.get());
        Require(mark != nullptr, L"load the overlay from " + item.overlay.iconFile);
        graphics.DrawImage(Shrink(*mark, size).get(), x, y, size, size);
    }

    void Menu(const std::vector<MenuEntry>& entries, int x, int y, const Theme& theme)
    {
        const Rect frame{x, y, MenuWidth, static_cast<int>(entries.size()) * RowHeight + 8};
        const SolidBrush ground{theme.ground};
        const Pen edge{theme.edge};
        graphics.FillRectangle(&ground, frame);
        graphics.DrawRectangle(&edge, frame);

        y += 4;
        for (const MenuEntry& entry : entries) {
            Require(entry.bitmap != nullptr, L"get a bitmap for " + entry.text);
            Pixels pixels{entry.bitmap};
            Bitmap bitmap{pixels.size, pixels.size, pixels.size * 4, PixelFormat32bppPARGB,
                          reinterpret_cast<BYTE*>(pixels.values.data())};
            graphics.DrawImage(&bitmap, x + 10, y + (RowHeight - pixels.size) / 2, pixels.size, pixels.size);
            Text(entry.text, {x + 32, y, MenuWidth - 32, RowHeight},
                 entry.enabled ? theme.text : theme.faintText);
            y += RowHeight;
        }
    }

private:
    Graphics graphics;
    Font font{L"DejaVu Sans", 13, FontStyleRegular, UnitPixel};
};

} // namespace

void WritePreview(const std::wstring& file, const std::vector<PreviewItem>& items,
                  const std::vector<MenuEntry>& menu)
{
    const auto count = static_cast<int>(items.size());
    const int listTop = Margin + (count + Columns - 1) / Columns * CellHeight + Margin / 2;
    const int listRows = (count + 1) / 2;
    const int width = 2 * Margin + Columns * CellWidth;

    const GdiplusUser gdiplus;
    const BitmapPtr canvas = NewBitmap(width, listTop + listRows * RowHeight + 8 + Margin);
    Require(canvas != nullptr, L"start GDI+");
    {
        Painter painter{*canvas};
        for (int i = 0; i < count; ++i) {
            const PreviewItem& item = items[i];
            const std::wstring name = FileNamePart(item.path.c_str());
            const int x = Margin + i % Columns * CellWidth;
            const int y = Margin + i / Columns * CellHeight;
            painter.Icon(item, x + (CellWidth - LargeSize) / 2, y, LargeSize);
            painter.Text(name, {x, y + LargeSize + 2, CellWidth, 20}, Light.text, StringAlignmentCenter);
            painter.Text(item.caption, {x, y + LargeSize + 20, CellWidth, 20}, Light.faintText,
                         StringAlignmentCenter);

            const int listX = Margin + i / listRows * CellWidth;
            const int listY = listTop + 4 + i % listRows * RowHeight;
            painter.Icon(item, listX, listY + (RowHeight - SmallSize) / 2, SmallSize);
            painter.Text(name, {listX + 20, listY, CellWidth - 20, RowHeight}, Light.text);
        }
        painter.Menu(menu, width - 2 * (Margin + MenuWidth), listTop, Light);
        painter.Menu(menu, width - (Margin + MenuWidth), listTop, Dark);
    }
    Require(canvas->Save(file.c_str(), &PngEncoder, nullptr) == Ok, L"write " + file);
}

} // namespace tessel::sandbox
