#include "bencode/documents.h"
#include "support/testing.h"

namespace tessel::test {
namespace {

TEST_CASE("documents are read leniently")
{
    const struct {
        std::string input, canonical;
    } cases[] = {
        {"de", "de"},
        {"d3:zzzi1e3:aaald0:leeee", "d3:aaald0:leee3:zzzi1ee"},
        {"li-0ei007ei-eiee", "li0ei7ei0ei0ee"},
        {"li99999999999999999999ei-99999999999999999999ee", "li9223372036854775807ei-9223372036854775808ee"},
        {"li5lee", "li5elee"},
        {"l03:a\0ce"s, "l3:a\0ce"s},
        {"li5:e", "li5ee"},
        {"li5:abcdefghijkXe", "li5ee"},
    };
    for (const auto& [input, canonical] : cases) {
        CAPTURE(input);
        CHECK(Serialized(Parsed(input)) == canonical);
    }
}

TEST_CASE("a malformed document fails as a whole")
{
    for (const std::string input :
         {"", "i5e", "4:spam", "e", "d3:fooi1e3:fooi2ee", "di1ei2ee", "d3:fooe", "d3:foo", "l3:abc", "li1e",
          "lxe", "li12xe", "l4:abc", "l10:abce", "l3abce", "l-1:e", "l18446744073709551617:ae"}) {
        CAPTURE(input);
        CHECK(Parsed(input).Type() == BencType::Empty);
    }
    CHECK(Parsed("d3:a\0bi1e3:a\0ci2ee"s).Type() == BencType::Empty);
}

TEST_CASE("the result points behind the document, and the 13-character form marks the input")
{
    std::string input = "li5:abcdefghijkXeXYZ";
    BencEntity value;
    CHECK(BencEntity::Parse(input.data(), value, input.data() + input.size()) == "XYZ"s);
    CHECK(input == "li5:abcdefghijkeeXYZ");
}

TEST_CASE("no byte behind the input is read")
{
    constexpr std::size_t Page = 4096;
    auto* pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * Page, MEM_RESERVE, PAGE_NOACCESS));
    REQUIRE(VirtualAlloc(pages, Page, MEM_COMMIT, PAGE_READWRITE));
    for (const std::string_view input :
         {"li123", "li-", "li", "l12", "l1:", "li1:", "li1:abcdefghijk", "d1:ai1"}) {
        char* start = pages + Page - input.size();
        input.copy(start, input.size());
        BencEntity value;
        CHECK(!BencEntity::Parse(start, value, pages + Page));
    }
    VirtualFree(pages, 0, MEM_RELEASE);
}

TEST_CASE("depth costs no stack to parse, write or destroy")
{
    constexpr std::size_t Depth = 200'000;
    std::string opening;
    for (std::size_t level = 0; level < Depth; level += 2)
        opening += "d1:al";
    const std::string whole = opening + std::string(Depth, 'e');

    CHECK((Serialized(Parsed(whole)) == whole));
    CHECK(Parsed(opening).Type() == BencType::Empty);
}

} // namespace
} // namespace tessel::test
