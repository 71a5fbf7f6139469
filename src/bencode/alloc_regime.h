#pragma once

#include "bencode/entity.h"

namespace tessel {

// How the parser makes the buffers of keys and strings.
class BencEntity::AllocRegime {
public:
    virtual ~AllocRegime() = default;

    virtual std::unique_ptr<ByteBuffer> NewKey(std::string_view bytes) = 0;
    virtual std::unique_ptr<ByteBuffer> NewString(std::string_view bytes) = 0;
    virtual bool KeepIntegerAsText() const { return false; }
};

// Copies them to the heap, so that the value outlives its input.
class BencEntity::AllocateMemRegime : public virtual AllocRegime {
public:
    std::unique_ptr<ByteBuffer> NewKey(std::string_view bytes) override { return NewString(bytes); }

    std::unique_ptr<ByteBuffer> NewString(std::string_view bytes) override
    {
        auto copy = std::make_unique<ByteBuffer>();
        copy->Assign(bytes.data(), bytes.size());
        return copy;
    }
};

} // namespace tessel
