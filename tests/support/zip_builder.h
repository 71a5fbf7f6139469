#pragma once

#include "util/resource_data.h"

namespace tessel::test {

// Names and contents, as an archive of stored entries.
std::string BuildZip(const std::vector<std::pair<std::string, std::string>>& entries);

std::shared_ptr<DataContainer> BlockOf(std::string bytes);

} // namespace tessel::test
