#include "fs/util/path_vector.h"

#include <algorithm>

namespace tessel {

void TokenVector::Assign(std::wstring_view text)
{
    clear();
    Split(text);
}

void TokenVector::Split(std::wstring_view text)
{
    text = text.substr(0, text.find(L'\0'));
    while (!text.empty()) {
        const std::wstring_view piece = text.substr(0, text.find(separator));
        if (!piece.empty())
            emplace_back(piece);
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
    }
}

std::wstring TokenVector::Join(wchar_t joiner, std::uint64_t count) const
{
    constexpr std::size_t UsualLength = 256;
    std::wstring text;
    text.reserve(UsualLength);
    for (std::size_t i = 0; i < size() && (count == 0 || i < count); ++i) {
        if (i != 0)
            text += joiner;
        text += (*this)[i];
    }
    return text;
}

bool TokenVector::Equals(const TokenVector& other) const
{
    return separator == other.separator && std::ranges::equal(*this, other);
}

void PathVector::Assign(std::wstring_view path)
{
    if (path.empty())
        return;

    std::size_t rootLength = 0;
    if (path.size() >= 6 && path.starts_with(LR"(\\?\)")) {
        if (path[5] == L':')
            rootLength = 6;
        else if (path.size() >= 10 && path.starts_with(LR"(\\?\UNC\)"))
            rootLength = 7;
        else
            return;
    } else if (path.size() >= 3 && path.starts_with(LR"(\\)")) {
        rootLength = 1;
    }

    clear();
    if (rootLength != 0) {
        emplace_back(path.substr(0, rootLength));
        path.remove_prefix(std::min(rootLength + 1, path.size()));
    }
    Split(path);
}

} // namespace tessel
