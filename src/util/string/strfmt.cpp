#include "util/string/strfmt.h"

#include "core/byte_buffer.h"
#include "util/string/format_driver.h"

#include <algorithm>
#include <type_traits>

namespace tessel {
namespace {

// Writes into an output of `Char`, wherever `Claim` finds the room.
template <typename Char>
class TextFormatter : public Formatter {
protected:
    using Formatter::Formatter;
    ~TextFormatter() = default;

private:
    virtual Char* Claim(std::size_t count) = 0;

    void WriteNarrow(std::string_view text) final { Store(text); }
    void WriteWide(std::wstring_view text) final { Store(text); }

    template <typename From>
    void Store(std::basic_string_view<From> text)
    {
        std::ranges::transform(text, Claim(text.size()), [](From unit) {
            return static_cast<Char>(static_cast<std::make_unsigned_t<From>>(unit));
        });
    }
};

template <typename Char>
class FixedFormatter final : public TextFormatter<Char> {
public:
    FixedFormatter(Char* buffer, std::size_t limit) : TextFormatter<Char>(limit), buffer(buffer) {}

private:
    Char* Claim(std::size_t) override { return buffer + this->Written(); }

    Char* buffer;
};

template <typename Char>
class GrowingFormatter final : public TextFormatter<Char> {
public:
    GrowingFormatter() : TextFormatter<Char>(MaxFormattedLength) {}

    MallocPtr<Char> Finish()
    {
        *Claim(1) = 0;
        return buffer.Detach<Char>();
    }

private:
    Char* Claim(std::size_t count) override { return static_cast<Char*>(buffer.Extend(count, sizeof(Char))); }

    ByteBuffer buffer;
};

template <typename Char, typename Driver>
std::int32_t FormatFixed(Char* buffer, std::size_t size, Driver drive, const Char* format, va_list args)
{
    if (size == 0)
        return 0;
    FixedFormatter<Char> formatter{buffer, std::min<std::size_t>(size - 1, INT32_MAX)};
    drive(formatter, format, args);
    buffer[formatter.Written()] = 0;
    return static_cast<std::int32_t>(formatter.Written());
}

} // namespace

MallocPtr<char> AllocFormat(const char* format, va_list args)
{
    GrowingFormatter<char> formatter;
    FormatNarrow(formatter, format, args);
    return formatter.Finish();
}

MallocPtr<wchar_t> AllocFormatWide(const wchar_t* format, va_list args)
{
    GrowingFormatter<wchar_t> formatter;
    FormatWide(formatter, format, args);
    return formatter.Finish();
}

std::string FormatToString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    MallocPtr<char> text = AllocFormat(format, args);
    va_end(args);
    return StringFromMalloc(std::move(text));
}

std::wstring FormatToWideString(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    MallocPtr<wchar_t> text = AllocFormatWide(format, args);
    va_end(args);
    return WideStringFromMalloc(std::move(text));
}

std::int32_t FormatToBuffer(char* buffer, std::size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::int32_t count = FormatFixed(buffer, size, FormatNarrow, format, args);
    va_end(args);
    return count;
}

std::int32_t FormatToWideBuffer(wchar_t* buffer, std::size_t size, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::int32_t count = FormatFixed(buffer, size, FormatWide, format, args);
    va_end(args);
    return count;
}

void ByteBuffer::AppendFormat(const char* format, ...)
{
    char area[32768];
    va_list args;
    va_start(args, format);
    const std::int32_t count = FormatFixed(area, sizeof area, FormatNarrow, format, args);
    va_end(args);
    Append(area, count);
}

} // namespace tessel
