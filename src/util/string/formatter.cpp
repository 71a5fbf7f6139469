#include "util/string/formatter.h"

#include "core/check.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace tessel {
namespace {

void PutIntegerArgument(Formatter& formatter, const Directive& directive, va_list& args, unsigned base,
                        FormatFlags extraFlags = 0)
{
    std::uint64_t value = 0;
    if (directive.is64Bit)
        value = va_arg(args, std::uint64_t);
    else if (extraFlags & FlagSigned)
        value = std::int64_t{va_arg(args, std::int32_t)};
    else
        value = va_arg(args, std::uint32_t);
    formatter.PutInteger(value, base, directive.width, directive.precision, directive.flags | extraFlags);
}

// The flags apply to each group of `groupSize` bytes.
void PutHexGroups(Formatter& formatter, std::span<const std::uint8_t> bytes, int groupSize, FormatFlags flags)
{
    for (; !bytes.empty(); bytes = bytes.subspan(groupSize)) {
        std::uint32_t group = 0;
        for (const std::uint8_t byte : bytes.first(groupSize))
            group = group << 8 | byte;
        formatter.PutInteger(group, 16, Absent, 2 * groupSize, flags);
    }
}

void PutByteVector(Formatter& formatter, const std::vector<std::uint8_t>* bytes, FormatFlags flags)
{
    constexpr std::size_t MostBytes = 1024;
    if (bytes)
        PutHexGroups(formatter, {bytes->data(), std::min(bytes->size(), MostBytes)}, 1, flags);
}

void PutHash(Formatter& formatter, const std::uint8_t* hash, FormatFlags flags)
{
    constexpr std::size_t HashSize = 20;
    if (hash)
        PutHexGroups(formatter, {hash, HashSize}, 4, flags);
}

void PutEncoded(Formatter& formatter, const char* bytes, const Directive& directive)
{
    const bool counted = bytes && directive.precision != Absent;
    if (!bytes)
        bytes = NullText;
    const std::int64_t length = counted ? directive.precision : std::strlen(bytes);
    if (directive.conversion == 'U')
        formatter.PutUrlEncoded(bytes, length);
    else
        formatter.PutPercentEncoded(bytes, length);
}

} // namespace

void Formatter::Write(std::string_view text)
{
    text = text.substr(0, Room());
    WriteNarrow(text);
    written += text.size();
}

void Formatter::Write(std::wstring_view text)
{
    text = text.substr(0, Room());
    WriteWide(text);
    written += text.size();
}

void Formatter::Pad(char character, std::int64_t count)
{
    TESSEL_CHECK(count >= 0);
    std::array<char, 64> run;
    run.fill(character);
    for (; count > 0 && Room() != 0; count -= std::ssize(run))
        Write({run.data(), static_cast<std::size_t>(std::min<std::int64_t>(count, std::ssize(run)))});
}

void Formatter::PadToWidth(std::size_t start, std::int32_t width)
{
    Pad(' ', std::max<std::int64_t>(width - static_cast<std::int64_t>(written - start), 0));
}

template <typename Text>
void Formatter::PutJustified(Text text, std::int32_t width, FormatFlags flags)
{
    const bool fillsWidth = std::ssize(text) == width;
    text = text.substr(0, Room());
    if (text.empty())
        return;

    const std::int64_t blanks = fillsWidth ? 0 : std::max<std::int64_t>(width - std::ssize(text), 0);
    Pad(' ', flags & FlagLeft ? 0 : blanks);
    Write(text);
    Pad(' ', flags & FlagLeft ? blanks : 0);
}

void Formatter::PutString(std::string_view text, std::int32_t width, FormatFlags flags)
{
    PutJustified(text, width, flags);
}

void Formatter::PutWideString(std::wstring_view text, std::int32_t width, FormatFlags flags)
{
    PutJustified(text, width, flags);
}

bool Formatter::PutDirective(const Directive& directive, va_list& args)
{
    const auto [flags, width, precision, is64Bit, conversion] = directive;
    switch (conversion) {
    case '%': Write("%"); break;
    case 'd':
    case 'i': PutIntegerArgument(*this, directive, args, 10, FlagSigned); break;
    case 'u': PutIntegerArgument(*this, directive, args, 10); break;
    case 'x': PutIntegerArgument(*this, directive, args, 16); break;
    case 'X': PutIntegerArgument(*this, directive, args, 16, FlagUpperCase); break;
    case 'o': PutIntegerArgument(*this, directive, args, 8); break;
    case 'b': PutIntegerArgument(*this, directive, args, 2); break;
    case 'p':
        PutInteger(reinterpret_cast<std::uintptr_t>(va_arg(args, const void*)), 16, width,
                   precision == Absent ? std::int32_t{2 * sizeof(void*)} : precision, flags | FlagAlternate);
        break;
    case 'f': PutDouble(va_arg(args, double), width, precision, flags); break;
    case 'I': PutIPv4(va_arg(args, std::uint32_t), width, precision, flags); break;
    case 'V': PutIPv6(va_arg(args, const void*), width, precision, flags); break;
    case 'a':
    case 'A': PutSockAddr(va_arg(args, const SockAddr*), width, precision, flags, conversion == 'A'); break;
    case 'Z': PutByteSize(va_arg(args, std::int64_t), width, flags, false); break;
    case 'z':
        PutByteSize(std::min<std::uint64_t>(va_arg(args, std::size_t), INT64_MAX), width, flags, true);
        break;
    case 'U':
    case 'e': PutEncoded(*this, va_arg(args, const char*), directive); break;
    case 'm':
        PutString({va_arg(args, const char*), static_cast<std::size_t>(std::max(precision, 0))}, width,
                  flags);
        break;
    case 'B':
        PutByteVector(*this, va_arg(args, const std::vector<std::uint8_t>*), flags | FlagUpperCase);
        break;
    case 'H': PutHash(*this, va_arg(args, const std::uint8_t*), flags | FlagUpperCase); break;
    case 'h': PutHash(*this, va_arg(args, const std::uint8_t*), flags); break;
    case 'D': PutBencodeDump(*this, va_arg(args, const BencEntity*)); break;
    default: return false;
    }
    return true;
}

} // namespace tessel
