#include "core/byte_buffer.h"

#include "support/testing.h"

namespace tessel::test {
namespace {

TEST_CASE("a buffer grows to what is needed, to double, and to at least 16")
{
    const struct {
        std::size_t first, second, capacity;
    } cases[] = {{0, 0, 0}, {1, 0, 16}, {10, 6, 16}, {10, 20, 32}, {100, 0, 100}, {16, 100, 116}};
    for (auto [first, second, capacity] : cases) {
        CAPTURE(first);
        ByteBuffer buffer;
        buffer.Append(std::string(first, 'a'));
        buffer.Append(std::string(second, 'b'));
        CHECK(buffer.Capacity() == capacity);
        CHECK(buffer.View() == std::string(first, 'a') + std::string(second, 'b'));
    }
}

TEST_CASE("a size that cannot be had throws and keeps the content")
{
    ByteBuffer buffer;
    buffer.Append("abc");
    CHECK_THROWS_AS(buffer.Extend(SIZE_MAX - 1), std::bad_alloc);
    CHECK_THROWS_AS(buffer.Extend(SIZE_MAX / 2 + 1, 2), std::bad_alloc);
    CHECK(buffer.View() == "abc");
}

TEST_CASE("assigned bytes have an uncounted NUL behind them")
{
    ByteBuffer buffer;
    buffer.Assign("0123456789abcdefXX", 16);
    CHECK(buffer.Capacity() == 17);
    CHECK(buffer.Data() == "0123456789abcdef"s);

    buffer.AssignUtf8(L"\u00E9\U0001F600");
    CHECK(buffer.Length() == 6);
    CHECK(buffer.Data() == "\xC3\xA9\xF0\x9F\x98\x80"s);

    buffer.AssignUtf8(L"");
    CHECK(buffer.Data() == ""s);
    buffer.AssignUtf8(nullptr);
    CHECK(!buffer.Data());
}

TEST_CASE("Detach hands over the content, or null when there is none")
{
    ByteBuffer buffer;
    buffer.Reserve(4096);
    CHECK(StringFromMalloc(buffer.Detach()).empty());
    CHECK(buffer.Capacity() == 0);

    buffer.Append(L"wide", 5, sizeof(wchar_t));
    CHECK(WideStringFromMalloc(buffer.Detach<wchar_t>()) == L"wide"s);
    CHECK(!buffer.Data());
    CHECK(buffer.Length() == 0);
}

TEST_CASE("a borrowed block is neither grown nor freed")
{
    char block[] = "abcd";
    CHECK(ByteBuffer::Borrow(block, 4).Data() == &block[0]);

    ByteBuffer buffer = ByteBuffer::Borrow(block, 3);
    buffer.Append("X");
    CHECK(buffer.View() == "abcX");
    CHECK(block == "abcd"s);
}

} // namespace
} // namespace tessel::test
