#include "support/zip_builder.h"

#include <zlib.h>

namespace tessel::test {
namespace {

std::string Number(std::uint64_t value, std::size_t size)
{
    return {reinterpret_cast<const char*>(&value), size};
}

class StringBlock final : public DataContainer {
public:
    explicit StringBlock(std::string bytes) : bytes(std::move(bytes)) {}

    const std::uint8_t* Data() const override { return reinterpret_cast<const std::uint8_t*>(bytes.data()); }
    std::uint64_t Size() const override { return bytes.size(); }
    std::int32_t Status() const override { return Ready; }
    void Release() override { bytes.clear(); }

private:
    std::string bytes;
};

} // namespace

std::string BuildZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string body;
    std::string directory;
    for (const auto& [name, content] : entries) {
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));
        const std::string size = Number(content.size(), 4);
        // Version needed; no flags, method or time; checksum; both sizes; name length and no extra field.
        const std::string header =
            Number(10, 2) + Number(0, 8) + Number(crc, 4) + size + size + Number(name.size(), 4);
        directory +=
            "PK\1\2" + Number(10, 2) + header + Number(0, 6) + Number(0, 4) + Number(body.size(), 4) + name;
        body += "PK\3\4" + header + name + content;
    }
    const std::string count = Number(entries.size(), 2);
    return body + directory + "PK\5\6" + Number(0, 4) + count + count + Number(directory.size(), 4) +
           Number(body.size(), 4) + Number(0, 2);
}

std::shared_ptr<DataContainer> BlockOf(std::string bytes)
{
    return std::make_shared<StringBlock>(std::move(bytes));
}

} // namespace tessel::test
