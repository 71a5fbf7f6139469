#pragma once

#include <string_view>

namespace tessel {

enum class BencToken {
    Error = 0,
    Integer = 1,
    String = 2,
    ListStart = 3,
    DictStart = 4,
    End = 5,
    EndOfInput = 6,
};

class IBencParser {
public:
    virtual ~IBencParser() = default;
    // `text` receives the characters of an integer or the bytes of a string, and is null otherwise.
    virtual BencToken NextToken(std::string_view& text) = 0;
};

// Splits the caller's bytes into tokens and never looks outside them. Integers are read leniently: the
// closing 'e' is optional, and digits that run into a ':' start a field of 13 characters, the byte behind
// which is overwritten with 'e'.
class BencParser : public IBencParser {
public:
    BencParser(char* begin, char* end) : cursor(begin), end(end) {}

    BencToken NextToken(std::string_view& text) override;
    char* Cursor() const { return cursor; }

private:
    BencToken ReadString(char firstDigit, std::string_view& text);
    BencToken ReadInteger(std::string_view& text);
    bool At(char byte) const { return cursor != end && *cursor == byte; }
    bool AtDigit() const { return cursor != end && *cursor >= '0' && *cursor <= '9'; }

    char* cursor;
    char* end;
};

} // namespace tessel
