#pragma once

#include "core/stdafx.h"

namespace tessel {

// A read-only block of bytes.
class DataContainer {
public:
    static constexpr std::int32_t Ready = 0;

    virtual ~DataContainer() = default;

    virtual const std::uint8_t* Data() const = 0;
    virtual std::uint64_t Size() const = 0;
    virtual std::int32_t Status() const = 0;
    // Gives the bytes up early; the status stays.
    virtual void Release() = 0;
};

// A resource of a module, which must stay loaded meanwhile.
class ResourceData final : public DataContainer {
public:
    static constexpr std::int32_t NotLoaded = 1;
    static constexpr std::int32_t NotFound = 2;
    static constexpr std::int32_t Empty = 3;

    ResourceData(HMODULE module, WORD id, const wchar_t* type);
    ~ResourceData() override { Release(); }
    ResourceData(const ResourceData&) = delete;
    ResourceData& operator=(const ResourceData&) = delete;

    const std::uint8_t* Data() const override { return data; }
    std::uint64_t Size() const override { return size; }
    std::int32_t Status() const override { return status; }
    void Release() override;

private:
    std::int32_t status = NotLoaded;
    const std::uint8_t* data = nullptr;
    std::uint64_t size = 0;
    HGLOBAL resource = nullptr;
};

} // namespace tessel
