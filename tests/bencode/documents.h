#pragma once

#include "bencode/entity.h"

namespace tessel::test {

// Empty when the document is malformed.
inline BencodedDict Parsed(std::string document)
{
    BencodedDict value;
    BencEntity::Parse(document.data(), value, document.data() + document.size());
    return value;
}

inline std::string Serialized(const BencEntity& value)
{
    ByteBuffer bytes;
    BencEntity::Serialize(bytes, value);
    return std::string{bytes.View()};
}

} // namespace tessel::test
