#include "lang/language_pack.h"

#include "core/module_instance.h"
#include "lang/lang_file.h"
#include "lang/language_list.h"
#include "lang/ui_strings.h"
#include "sandbox/shell.h"
#include "support/testing.h"
#include "support/zip_builder.h"
#include <algorithm>

namespace tessel::test {
namespace {

struct English {
    English()
    {
        PrepareBuiltinUiStrings();
        ResetUiStringsToEnglish();
    }
};

// The pack as it is built into the menu DLL.
struct ShippedPack : English {
    ShippedPack() { ModuleInstance = dll.get(); }
    ~ShippedPack() { ModuleInstance = nullptr; }

    const UniqueModule dll{LoadLibraryW(BesideProgram(MenuDllName).c_str())};
};

Texts LinesOf(wchar_t* text)
{
    Texts lines;
    while (*text != L'\0')
        lines.emplace_back(WithoutEndMarker(TakeLangLine(text)));
    return lines;
}

TEST_CASE("lines lose their escapes and one end marker, and blank ones do not count")
{
    std::wstring text = L"\na\\n\\r\\\\\\\"\r\n\r\nb||c|d|||\ne *\n*\nf\\*\ng**\rh\\";
    CHECK(LinesOf(text.data()) == Texts{L"", L"a\n\r\\\"", L"b\0c|d\0|"s, L"e ", L"", L"f", L"g*", L"h"});
}

TEST_CASE_FIXTURE(ShippedPack,
                  "the preferred language picks a pack by its full code, then by its language alone")
{
    const struct {
        std::wstring locale, text;
    } cases[] = {
        {L"de-AT", L"Empfang abbrechen"},    {L"zh-CN", L"取消接收"},
        {L"pt-BR", L"Cancelar recebimento"}, {L"ko-KR", L"수신 취소"},
        {L"pt-PT", L"Cancel receiving"},     {L"es-MX", L"Cancel receiving"},
        {L"kok-IN", L"Cancel receiving"},    {L"", L"Cancel receiving"},
    };
    for (const auto& row : cases) {
        CAPTURE(row.locale);
        const Redirect user = REDIRECT(ThisProgram(), GetUserPreferredUILanguages,
                                       [&](auto, DWORD, ULONG*, wchar_t* names, ULONG* size) {
                                           *size = static_cast<ULONG>(row.locale.size() + 2);
                                           if (names)
                                               lstrcpyW(names, row.locale.c_str());
                                           return TRUE;
                                       });
        SetUpUiStrings();
        CHECK(UiStrings[UiCancelReceiving] == row.text);
    }
}

TEST_CASE_FIXTURE(ShippedPack, "the pack has eleven entries of 267 lines, and ten full translations")
{
    ZipArchive archive;
    archive.Open(std::make_shared<ResourceData>(ModuleInstance, 111, L"BIN"));
    REQUIRE(archive.entryNames == Texts{L"english.txt", L"Chinese (China)!zhCN.txt", L"Dutch!nl.txt",
                                        L"French!fr.txt", L"German!de.txt", L"Italian!it.txt",
                                        L"Japanese!ja.txt", L"Korean!ko.txt", L"Portuguese (Brazil)!ptBR.txt",
                                        L"Russian!ru.txt", L"Spanish (Traditional)!esES.txt"});
    for (const std::wstring& entry : archive.entryNames)
        CHECK(LinesOf(ReadArchiveText(archive, entry).get()).size() == 267);
    for (const std::wstring& line : LinesOf(ReadArchiveText(archive, L"english.txt").get()))
        CHECK_MESSAGE(std::ranges::count(BuiltinUiStrings, line) == 1, line);

    const auto english = UiStrings;
    BuildLanguageList(archive);
    for (const LangEntry& language : std::vector{LanguageList}) {
        CAPTURE(language.file);
        LoadUiLanguage(language.code);
        for (std::size_t id = UiCancelReceiving; id <= UiSyncToThisDevice; ++id)
            CHECK((UiStrings[id] == english[id]) == language.file.empty());
        CHECK(UiStrings[UiShare].find(L"Corvane Tessel") != std::wstring::npos);
    }
    LoadUiLanguage(0x7572); // "ru"
    CHECK(Texts(&UiStrings[0], &UiStrings[7]) == Texts{L"B", L"ЭБ", L"ГБ", L"КБ", L"МБ", L"ПБ", L"ТБ"});
}

TEST_CASE_FIXTURE(English, "without a pack the texts are English")
{
    UiStrings[UiCancelReceiving] = L"stale";
    LoadUiLanguage(0x6564);
    CHECK(UiStrings[UiCancelReceiving] == L"Cancel receiving"s);
}

TEST_CASE("languages are listed by name, with their packed codes")
{
    ZipArchive archive;
    archive.entryNames = {L"\u00C9!", L"english.txt", L"Zulu!.txt", std::wstring(40, L'A') + L"!zhCNx.txt",
                          L"German!de"};
    BuildLanguageList(archive);

    std::vector<std::string> listed;
    for (const LangEntry& entry : LanguageList)
        listed.push_back(entry.name + " "s + std::to_string(entry.code));
    CHECK(listed == std::vector<std::string>{std::string(31, 'A') + " 1313040506", "English 0",
                                             "German 25956", "Zulu 0", "\xC3\x89 -1"});
}

TEST_CASE_FIXTURE(English, "lines pair up as far as both files go, and the first match wins")
{
    ZipArchive archive;
    archive.Open(BlockOf(BuildZip({{"english.txt", "All files (*.*)||*.*||\nunknown\nkB\nkB\nMB\n"},
                                   {"x", "\xEF\xBB\xBF%APPSHORTNAME%||cut\r\n\r\n1\nfirst *\nsecond"}})));
    LoadTranslationFromArchive(archive, L"missing");
    LoadTranslationFromArchive(archive, L"x");
    CHECK(UiStrings[UiAllFilesFilter] == L"Tessel"s);
    CHECK(UiStrings[UiUnitKilobytes] == L"first "s);
    CHECK(UiStrings[UiUnitMegabytes] == L"MB"s);
}

} // namespace
} // namespace tessel::test
