#include "bencode/entity.h"

#include <cstdlib>

using namespace tessel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Writable, and exactly as large as the input, so that one byte too far is caught.
    std::vector<char> input(data, data + size);
    char* const end = input.data() + size;

    BencodedDict value;
    const char* stop = BencEntity::Parse(input.data(), value, end);
    const bool consistent = stop
                                ? value.IsContainer() && stop > input.data() && stop <= end && stop[-1] == 'e'
                                : value.Type() == BencType::Empty;
    if (!consistent)
        std::abort();

    value.GetInt("type");
    value.GetStatus();
    return 0;
}
