#include "sandbox/app_pipe.h"
#include "support/extension.h"
#include "support/testing.h"
#include "support/wine_gaps.h"

namespace tessel::test {
namespace {

struct Languages : Extension {
    Languages() : Extension(MenuDllName) {}

    Texts MenuTexts() const
    {
        ListSelection selection{{folder.Path()}};
        const HostMenu menu = Menu(&selection);
        menu.Query();
        Texts texts;
        for (const MenuEntry& entry : menu.Entries())
            texts.push_back(entry.text);
        return texts;
    }

    const std::wstring root = MakeSyncFolder(folder.Path());
    const ListeningApp app;
};

TEST_CASE_FIXTURE(Languages,
                  "a German user gets a German menu, and UTF-8 as the narrow help text" * doctest::skip())
{
    CHECK(MenuTexts() == Texts{L"Mit Corvane Tessel teilen", L"Auf dieses Gerät synchronisieren",
                               L"Von diesem Gerät entfernen", L"Von allen Geräten entfernen"});
    char help[60];
    CHECK(Menu(nullptr).handler->GetCommandString(4, GCS_HELPTEXTA, nullptr, help, sizeof help) == S_OK);
    CHECK(help == "Von diesem Ger\xC3\xA4t entfernen"s);
}

TEST_CASE_FIXTURE(Languages,
                  "an override file beside the host changes the menu, once per process, and gets its report")
{
    const auto windows = EnforceMaxPath(Module());
    const std::wstring host = folder / std::wstring(250, L'a') + L"\\host.exe";
    const Redirect hostPath =
        REDIRECT(Module(), GetModuleFileNameW, [&](auto real, HMODULE module, wchar_t* name, DWORD size) {
            return module ? real(module, name, size) : static_cast<DWORD>(host.copy(name, size));
        });
    WriteBytes(host + L".lang.txt", "Share with %APPNAME%\nGive to %APPNAME%\nNo such text\nx\n");
    CHECK(MenuTexts().at(0) == L"Give to %APPNAME%"s);
    CHECK(ReadBytes(host + L".log")
              .starts_with(
                  "*******\r\nList of unknown strings in the language file:\r\n*******\r\nNo such text\r\n"));

    WriteBytes(host + L".lang.txt", "Share with %APPNAME%\nChanged\n");
    CHECK(MenuTexts().at(0) == L"Give to %APPNAME%"s);
}

} // namespace
} // namespace tessel::test
