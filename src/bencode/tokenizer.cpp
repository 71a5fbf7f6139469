#include "bencode/tokenizer.h"

#include <cstdint>

namespace tessel {

BencToken BencParser::NextToken(std::string_view& text)
{
    text = {};
    if (cursor == end)
        return BencToken::EndOfInput;
    if (AtDigit())
        return ReadString(*cursor++, text);

    switch (*cursor++) {
    case 'i': return ReadInteger(text);
    case 'l': return BencToken::ListStart;
    case 'd': return BencToken::DictStart;
    case 'e': return BencToken::End;
    default: return BencToken::Error;
    }
}

BencToken BencParser::ReadString(char firstDigit, std::string_view& text)
{
    std::int64_t length = firstDigit - '0';
    while (AtDigit()) {
        length = length * 10 + (*cursor++ - '0');
        if (length > INT32_MAX)
            return BencToken::Error;
    }
    if (!At(':') || length >= end - cursor)
        return BencToken::Error;

    text = {cursor + 1, static_cast<std::size_t>(length)};
    cursor += 1 + length;
    return BencToken::String;
}

BencToken BencParser::ReadInteger(std::string_view& text)
{
    constexpr std::ptrdiff_t FieldLength = 13;

    char* const first = cursor;
    if (At('-'))
        ++cursor;
    while (AtDigit())
        ++cursor;

    if (At(':')) {
        if (end - first > FieldLength)
            cursor = first + FieldLength;
        *cursor = 'e';
    }
    text = {first, static_cast<std::size_t>(cursor - first)};
    if (At('e'))
        ++cursor;
    return BencToken::Integer;
}

} // namespace tessel
