#include "util/string/format_driver.h"

#include <algorithm>
#include <cstdlib>
#include <type_traits>

namespace tessel {
namespace {

FormatFlags FlagOf(wchar_t character)
{
    switch (character) {
    case '-': return FlagLeft;
    case '+': return FlagPlus;
    case ' ': return FlagBlank;
    case '#': return FlagAlternate;
    case '0': return FlagZeroPad;
    case ':': return FlagFixedPoint;
    default: return 0;
    }
}

std::int32_t Saturate(std::int64_t number)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(number, INT32_MAX));
}

template <typename Char>
std::int32_t ParseNumber(const Char*& next)
{
    std::int32_t number = Absent;
    for (; *next >= '0' && *next <= '9'; ++next)
        number = Saturate(std::int64_t{10} * std::max(number, 0) + (*next - '0'));
    return number;
}

// Reads from the '%' up to the conversion character, and leaves `next` on that.
template <typename Char>
Directive ParseDirective(const Char*& next, va_list& args)
{
    Directive directive;
    for (++next; FlagOf(*next) != 0; ++next)
        directive.flags |= FlagOf(*next);

    if (*next == '*') {
        ++next;
        const std::int64_t width = va_arg(args, std::int32_t);
        directive.flags |= width < 0 ? FlagLeft : 0;
        directive.width = Saturate(std::abs(width));
    } else {
        directive.width = ParseNumber(next);
    }

    if (*next == '.') {
        if (*++next == '*') {
            ++next;
            directive.precision = std::max(va_arg(args, std::int32_t), 0);
        } else {
            directive.precision = ParseNumber(next);
        }
    }

    if (*next == 'L' || *next == 'l')
        directive.is64Bit = *next++ == 'L';
    directive.conversion = *next;
    return directive;
}

void PutText(Formatter& formatter, std::string_view text, const Directive& directive)
{
    formatter.PutString(text, directive.width, directive.flags);
}

void PutText(Formatter& formatter, std::wstring_view text, const Directive& directive)
{
    formatter.PutWideString(text, directive.width, directive.flags);
}

template <typename Char>
std::basic_string_view<Char> AtMost(const Char* text, std::int32_t precision)
{
    if (precision == Absent)
        return text;
    // The text need not be terminated within the precision, so it is not measured beyond it.
    std::int32_t length = 0;
    while (length < precision && text[length] != 0)
        ++length;
    return {text, static_cast<std::size_t>(length)};
}

template <typename Char>
void PutTextArgument(Formatter& formatter, const Directive& directive, va_list& args)
{
    const Char* text = va_arg(args, const Char*);
    // Windows never maps the first 64 KiB, so such a value is an integer passed in a text's place.
    constexpr std::uintptr_t LowestAddress = 0x10000;
    if (reinterpret_cast<std::uintptr_t>(text) < LowestAddress)
        PutText(formatter, AtMost(text ? ErrorText : NullText, directive.precision), directive);
    else
        PutText(formatter, AtMost(text, directive.precision), directive);
}

// The conversions whose meaning depends on the width of the format's characters.
template <typename Char>
void PutTextDirective(Formatter& formatter, const Directive& directive, va_list& args)
{
    using OtherChar = std::conditional_t<std::is_same_v<Char, char>, wchar_t, char>;
    if (directive.conversion == 's') {
        PutTextArgument<Char>(formatter, directive, args);
    } else if (directive.conversion == 'S') {
        PutTextArgument<OtherChar>(formatter, directive, args);
    } else if (directive.conversion == 'c') {
        const auto character = static_cast<Char>(va_arg(args, int));
        PutText(formatter, std::basic_string_view<Char>{&character, 1}, directive);
    }
}

template <typename Char>
void Drive(Formatter& formatter, const Char* next, va_list& args)
{
    while (formatter.Room() != 0) {
        const Char* literal = next;
        while (*next != 0 && *next != '%')
            ++next;
        formatter.Write(std::basic_string_view<Char>{literal, next});
        if (*next == 0 || formatter.Room() == 0)
            return;

        const Directive directive = ParseDirective(next, args);
        if (*next++ == 0)
            return;
        if (!formatter.PutDirective(directive, args))
            PutTextDirective<Char>(formatter, directive, args);
    }
}

} // namespace

void FormatNarrow(Formatter& formatter, const char* format, va_list args)
{
    Drive(formatter, format, args);
}

void FormatWide(Formatter& formatter, const wchar_t* format, va_list args)
{
    Drive(formatter, format, args);
}

} // namespace tessel
