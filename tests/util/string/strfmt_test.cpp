#include "util/string/strfmt.h"

#include "core/byte_buffer.h"
#include "lang/ui_strings.h"
#include "support/testing.h"
#include "util/string/formatter.h"
#include <cmath>
#include <ws2tcpip.h>

namespace tessel::test {
namespace {

// Each case runs through the narrow and the wide driver. Not for %s, %S and %c, where the two differ.
template <typename Value>
struct Case {
    const char* format;
    Value value;
    std::string text;
};

template <typename Value>
void CheckCases(std::initializer_list<Case<Value>> cases)
{
    for (const auto& [format, value, text] : cases) {
        CAPTURE(std::string{format});
        CHECK(FormatToString(format, value) == text);
        CHECK(FormatToWideString(WideFromUtf8(format).c_str(), value) == WideFromUtf8(text));
    }
}

TEST_CASE("integers")
{
    CheckCases<int>({
        {"%x", 255, "ff"},         {"%#X", 255, "0xFF"},    {"%#08x", 255, "0x0000ff"},
        {"%b", 5, "101"},          {"%o", 8, "10"},         {"%+d", 5, "+5"},
        {"% i", 5, " 5"},          {"% d", -5, "-5"},       {"%+u", 5, "5"},
        {"%05d", -42, "-0042"},    {"%-05d", 42, "00042"},  {"%-5d|", 42, "42   |"},
        {"%6.3d", 7, "   007"},    {"%.0d", 0, "0"},        {"%.d", 7, "7"},
        {"%u", -1, "4294967295"},  {"%lx", -1, "ffffffff"}, {"%:.2d", 12345, "123.45"},
        {"%:7.2d", -5, "  -0.05"}, {"%:.2d", 45, "0.45"},   {"%:.0d", 7, "7."},
    });
    CheckCases<std::int64_t>({{"%Ld", INT64_MIN, "-9223372036854775808"}, {"%Lb", -1, std::string(64, '1')}});
    CheckCases<std::uintptr_t>({{"%p", 0x1234, "0x" + std::string(2 * sizeof(void*) - 4, '0') + "1234"}});
}

TEST_CASE("doubles round half away from zero")
{
    CheckCases<double>({
        {"%f", 3.14159, "3.141590"},
        {"%.1f", 2.96, "3.0"},
        {"%.1f", -0.5, "-0.5"},
        {"%.2f", 0.125, "0.13"},
        {"%.0f", -2.5, "-3."},
        {"%.2f", 0.0996, "0.10"},
        {"%+10.2f|", 1.5, "+1.50     |"},
        {"%.20f", 0.1, "0.10000000000000000555"},
        {"%f", HUGE_VAL, "<ERROR>"},
        {"%f", std::nan(""), "<ERROR>"},
    });
}

TEST_CASE("byte sizes are cut, never rounded up")
{
    PrepareBuiltinUiStrings();
    ResetUiStringsToEnglish();
    CheckCases<std::int64_t>({
        {"%Z", -5, "-5 B"},
        {"%Z", 1023, "1023 B"},
        {"%Z", 1024, "1.0 kB"},
        {"%Z", 1'048'575, "1023.9 kB"},
        {"%+9Z|", 1LL << 20, "+1.0 MB  |"},
        {"%Z", 1LL << 30, "1.0 GB"},
        {"%Z", 1LL << 40, "1.0 TB"},
        {"%Z", 46'116'860'184'273'879, "40.9 PB"},
        {"%Z", 46'116'860'184'273'880, "0.0 EB"},
        {"%Z", INT64_MAX, "7.9 EB"},
        {"%#Z", 1536, "1.50 kB"},
        {"%#Z", 15'000'000, "14.3 MB"},
        {"%#Z", 150'000'000, "143 MB"},
    });
    CheckCases<std::size_t>({{"%z", 512, "0.5 kB"}, {"%#z", 0, "0.0 kB"}, {"%#z", 52, "0.05 kB"}});
}

TEST_CASE("addresses")
{
    CheckCases<unsigned>({
        {"%I", 0x0A000001, "10.0.0.1"},
        {"%10I|", 0x0A000001, "10.0.0.1  |"},
        {"%03I", 0x0A000001, "010.000.000.001"},
        {"%-017I|", 0x0A000001, "010.000.000.001  |"},
        {"%.2I64d", 0xFF000001, "255.00.00.0164d"},
    });

    const SockAddr v4{2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 1}, 8080};
    const SockAddr mapped{23, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 10, 0, 0, 1}, 80};
    const SockAddr v6{23, {0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 8080};
    CheckCases<const void*>({
        {"%a", &v4, "10.0.0.1"},
        {"%15A|", &v4, "10.0.0.1:8080  |"},
        {"%A", &mapped, "10.0.0.1:80"},
        {"%a", &v6, "fe80::1"},
        {"%A", &v6, "[fe80::1]:8080"},
        {"%9V", &v6.address, "  fe80::1"},
        {"%.4V", &v6.address, "fe80"},
    });

    const Redirect failing = FAIL_CALLS(ThisProgram(), inet_ntop, nullptr, WSAEINVAL);
    CHECK(FormatToString("%V", &v6.address) == "<ERROR>");
}

TEST_CASE("encodings and hex")
{
    const std::vector<std::uint8_t> bytes{0x05, 0xAB};
    const std::vector<std::uint8_t> many(2000, 0x11);
    const std::uint8_t hash[20] = {0x01, 0xAB, 0, 0, 0, 0, 0, 0x0C};
    CheckCases<const void*>({
        {"%U", "a/b c~\xE9", "a/b%20c~%e9"},
        {"%.2U", "abcdef", "ab"},
        {"%.3U", "a\0b", "a%00b"},
        {"%.50U", nullptr, "%3cNULL%3e"},
        {"%9e", "AB", "%41%42"},
        {"%4.2m", "abc", "  ab"},
        {"%B", &bytes, "05AB"},
        {"%#9B", &bytes, "0x050xAB"},
        {"%B", &many, std::string(2048, '1')},
        {"%B", nullptr, ""},
        {"%H", hash, "01AB00000000000C" + std::string(24, '0')},
        {"%hd", hash, "01ab00000000000c" + std::string(24, '0') + "d"},
        {"%h", nullptr, ""},
    });
}

TEST_CASE("texts and characters")
{
    CHECK(FormatToString("%.3s|%.0s|%5s|%5s|%-5s|%2s", "abcdef", "a", "", "ab", "ab", "abcdef") ==
          "abc|||   ab|ab   |abcdef");
    CHECK(FormatToString("%s %S %.3s", nullptr, std::uintptr_t{5}, nullptr) == "<NULL> <ERROR> <NU");
    CHECK(FormatToString("%S%3c", L"\u0141b", 0x142) == "Ab  B");
    CHECK(FormatToWideString(L"%s%S%-2c|", L"\u0141", "\xE9", 0x142) == L"\u0141\u00E9\u0142 |"s);
    CHECK(FormatToString("a%cb", 0) == "a");
}

TEST_CASE("arguments are taken in order, and only by known conversions")
{
    CHECK(FormatToString("%q%d %5% %*d|%.*d %Ld %d%", 1, -5, 42, -3, 7, 1LL << 40, 2) ==
          "1 % 42   |7 1099511627776 2");
    CHECK(FormatToString("a%-05.").size() == 1);
}

TEST_CASE("output ends at its limit")
{
    char narrow[] = "######";
    CHECK(FormatToBuffer(narrow, 4, "%s", "abcdef") == 3);
    CHECK(std::string(narrow, 6) == "abc\0##"s);
    CHECK(FormatToBuffer(narrow, 4, "%5s", "abcde") == 3);
    CHECK(narrow == "abc"s);
    CHECK(FormatToBuffer(narrow, 6, "%.3m", "a\0b") == 3);

    wchar_t wide[3];
    CHECK(FormatToWideBuffer(wide, 3, L"%d", 12345) == 2);
    CHECK(wide == L"12"s);

    ByteBuffer buffer;
    buffer.AppendFormat("%d", 1);
    buffer.AppendFormat("%s", std::string(40'000, 'x').c_str());
    CHECK(buffer.View() == "1" + std::string(32'767, 'x'));
}

TEST_CASE("a huge width, precision or length only fills the output")
{
    const std::string longText(3 << 20, ' ');
    for (const std::string& text :
         {FormatToString("%99999999999999999999d", 1), FormatToString("%*d", INT_MIN, 1),
          FormatToString("%+#.*x", INT_MAX, 1), FormatToString("%:+.4294967297d", 1),
          FormatToString("%.*f", INT_MAX, 0.5), FormatToString("%0*I", INT_MAX, 1),
          FormatToString("%*s", INT_MAX, "a"), FormatToString("%.*e", INT_MAX, longText.c_str()),
          FormatToString("%U", longText.c_str())})
        CHECK(text.size() == MaxFormattedLength);
}

} // namespace
} // namespace tessel::test
