#include "util/string/formatter.h"

#include "core/stdafx.h"

#include <algorithm>
#include <cstring>
#include <ws2tcpip.h>

namespace tessel {
namespace {

bool IsIPv4(const SockAddr& address)
{
    constexpr std::uint8_t MappedPrefix[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    return address.family == SockAddr::FamilyIPv4 ||
           std::equal(std::begin(MappedPrefix), std::end(MappedPrefix), address.address.begin());
}

std::uint32_t IPv4Of(const SockAddr& address)
{
    std::uint32_t lastFour = 0;
    std::memcpy(&lastFour, address.address.end() - sizeof lastFour, sizeof lastFour);
    return ntohl(lastFour);
}

bool IsSafeInUrl(char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           std::string_view{"-./_~"}.find(byte) != std::string_view::npos;
}

void PutEscaped(Formatter& formatter, const char* bytes, std::int64_t length, bool keepSafeBytes)
{
    TESSEL_CHECK(length >= 0);
    for (; length != 0 && formatter.Room() != 0; --length, ++bytes) {
        if (keepSafeBytes && IsSafeInUrl(*bytes)) {
            formatter.Write({bytes, 1});
        } else {
            formatter.Write("%");
            formatter.PutInteger(static_cast<std::uint8_t>(*bytes), 16, Absent, 2, 0);
        }
    }
}

} // namespace

void Formatter::PutIPv4(std::uint32_t address, std::int32_t width, std::int32_t precision, FormatFlags flags)
{
    // Under '0' the width is that of each octet, unless '-' claims it for the whole address.
    std::int32_t octetWidth = Absent;
    if (flags & FlagZeroPad)
        octetWidth = flags & FlagLeft && width != 0 ? 3 : width;

    const std::size_t start = written;
    for (const int shift : {24, 16, 8, 0}) {
        PutInteger(address >> shift & 0xFF, 10, octetWidth, precision, FlagZeroPad);
        Write(shift != 0 ? "." : "");
    }
    PadToWidth(start, width);
}

void Formatter::PutIPv6(const void* address, std::int32_t width, std::int32_t precision, FormatFlags flags)
{
    char buffer[40];
    const char* converted = inet_ntop(AF_INET6, address, buffer, sizeof buffer);
    const std::string_view text = converted ? converted : ErrorText;
    PutString(precision == Absent ? text : text.substr(0, precision), width, flags);
}

void Formatter::PutSockAddr(const SockAddr* address, std::int32_t width, std::int32_t precision,
                            FormatFlags flags, bool withPort)
{
    const std::size_t start = written;
    if (IsIPv4(*address)) {
        PutIPv4(IPv4Of(*address), 0, precision, flags);
    } else {
        Write(withPort ? "[" : "");
        PutIPv6(address->address.data(), Absent, precision, 0);
        Write(withPort ? "]" : "");
    }
    if (withPort) {
        Write(":");
        PutInteger(address->port, 10, Absent, precision, 0);
    }
    PadToWidth(start, width);
}

void Formatter::PutUrlEncoded(const char* bytes, std::int64_t length)
{
    PutEscaped(*this, bytes, length, true);
}

void Formatter::PutPercentEncoded(const char* bytes, std::int64_t length)
{
    PutEscaped(*this, bytes, length, false);
}

} // namespace tessel
