#include "util/string/formatter.h"

#include "lang/ui_strings.h"

#include <algorithm>
#include <cmath>

namespace tessel {
namespace {

std::string_view SignOf(bool negative, FormatFlags flags)
{
    if (negative)
        return "-";
    if (flags & FlagPlus)
        return "+";
    return flags & FlagBlank ? " " : "";
}

using DigitBuffer = std::array<char, 64>;

std::string_view ToDigits(std::uint64_t value, unsigned base, bool upperCase, DigitBuffer& buffer)
{
    const char* symbols =
        upperCase ? "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ" : "0123456789abcdefghijklmnopqrstuvwxyz";
    auto first = buffer.end();
    do {
        *--first = symbols[value % base];
        value /= base;
    } while (value != 0);
    return {first, buffer.end()};
}

// The fraction of a double, held exactly, so that its digits carry no rounding error of their own.
class ExactFraction {
public:
    // A double has at most this many binary places, and so at most as many decimal ones.
    static constexpr int MostPlaces = 1074;

    explicit ExactFraction(double fraction)
    {
        for (std::uint32_t& limb : limbs) {
            fraction *= 0x1p32;
            limb = static_cast<std::uint32_t>(fraction);
            fraction -= limb;
        }
    }

    char TakeDigit()
    {
        std::uint64_t carry = 0;
        for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
            carry += std::uint64_t{*limb} * 10;
            *limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        return static_cast<char>('0' + carry);
    }

    bool IsHalfOrMore() const { return limbs.front() >> 31 != 0; }

private:
    std::array<std::uint32_t, MostPlaces / 32 + 1> limbs;
};

struct SizeUnit {
    std::int64_t largestCount;
    int shift;
    UiStringId name;
};

constexpr SizeUnit SizeUnits[] = {
    {(1LL << 20) - 1, 10, UiUnitKilobytes},
    {(1LL << 30) - 1, 20, UiUnitMegabytes},
    {(1LL << 40) - 1, 30, UiUnitGigabytes},
    {(1LL << 50) - 1, 40, UiUnitTerabytes},
    // Exabytes take over early, at about 40.96 PB.
    {(1LL << 62) / 100, 50, UiUnitPetabytes},
    {INT64_MAX, 60, UiUnitExabytes},
};

std::int64_t HundredthsOf(std::int64_t count, const SizeUnit& unit)
{
    // Where the product would overflow, the lowest bits are far too small to show.
    const int dropped = count > INT64_MAX / 100 ? 7 : 0;
    return (count >> dropped) * 100 >> (unit.shift - dropped);
}

} // namespace

void Formatter::PutInteger(std::uint64_t value, unsigned base, std::int32_t width, std::int32_t precision,
                           FormatFlags flags)
{
    if (base < 2 || base > 36)
        return;

    const bool negative = flags & FlagSigned && static_cast<std::int64_t>(value) < 0;
    const std::string_view sign = flags & FlagSigned ? SignOf(negative, flags) : "";
    const std::string_view prefix = flags & FlagAlternate ? "0x" : "";
    DigitBuffer buffer;
    std::string_view digits = ToDigits(negative ? 0 - value : value, base, flags & FlagUpperCase, buffer);
    const std::int64_t zeros = std::max<std::int64_t>(precision - std::ssize(digits), 0);

    // In fixed point, only the last `precision` digits stay behind the point.
    std::string_view whole;
    std::string_view point;
    if (flags & FlagFixedPoint && precision != Absent) {
        point = ".";
        whole = "0";
        if (std::ssize(digits) > precision) {
            whole = digits.substr(0, digits.size() - precision);
            digits.remove_prefix(whole.size());
        }
    }

    const std::size_t textLength = sign.size() + prefix.size() + whole.size() + point.size() + digits.size();
    const std::int64_t pad = std::max<std::int64_t>(width - zeros - static_cast<std::int64_t>(textLength), 0);
    const FormatFlags placement = flags & (FlagLeft | FlagZeroPad);

    Pad(' ', placement == 0 ? pad : 0);
    Write(sign);
    Write(prefix);
    Pad('0', placement & FlagZeroPad ? pad : 0);
    Write(whole);
    Write(point);
    Pad('0', zeros);
    Write(digits);
    Pad(' ', placement == FlagLeft ? pad : 0);
}

void Formatter::PutDouble(double value, std::int32_t width, std::int32_t precision, FormatFlags flags)
{
    const std::size_t start = written;
    const double magnitude = std::fabs(value);
    if (std::isnan(value) || magnitude >= 0x1p64) {
        PutString(ErrorText, width, FlagLeft);
        return;
    }

    auto whole = static_cast<std::uint64_t>(magnitude);
    ExactFraction fraction{magnitude - static_cast<double>(whole)};
    const std::int32_t places = precision == Absent ? 6 : precision;
    const std::size_t count = std::min(places, ExactFraction::MostPlaces);
    std::array<char, ExactFraction::MostPlaces> digits;
    std::generate_n(digits.begin(), count, [&] { return fraction.TakeDigit(); });

    if (fraction.IsHalfOrMore()) {
        std::size_t place = count;
        while (place != 0 && digits[place - 1] == '9')
            digits[--place] = '0';
        if (place != 0)
            ++digits[place - 1];
        else
            ++whole;
    }

    Write(SignOf(value < 0, flags));
    PutInteger(whole, 10, Absent, Absent, 0);
    Write(".");
    Write({digits.data(), count});
    Pad('0', places - count);
    PadToWidth(start, width);
}

void Formatter::PutByteSize(std::int64_t count, std::int32_t width, FormatFlags flags, bool forceUnit)
{
    const std::size_t start = written;
    std::int64_t number = count;
    std::int32_t decimals = Absent;
    UiStringId name = UiUnitBytes;

    if (count >= (forceUnit ? 0 : 1024)) {
        const SizeUnit& unit = *std::ranges::lower_bound(SizeUnits, count, {}, &SizeUnit::largestCount);
        const std::int64_t hundredths = HundredthsOf(count, unit);
        const bool adaptive = flags & FlagAlternate && hundredths != 0;
        name = unit.name;
        if (adaptive && hundredths >= 10'000) {
            number = hundredths / 100;
        } else if (adaptive && hundredths < 1'000) {
            number = hundredths;
            decimals = 2;
        } else {
            number = hundredths / 10;
            decimals = 1;
        }
    }

    PutInteger(number, 10, Absent, decimals, (flags & (FlagPlus | FlagBlank)) | FlagSigned | FlagFixedPoint);
    Write(" ");
    Write(UiStrings[name]);
    PadToWidth(start, width);
}

} // namespace tessel
