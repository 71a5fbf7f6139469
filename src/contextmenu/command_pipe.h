#pragma once

// The way to the application. It is one-way: nothing is read, retried, logged or reported.

#include "contextmenu/command_message.h"
#include "contextmenu/install_scope.h"

namespace tessel {

// The pipe of a running application of that scope, or an empty text. Only probes; never waits.
std::wstring FindCommandPipe(InstallScope scope);

// Hands the batch to a thread that nobody waits for. False when there could be none.
bool StartSendingMessages(std::wstring pipeName, CommandBatch batch);

// That thread's work. Given no pipe, it starts the per-user application and waits up to 30 s for one.
void SendMessagesToApp(std::wstring pipeName, const CommandBatch& batch);

} // namespace tessel
