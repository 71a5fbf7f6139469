#include "support/testing.h"
#include "util/dynamic_imports.h"
#include "util/paths.h"
#include "util/unix_time.h"
#include "util/utilexternal.h"
#include <ctime>

namespace tessel::test {
namespace {

TEST_CASE("the name part follows the last separator of either kind")
{
    CHECK(FileNamePart(LR"(C:\dir\file.txt)") == L"file.txt"s);
    CHECK(FileNamePart(LR"(a\dir/file)") == L"file"s);
    CHECK(FileNamePart(L"file") == L"file"s);
    CHECK(FileNamePart(LR"(C:\dir\)") == L""s);
}

TEST_CASE("a folder chain starts behind the root and ends at the last backslash")
{
    Texts created;
    const Redirect record = REDIRECT(ThisProgram(), CreateDirectoryW, [&](auto, const wchar_t* path, auto) {
        created.emplace_back(path);
        return TRUE;
    });
    const struct {
        std::wstring path;
        bool result;
        Texts folders;
    } cases[] = {
        {LR"(C:\a\b\c)", true, {LR"(C:\a)", LR"(C:\a\b)"}},
        {LR"(\\?\C:\a\)", true, {LR"(\\?\C:\a)"}},
        {LR"(\\srv\share\x\)", true, {LR"(\\srv\share\x)"}},
        {LR"(\\?\UNC\srv\share\x\y)", true, {LR"(\\?\UNC\srv\share\x)"}},
        {LR"(a\b)", true, {L"a"}},
        {LR"(\\srv)", false, {}},
        {LR"(\\?\UNC\srv\share)", false, {}},
    };
    for (const auto& [path, result, folders] : cases) {
        CAPTURE(path);
        created.clear();
        CHECK(CreateDirectoryChain(path) == result);
        CHECK(created == folders);
    }
}

TEST_CASE("a folder chain accepts existing folders but not a file in a folder's place")
{
    const TempFolder folder;
    CHECK(CreateDirectoryChain(folder / LR"(a\b\)"));
    CHECK(CreateDirectoryChain(folder / LR"(a\b\)"));
    CHECK(!CreateDirectoryChain(folder.AddFile(LR"(a\b\file)") + L'\\'));
}

TEST_CASE("bytes decode as UTF-8, or as ANSI when that yields nothing")
{
    std::size_t length = 9;
    CHECK(!MultiByteToWideAlloc(0, nullptr, 3));
    CHECK(MultiByteToWideAlloc(0, "", -1, &length).get() == L""s);
    CHECK(length == 0);
    CHECK(std::wstring(MultiByteToWideAlloc(0, "\xC3\xA9\0b", 4, &length).get(), 4) == L"\u00E9\0b\0"s);
    CHECK(length == 1);
    CHECK(MultiByteToWideAlloc(1251, "\xE9", -1).get() == L"\u0439"s);

    const Redirect noUtf8 =
        REDIRECT(ThisProgram(), MultiByteToWideChar, [](auto real, UINT codePage, auto... rest) {
            return codePage == CP_UTF8 ? 0 : real(codePage == CP_ACP ? 1252 : codePage, rest...);
        });
    CHECK(MultiByteToWideAlloc(0, "\xC3\xA9", -1).get() == L"\u00C3\u00A9"s);
}

TEST_CASE("the time is 0 while its function cannot be found, and a later call finds it")
{
    {
        const Redirect missing = FAIL_CALLS(ThisProgram(), GetProcAddress, nullptr, ERROR_PROC_NOT_FOUND);
        CHECK(!LoadDynamicImports());
        CHECK(CurrentTimeSeconds() == 0);
    }
    CHECK(std::abs(std::int64_t{CurrentTimeSeconds()} - std::time(nullptr)) <= 2);
    CHECK(SecondsSince1970(FileTimeFromSeconds(4'000'000'000)) == 4'000'000'000);
    CHECK(SecondsSince1970({}) == 0);
}

TEST_CASE("user name and UI language are Windows' own, or empty on failure")
{
    CHECK(GetCurrentUserName() == std::wstring{_wgetenv(L"USERNAME")});
    CHECK(GetPreferredUiLocaleInfo(LOCALE_SISO639LANGNAME).size() == 2);

    const Redirect noName = FAIL_CALLS(ThisProgram(), GetUserNameW, FALSE, ERROR_INSUFFICIENT_BUFFER);
    const Redirect noLocale = FAIL_CALLS(ThisProgram(), GetLocaleInfoEx, 0, ERROR_INSUFFICIENT_BUFFER);
    CHECK(GetCurrentUserName().empty());
    CHECK(GetPreferredUiLocaleInfo(LOCALE_SISO639LANGNAME).empty());
}

TEST_CASE("probing a mutex does not keep it alive")
{
    UniqueHandle mutex{CreateMutexW(nullptr, TRUE, L"Local\\TesselTestMutex")};
    CHECK(NamedMutexExists(L"Local\\TesselTestMutex"));
    mutex.reset();
    CHECK(!NamedMutexExists(L"Local\\TesselTestMutex"));
}

} // namespace
} // namespace tessel::test
