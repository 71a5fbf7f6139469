#include "lang/override_file.h"

#include "lang/ui_strings.h"
#include "support/testing.h"

namespace tessel::test {
namespace {

const std::string UnknownHeader = "*******\r\nList of unknown strings in the language file:\r\n*******\r\n";
const std::string NotFoundHeader =
    "*******\r\nList of strings not found in the language file:\r\n*******\r\n";

struct Host {
    Host()
    {
        PrepareBuiltinUiStrings();
        ResetUiStringsToEnglish();
    }

    // Returns the report.
    std::string Apply(const std::string& overrides) const
    {
        LoadLangOverrideFile(folder.AddFile(L"overrides", overrides).c_str());
        return ReadBytes(folder / L"host.exe.log");
    }

    const TempFolder folder;
    const Redirect path =
        REDIRECT(ThisProgram(), GetModuleFileNameW, [this](auto, HMODULE, wchar_t* name, DWORD size) {
            return (folder / L"host.exe").copy(name, size);
        });
};

TEST_CASE_FIXTURE(Host, "pairs of lines override texts, and the report lists what is unknown or left")
{
    UiStrings[UiUnitGigabytes] = L"from the pack";
    const std::string report =
        Apply("\xEF\xBB\xBF"
              "B\r\n\xC3\xA9||cut\r\nB\nsecond\nGB\n?\nEB\n\\\nkB\n*\nunknown *\nignored\n");

    CHECK(Texts(&UiStrings[0], &UiStrings[4]) == Texts{L"\u00E9", L"EB", L"from the pack", L""});
    CHECK(report.starts_with(UnknownHeader + "B\r\nunknown *\r\n\r\n\r\n" + NotFoundHeader + "EB\r\nMB\r\n"));
    CHECK(report.find("\r\nAll files (*.*)||*.*||\r\n") != std::string::npos);
    CHECK(report.find("Share with") == std::string::npos);
}

TEST_CASE_FIXTURE(Host, "a missing file gets no report, an empty one the full list, and a complete one none")
{
    LoadLangOverrideFile((folder / L"missing").c_str());
    CHECK(ListFolder(folder.Path()).empty());
    CHECK(Apply("").starts_with(NotFoundHeader + "B\r\n"));

    DeleteFileW((folder / L"host.exe.log").c_str());
    UiStrings.fill(L"translated");
    Apply("");
    CHECK(ListFolder(folder.Path()) == Texts{L"overrides"});
}

TEST_CASE("a report entry is escaped, and marked where its end would not show")
{
    LangReport report;
    for (const std::wstring_view text : {L""sv, L"\r\n"sv, L"a\t\n"sv, L"\u0141\0"sv})
        AppendLangReportEntry(report, "H:", text);
    CHECK(report.text.View() == "H:*\r\n\\r\\n*\r\na\t\\n*\r\nA||\r\n");
}

} // namespace
} // namespace tessel::test
