#include "bencode/entity.h"

#include "bencode/documents.h"
#include "support/testing.h"

namespace tessel::test {
namespace {

TEST_CASE("a missing key, or one of another type, reads as nothing")
{
    const BencodedDict dict = Parsed("d5:owner6:\xC3\xA9\0bcd4:text1:710:xqv_statusi-7ee"s);
    CHECK(dict.GetOwnerName() == L"\u00E9"s);
    CHECK(dict.GetStatus() == -7);
    CHECK(dict.GetInt("text") == 0);
    CHECK(dict.GetInt("xqv") == 0);
    CHECK(Parsed("d5:owneri1ee").GetOwnerName().empty());

    for (const char* other : {"", "l5:ownere"}) {
        CHECK(!Parsed(other).AsDict());
        CHECK(!Parsed(other).Lookup("owner"));
    }
}

TEST_CASE("keys are held in the order of their raw bytes, and the first value stays")
{
    BencodedDict dict;
    for (const char* key : {"b", "\xFF", "ab", "Z", "a"})
        dict.SetInt(key, -1);
    const BencEntity* path = dict.SetPath(L"\u00E9");
    CHECK(dict.SetInt("path", 1) == path);
    CHECK(Serialized(dict) == "d1:Zi-1e1:ai-1e2:abi-1e1:bi-1e4:path2:\xC3\xA9"
                              "1:\xFFi-1ee");
}

TEST_CASE("long keys are ordered by their first difference, unless a shared NUL comes before it")
{
    constexpr std::size_t Length = 20;
    for (std::size_t difference = 0; difference < Length; ++difference) {
        // A NUL at `Length` is none.
        for (std::size_t nul = 0; nul <= Length; ++nul) {
            CAPTURE(difference);
            CAPTURE(nul);
            std::string low(Length, 'k');
            low[nul] = '\0';
            std::string high = low;
            high[difference] = '\xFF';
            CHECK(BencKeyOrder::Less(low, high) == (difference <= nul));
            CHECK(!BencKeyOrder::Less(high, low));
        }
    }
}

TEST_CASE("a value moves into its container unless the key is taken")
{
    BencEntity list = BencEntity::MakeList();
    BencEntity item = BencEntity::MakeText(L"x");
    list.AppendItem(std::move(item));
    CHECK(item.Type() == BencType::Empty);
    CHECK(list.ListItem(0)->GetBytes() == "x");

    BencodedDict dict;
    dict.SetInt("taken", 1);
    CHECK(!dict.Entries().Emplace("taken", std::move(list)).second);
    CHECK(dict.Entries().Emplace("free", std::move(list)).second);
    CHECK(list.Type() == BencType::Empty);
    CHECK(Serialized(dict) == "d4:freel1:xe5:takeni1ee");
}

} // namespace
} // namespace tessel::test
