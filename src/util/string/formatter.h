#pragma once

#include <array>
#include <cstdarg>
#include <cstdint>
#include <string_view>

namespace tessel {

class BencEntity;

using FormatFlags = unsigned;
inline constexpr FormatFlags FlagLeft = 1 << 0;       // '-'
inline constexpr FormatFlags FlagPlus = 1 << 1;       // '+'
inline constexpr FormatFlags FlagBlank = 1 << 2;      // ' '
inline constexpr FormatFlags FlagAlternate = 1 << 3;  // '#'
inline constexpr FormatFlags FlagZeroPad = 1 << 4;    // '0'
inline constexpr FormatFlags FlagFixedPoint = 1 << 5; // ':'
inline constexpr FormatFlags FlagUpperCase = 1 << 6;  // these two follow from the conversion
inline constexpr FormatFlags FlagSigned = 1 << 7;

// A width or precision that the directive does not give.
inline constexpr std::int32_t Absent = -1;

inline constexpr const char* NullText = "<NULL>";
inline constexpr const char* ErrorText = "<ERROR>";

struct Directive {
    FormatFlags flags = 0;
    std::int32_t width = Absent;
    std::int32_t precision = Absent;
    bool is64Bit = false;
    wchar_t conversion = 0;
};

// What "%a" and "%A" print.
struct SockAddr {
    static constexpr std::uint8_t FamilyIPv4 = 2;

    std::uint8_t family;                  // anything else is IPv6
    std::array<std::uint8_t, 16> address; // network byte order; IPv4 takes the last four
    std::uint16_t port;                   // host byte order
};

// The sink of one formatting call. Every write is cut to the room left before it reaches the output, and
// nothing here needs memory in proportion to a width, precision or length.
class Formatter {
public:
    std::size_t Written() const { return written; }
    std::size_t Room() const { return limit - written; }

    void Write(std::string_view text);
    void Write(std::wstring_view text);
    void Pad(char character, std::int64_t count);
    // An empty text writes nothing, not even its padding.
    void PutString(std::string_view text, std::int32_t width, FormatFlags flags);
    void PutWideString(std::wstring_view text, std::int32_t width, FormatFlags flags);
    // False for the conversions it leaves to the driver, and for unknown ones.
    bool PutDirective(const Directive& directive, va_list& args);

    // format_numbers.cpp
    void PutInteger(std::uint64_t value, unsigned base, std::int32_t width, std::int32_t precision,
                    FormatFlags flags);
    void PutDouble(double value, std::int32_t width, std::int32_t precision, FormatFlags flags);
    void PutByteSize(std::int64_t count, std::int32_t width, FormatFlags flags, bool forceUnit);

    // format_network.cpp
    void PutIPv4(std::uint32_t address, std::int32_t width, std::int32_t precision, FormatFlags flags);
    void PutIPv6(const void* address, std::int32_t width, std::int32_t precision, FormatFlags flags);
    void PutSockAddr(const SockAddr* address, std::int32_t width, std::int32_t precision, FormatFlags flags,
                     bool withPort);
    void PutUrlEncoded(const char* bytes, std::int64_t length);
    void PutPercentEncoded(const char* bytes, std::int64_t length);

protected:
    explicit Formatter(std::size_t limit) : limit(limit) {}
    ~Formatter() = default;

private:
    virtual void WriteNarrow(std::string_view text) = 0;
    virtual void WriteWide(std::wstring_view text) = 0;

    template <typename Text>
    void PutJustified(Text text, std::int32_t width, FormatFlags flags);
    // Adds blanks until `width` characters have been written since `start`.
    void PadToWidth(std::size_t start, std::int32_t width);

    std::size_t written = 0;
    const std::size_t limit;
};

// A seam: renders "%D". The bencode layer, which itself formats through this engine, supplies the body.
void PutBencodeDump(Formatter& formatter, const BencEntity* value);

} // namespace tessel
