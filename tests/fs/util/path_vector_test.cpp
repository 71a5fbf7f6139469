#include "fs/util/path_vector.h"

#include "support/testing.h"

namespace tessel::test {
namespace {

TEST_CASE("a path splits into its root and components, and joins again")
{
    const struct {
        std::wstring path;
        Texts tokens;
        std::wstring joined;
    } cases[] = {
        {LR"(C:\dir\file.txt)", {L"C:", L"dir", L"file.txt"}, LR"(C:\dir\file.txt)"},
        {LR"(C:\)", {L"C:"}, L"C:"},
        {LR"(\a\\b\)", {L"a", L"b"}, LR"(a\b)"},
        {LR"(\\?\C:\a\b)", {LR"(\\?\C:)", L"a", L"b"}, LR"(\\?\C:\a\b)"},
        {LR"(\\?\C:)", {LR"(\\?\C:)"}, LR"(\\?\C:)"},
        {LR"(\\?\UNC\srv\share)", {LR"(\\?\UNC)", L"srv", L"share"}, LR"(\\?\UNC\srv\share)"},
        {LR"(\\srv\share)", {LR"(\)", L"srv", L"share"}, LR"(\\srv\share)"},
        {LR"(\\?\)", {LR"(\)", L"?"}, LR"(\\?)"},
        {LR"(\\?\Volume{1}\a)", {}, L""},
        {LR"(\\)", {}, L""},
        {L"a\\b\0c\\d"s, {L"a", L"b"}, LR"(a\b)"},
    };
    for (const auto& [path, tokens, joined] : cases) {
        CAPTURE(path);
        const PathVector vector{path};
        CHECK(Texts(vector.begin(), vector.end()) == tokens);
        CHECK(vector.Join(vector.separator) == joined);
    }
}

TEST_CASE("Split appends, Assign replaces, and a path without meaning changes nothing")
{
    TokenVector tokens{LR"(a\b)"};
    tokens.Split(L"c");
    CHECK(tokens.Join(L'/', 2) == L"a/b"s);
    CHECK(tokens.Join(L'/', 5) == L"a/b/c"s);
    tokens.Assign(L"");
    CHECK(tokens.empty());

    PathVector path{LR"(C:\a)"};
    path.Assign(L"");
    path.Assign(LR"(\\?\Cxa)");
    CHECK(path.Join(L'\\') == LR"(C:\a)"s);
    path.Assign(L"D:");
    CHECK(path.Join(L'\\') == L"D:"s);
}

TEST_CASE("vectors are equal only with the same separator and the very same tokens")
{
    PathVector path{LR"(C:\a)"};
    CHECK(path.Equals(TokenVector{LR"(C:\\a\)"}));
    CHECK(!path.Equals(PathVector{LR"(C:\A)"}));
    CHECK(!path.Equals(PathVector{LR"(C:\a\b)"}));
    path.separator = L'/';
    CHECK(!path.Equals(PathVector{LR"(C:\a)"}));
}

} // namespace
} // namespace tessel::test
