#include "lang/ui_strings.h"

#include "support/testing.h"

namespace tessel::test {
namespace {

TEST_CASE("every slot gets its English text")
{
    PrepareBuiltinUiStrings();
    UiStrings[259] = L"stale";
    ResetUiStringsToEnglish();

    CHECK(Texts(&UiStrings[0], &UiStrings[8]) ==
          Texts{L"B", L"EB", L"GB", L"kB", L"MB", L"PB", L"TB", L"Reserved 007"});
    CHECK(Texts(&UiStrings[258], &UiStrings[263]) ==
          Texts{L"Cancel receiving", L"Remove from all devices", L"Remove from this device",
                L"Share with Corvane Tessel", L"Sync to this device"});
    CHECK(UiStrings.back() == L"Reserved 307"s);

    CHECK(UiStrings[10] == L"All files (*.*)"s);
    CHECK(std::wstring{BuiltinUiString(10)} == L"All files (*.*)\0*.*\0"s);
}

TEST_CASE("the product's names replace their placeholders")
{
    std::wstring text = L"%APPNAME%%APPSHORTNAME%, %APPNAME%, %appname%, %APPNAME";
    ExpandAppNamePlaceholders(text);
    CHECK(text == L"Corvane TesselTessel, Corvane Tessel, %appname%, %APPNAME"s);
}

} // namespace
} // namespace tessel::test
