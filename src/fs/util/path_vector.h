#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessel {

// A text held as its non-empty pieces between separators. A plain value; never delete one through this type.
class TokenVector : public std::vector<std::wstring> {
public:
    TokenVector() = default;
    explicit TokenVector(std::wstring_view text) { Split(text); }

    virtual void Assign(std::wstring_view text);
    // Appends the pieces of the text, which ends at its first NUL.
    void Split(std::wstring_view text);
    // The first `count` tokens, or all of them for a count of 0.
    std::wstring Join(wchar_t joiner, std::uint64_t count = 0) const;
    bool Equals(const TokenVector& other) const;

    wchar_t separator = L'\\';
};

// The components of a Windows path. The first may be a root that holds backslashes itself: "\\?\C:",
// "\\?\UNC", or "\" for the two that start a server path. Joining gives the path back.
class PathVector : public TokenVector {
public:
    explicit PathVector(std::wstring_view path) { PathVector::Assign(path); }
    PathVector(const PathVector&) = default;
    PathVector& operator=(const PathVector&) = default;
    virtual ~PathVector() = default;

    // An empty path, and a "\\?\" form other than drive or UNC, leave the tokens as they are.
    void Assign(std::wstring_view path) override;
    virtual bool Equals(const TokenVector& other) const { return TokenVector::Equals(other); }
};

} // namespace tessel
