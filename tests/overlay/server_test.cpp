#include "support/registered.h"
#include "support/testing.h"

namespace tessel::test {
namespace {

const struct {
    ClassIndex index;
    std::wstring name;
} Identifiers[] = {{DoneClass, L" !Corvane Tessel 2.6.3Done"},
                   {ReadOnlyClass, L" !Corvane Tessel 2.6.3RO"},
                   {ReadWriteClass, L" !Corvane Tessel 2.6.3RW"}};

void CheckRegistered(const std::wstring& dll)
{
    for (const auto& [index, name] : Identifiers) {
        CHECK(RegisteredClass(HKEY_LOCAL_MACHINE, index) == Texts{name, dll, L"Apartment"});
        CHECK(ReadRegistryText(HKEY_LOCAL_MACHINE, OverlaysKey + (L'\\' + name)).value_or(L"") ==
              ClassIdText(index));
    }
}

void CheckUnregistered()
{
    CHECK(ListSubkeys(HKEY_LOCAL_MACHINE, OverlaysKey).empty());
    for (const auto& identifier : Identifiers)
        CHECK(RegisteredClass(HKEY_LOCAL_MACHINE, identifier.index).empty());
}

TEST_CASE(
    "regsvr32 registers the overlays for the machine, COM finds them, and they log where the user's data is")
{
    const std::wstring dll = BesideProgram(OverlayDllName);
    const Settings settings;
    settings.Set(L"EnableOverlay", 1);
    const TempFolder root;
    MakeSyncFolder(root.Path());
    const TempFolder logFolder{LogFolderPath()};

    for (const std::wstring option : {L"/n /i", L"/n /i:S"}) {
        REQUIRE(Regsvr32(option, dll) == 0);
        CheckRegistered(dll);

        ComPtr<IShellIconOverlayIdentifier> overlay;
        REQUIRE(CoCreateInstance(ParseClassId(ClassIdText(ReadWriteClass)), nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IShellIconOverlayIdentifier, &overlay) == S_OK);
        CHECK(overlay->IsMemberOf(root.Path().c_str(), 0) == S_OK);

        // Without /i it is DllUnregisterServer and DllRegisterServer that run, and they do nothing.
        CHECK(Regsvr32(L"/u", dll) == 0);
        CheckRegistered(dll);
        CHECK(Regsvr32(L"/u " + option, dll) == 0);
        CHECK(Regsvr32(L"", dll) == 0);
        CheckUnregistered();
    }
    CHECK(ReadLogLines(logFolder / L"ShellExtIO.log").size() == 7);
}

TEST_CASE("a staged update is registered under the name it will get, by its whole path")
{
    const std::wstring deep = std::wstring(150, L'a') + L'\\' + std::wstring(150, L'b');
    const struct {
        std::wstring file, registered;
    } cases[] = {
        {L"x_new.dll", L"x.dll"}, {L"x_NEW.DLL", L"x_NEW.DLL"}, {deep + L"\\x_new.dll", deep + L"\\x.dll"}};
    for (const auto& [file, registered] : cases) {
        const Extension dll{OverlayDllName, file};
        CHECK(dll.Install(true) == S_OK);
        CheckRegistered(dll.folder / registered);
        CHECK(dll.Install(false) == S_OK);
    }
}

TEST_CASE("an install starts clean, and fails at a key or value it cannot write; an uninstall never fails")
{
    const Extension dll{OverlayDllName};
    int notices = 0;
    const Redirect count = REDIRECT(dll.Module(), SHChangeNotify, [&](auto, LONG event, auto...) {
        notices += event == SHCNE_ASSOCCHANGED;
    });
    REQUIRE(dll.Install(true) == S_OK);
    CHECK(notices == 2);

    Redirect denied;
    SUBCASE("key")
    {
        denied = FAIL_CALLS(dll.Module(), RegCreateKeyExW, ERROR_ACCESS_DENIED, 0);
    }
    SUBCASE("value")
    {
        denied = FAIL_CALLS(dll.Module(), RegSetValueExW, ERROR_ACCESS_DENIED, 0);
    }
    CHECK(dll.Install(true) == E_FAIL);
    CHECK(notices == 3);
    CheckUnregistered();

    CHECK(dll.Install(false) == S_OK);
    CHECK(dll.Install(false) == S_OK);
    CHECK(notices == 5);
}

} // namespace
} // namespace tessel::test
