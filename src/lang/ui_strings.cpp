#include "lang/ui_strings.h"

#include "core/product.h"

#include <algorithm>

namespace tessel {

std::array<std::wstring, UiStringCount> UiStrings;
std::array<const wchar_t*, UiStringCount> BuiltinUiStrings;
std::array<std::uint16_t, UiStringCount> BuiltinUiStringLengths;

namespace {

// In the block a real NUL ends a string, so this stands for one inside it.
constexpr wchar_t EmbeddedNul = 1;

struct FixedText {
    UiStringId id;
    std::string_view text;
};

constexpr FixedText FixedTexts[] = {
    {UiUnitBytes, "B"},
    {UiUnitExabytes, "EB"},
    {UiUnitGigabytes, "GB"},
    {UiUnitKilobytes, "kB"},
    {UiUnitMegabytes, "MB"},
    {UiUnitPetabytes, "PB"},
    {UiUnitTerabytes, "TB"},
    {UiAllFilesFilter, "All files (*.*)\1*.*\1"},
    {UiCancelReceiving, "Cancel receiving"},
    {UiRemoveFromAllDevices, "Remove from all devices"},
    {UiRemoveFromThisDevice, "Remove from this device"},
    {UiShare, "Share with %APPNAME%"},
    {UiSyncToThisDevice, "Sync to this device"},
};

// Hands the block to `put` piece by piece: every string in id order, each ended by a NUL. A slot without a
// fixed text reads "Reserved 007"; make_language_pack.sh uses the same wording.
template <typename Put>
constexpr void ComposeBuiltinText(Put put)
{
    for (std::size_t id = 0; id < UiStringCount; ++id) {
        const FixedText* fixed = std::ranges::find(FixedTexts, id, &FixedText::id);
        if (fixed != std::end(FixedTexts)) {
            put(fixed->text);
        } else {
            put("Reserved ");
            for (const std::size_t place : {100, 10, 1})
                put(std::string_view{"0123456789"}.substr(id / place % 10, 1));
        }
        put({"\0", 1});
    }
}

constexpr std::size_t BuiltinUiTextSize = [] {
    std::size_t size = 0;
    ComposeBuiltinText([&](std::string_view piece) { size += piece.size(); });
    return size;
}();

constexpr auto BuiltinUiText = [] {
    std::array<char, BuiltinUiTextSize> block{};
    char* next = block.data();
    ComposeBuiltinText([&](std::string_view piece) { next = std::ranges::copy(piece, next).out; });
    return block;
}();

std::array<wchar_t, BuiltinUiTextSize> BuiltinUiWide;

void ReplaceAll(std::wstring& text, std::wstring_view placeholder, std::wstring_view name)
{
    for (auto at = text.find(placeholder); at != text.npos; at = text.find(placeholder, at + name.size()))
        text.replace(at, placeholder.size(), name);
}

} // namespace

void PrepareBuiltinUiStrings() noexcept
{
    std::ranges::copy(BuiltinUiText, BuiltinUiWide.begin());
    wchar_t* next = BuiltinUiWide.data();
    for (std::size_t id = 0; id < UiStringCount; ++id) {
        const std::size_t length = std::wstring_view{next}.size();
        std::replace(next, next + length, EmbeddedNul, L'\0');
        BuiltinUiStrings[id] = next;
        BuiltinUiStringLengths[id] = static_cast<std::uint16_t>(length);
        next += length + 1;
    }
}

void ResetUiStringsToEnglish()
{
    for (std::size_t id = 0; id < UiStringCount; ++id) {
        UiStrings[id] = BuiltinUiStrings[id];
        ExpandAppNamePlaceholders(UiStrings[id]);
    }
}

void ExpandAppNamePlaceholders(std::wstring& text)
{
    ReplaceAll(text, L"%APPNAME%", TESSEL_PRODUCT_NAME);
    ReplaceAll(text, L"%APPSHORTNAME%", TESSEL_PRODUCT_SHORT_NAME);
}

} // namespace tessel
