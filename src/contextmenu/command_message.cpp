#include "contextmenu/command_message.h"

namespace tessel {

CommandBatch BuildCommandBatch(CommandAction action, const std::vector<std::wstring>& paths)
{
    CommandBatch batch;
    const auto addMessage = [&]() -> CommandMessage& {
        batch.emplace_back().SetInt("action", static_cast<std::int32_t>(action));
        return batch.back();
    };

    if (action == CommandAction::Share) {
        BencEntity files = BencEntity::MakeList();
        for (const std::wstring& path : paths)
            files.AppendItem(BencEntity::MakeText(path.c_str()));
        addMessage().Entries().Emplace("files", std::move(files));
    } else {
        batch.reserve(paths.size());
        for (const std::wstring& path : paths)
            addMessage().SetPath(path.c_str());
    }

    if (!batch.empty())
        batch.back().SetInt("last", 1);
    return batch;
}

} // namespace tessel
