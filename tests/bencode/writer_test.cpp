#include "bencode/writer.h"

#include "bencode/documents.h"
#include "support/testing.h"
#include "util/string/strfmt.h"

namespace tessel::test {
namespace {

TEST_CASE("serializing appends, cuts a key at its NUL and skips empty values")
{
    BencEntity list = BencEntity::MakeList();
    list.AppendItem(Parsed("d3:a\0b0:e"s));
    list.AppendItem({});
    ByteBuffer out;
    out.Append(">");
    BencEntity::Serialize(out, list);
    CHECK(out.View() == ">ld1:a0:ee");
}

TEST_CASE("the dump shows binary fields as hex and hides the secret")
{
    const struct {
        std::string document, dump;
    } cases[] = {
        {"de", "{  }"},
        {"d4:modei-1e5:owner2:ab1:xlee", R"({ "mode": -1, "owner": "6162", "x": [  ] })"},
        {"d4:hash3:\x05\x10\xFF"
         "e",
         R"({ "hash": "510FF" })"},
        {"d6:Secret1:a6:secret1:ae", R"({ "Secret": "a", "secret": "***" })"},
        {"d3:sigl1:a1:bd2:pk1:aeee", R"({ "sig": [ "a", "b", { "pk": "61" } ] })"},
        {"d3:p\0x1:ae"s, R"({ "p\u0000x": "61" })"},
        {"d1:k10:\"\\\b\t\n\f\r\x1F\xC3\xA9"
         "e",
         R"({ "k": "\"\\\b\t\n\f\r\u001f)"
         "\xC3\xA9\" }"},
        {"le", "invalid"},
    };
    for (const auto& [document, dump] : cases) {
        const BencodedDict value = Parsed(document);
        CHECK(FormatToString("%40D", &value) == dump);
    }
    CHECK(FormatToString("<%D>", nullptr) == "<>");

    ByteBuffer out;
    AppendJsonEscaped(out, nullptr, 3);
    CHECK(out.View() == "\"\"");
}

} // namespace
} // namespace tessel::test
