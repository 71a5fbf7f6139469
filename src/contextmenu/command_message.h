#pragma once

#include "bencode/entity.h"

namespace tessel {

enum class CommandAction : std::int32_t {
    SyncToThisDevice = 3,
    CancelReceiving = 4,
    RemoveFromThisDevice = 5,
    RemoveFromAllDevices = 6,
    Share = 7,
};

// One message on the application's pipe.
using CommandMessage = BencodedDict;
using CommandBatch = std::vector<CommandMessage>;

// Sharing takes one message with all the paths; every other action takes one for each. The final message
// is marked "last".
CommandBatch BuildCommandBatch(CommandAction action, const std::vector<std::wstring>& paths);

} // namespace tessel
