#include "sandbox/app_pipe.h"
#include "support/registered.h"
#include "support/testing.h"

namespace tessel::test {
namespace {

struct Scope {
    HKEY root;
    std::wstring option;
    std::wstring name;
    ClassIndex menuClass;
    ClassIndex iconClass;

    // The three menu handlers and the icon handler.
    Texts Handlers() const
    {
        Texts handlers;
        const std::wstring menus = LR"(\shellex\ContextMenuHandlers\)" + name;
        for (const std::wstring& key : {L"*" + menus, L"lnkfile" + menus, L"Directory" + menus,
                                        LR"(Corvane Tessel\shellex\IconHandler)"s}) {
            if (const auto id = ReadRegistryText(root, LR"(Software\Classes\)" + key))
                handlers.push_back(*id);
        }
        return handlers;
    }

    void CheckRegistered(const std::wstring& dll) const
    {
        CHECK(RegisteredClass(root, menuClass) == Texts{name, dll, L"Apartment"});
        CHECK(RegisteredClass(root, iconClass) == Texts{name, dll, L"Apartment"});
        const std::wstring menu = ClassIdText(menuClass);
        CHECK(Handlers() == Texts{menu, menu, menu, ClassIdText(iconClass)});
    }

    void CheckUnregistered() const
    {
        CHECK(RegisteredClass(root, menuClass).empty());
        CHECK(RegisteredClass(root, iconClass).empty());
        CHECK(Handlers().empty());
    }
};

const Scope User{HKEY_CURRENT_USER, L"/n /i", L"Corvane Tessel 2.6.3", MenuClass, IconClass};
const Scope Machine{HKEY_LOCAL_MACHINE, L"/n /i:S", L"Corvane Tessel Service 2.6.3", ServiceMenuClass,
                    ServiceIconClass};

TEST_CASE("regsvr32 registers and unregisters one scope without touching the other")
{
    const std::wstring dll = BesideProgram(MenuDllName);
    for (const auto& [scope, other] : {std::pair{User, Machine}, std::pair{Machine, User}}) {
        CAPTURE(scope.name);
        REQUIRE(Regsvr32(scope.option, dll) == 0);
        other.CheckUnregistered();
        CHECK(Regsvr32(L"/u " + other.option, dll) == 0);
        scope.CheckRegistered(dll);

        const TempKey leftover{scope.root, ClassKey(scope.menuClass) + L"\\Settings", 0};
        CHECK(Regsvr32(L"/u " + scope.option, dll) == 0);
        scope.CheckUnregistered();
    }
}

TEST_CASE("a machine-wide handler from COM builds a menu for the shell's own selection")
{
    const std::wstring dll = BesideProgram(MenuDllName);
    const TempFolder folder;
    const std::wstring file = folder.AddFile(L"a.txt");
    ListeningApp service{ServiceEndpoint};
    REQUIRE(Regsvr32(Machine.option, dll) == 0);

    ComPtr<IContextMenu> handler;
    CHECK(CoCreateInstance(ParseClassId(Machine.Handlers().at(0)), nullptr, CLSCTX_INPROC_SERVER,
                           IID_IContextMenu, &handler) == S_OK);
    CHECK(Regsvr32(L"/u " + Machine.option, dll) == 0);
    REQUIRE(handler.Get());

    const HostMenu menu{handler, ShellSelection({file}).Get()};
    CHECK(menu.Query() == 6);
    CHECK(menu.Invoke(menu.Entries().at(0).id - HostMenu::FirstId) == S_OK);
    CHECK(service.TakeMessages(1) == std::vector{"d6:actioni7e5:filesl" + std::to_string(file.size()) + ':' +
                                                 Utf8FromWide(file) + "e4:lasti1ee"});
}

TEST_CASE("each install writes to the hive in force for that call")
{
    Extension dll{MenuDllName};
    dll.AllowLog();
    dll.IconHandler();
    CHECK(dll.Install(true) == S_OK);
    CHECK(dll.Install(true, L"S") == S_OK);
    User.CheckRegistered(dll.path);
    Machine.CheckRegistered(dll.path);
    CHECK(dll.TakeLog() == Texts{L"=== start ===", L"RegisterServer", L"RegisterServer"});

    // "S" stays in force for the process.
    CHECK(dll.Install(false) == S_OK);
    Machine.CheckUnregistered();
    User.CheckRegistered(dll.path);
    CHECK(Regsvr32(L"/u " + User.option, dll.path) == 0);
}

} // namespace
} // namespace tessel::test
