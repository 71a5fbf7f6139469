/*
 * Plays the receiving end of a message pipe, either reading it or leaving its clients stuck. In
 * ListeningApp a server thread connects a client, opens the next instance and reads whole messages
 * until that client is done. They reach the caller of TakeMessages through a vector guarded by
 * lock. The stop event breaks off whichever overlapped call the thread is waiting for.
 */
#include "sandbox/app_pipe.h"

namespace tessel::sandbox {
namespace {

constexpr DWORD BufferSize = 4096;

UniqueHandle CreatePipeInstance(const Endpoint& endpoint)
{
    UniqueHandle pipe{CreateNamedPipeW(endpoint.pipe, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                       PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, PIPE_UNLIMITED_INSTANCES, 0,
                                       BufferSize, 0, nullptr)};
    Require(static_cast<bool>(pipe), L"create the command pipe");
    return pipe;
}

UniqueHandle CreateMarker(const Endpoint& endpoint)
{
    return UniqueHandle{CreateMutexW(nullptr, FALSE, endpoint.marker)};
}

} // namespace

// Members are initialised in the order of their declaration, not of this list. The thread has to
// stay last there, since Serve uses the events, the lock and the waiting pipe at once.
ListeningApp::ListeningApp(const Endpoint& endpoint, Listener listener)
    : endpoint(endpoint), listener(std::move(listener)), waitingPipe(CreatePipeInstance(endpoint)),
      marker(CreateMarker(endpoint)), server([this] { Serve(); })
{
}

ListeningApp::~ListeningApp()
{
    marker.reset();
    stop.Set();
}

std::vector<std::string> ListeningApp::TakeMessages(std::size_t count)
{
    // The wait can end without enough messages, so callers that need an exact number must check
    // the size of the result.
    WaitUntil([&] {
        const std::lock_guard guard{lock};
        return messages.size() >= count;
    });
    const std::lock_guard guard{lock};
    return std::exchange(messages, {});
}

void ListeningApp::Serve()
{
    while (!stop.Wait(0)) {
        const Event connected;
        OVERLAPPED call{};
        call.hEvent = connected.get();
        DWORD unused = 0;
        // A client may connect before this call, which then fails with ERROR_PIPE_CONNECTED. That
        // client is served like others; only an aborted wait ends the loop.
        if (Finish(waitingPipe.get(), ConnectNamedPipe(waitingPipe.get(), &call), call, unused) ==
            ERROR_OPERATION_ABORTED)
            return;
        // Clients do not wait for a free instance, so the next stands ready while this one is read.
        const UniqueHandle client = std::exchange(waitingPipe, CreatePipeInstance(endpoint));
        ReadClient(client.get());
    }
}

void ListeningApp::ReadClient(HANDLE pipe)
{
    const Event arrived;
    for (std::string message;;) {
        char piece[BufferSize];
        OVERLAPPED call{};
        call.hEvent = arrived.get();
        DWORD size = 0;
        const DWORD error = Finish(pipe, ReadFile(pipe, piece, sizeof piece, nullptr, &call), call, size);
        if (error != ERROR_SUCCESS && error != ERROR_MORE_DATA)
            return;

        // A message longer than the buffer comes in pieces: 10,000 bytes arrive as 4,096 and 4,096
        // with ERROR_MORE_DATA, then 1,808 with success, which completes it.
        message.append(piece, size);
        if (error == ERROR_SUCCESS) {
            if (listener)
                listener(message);
            const std::lock_guard guard{lock};
            messages.push_back(std::exchange(message, {}));
        }
    }
}

DWORD ListeningApp::Finish(HANDLE pipe, BOOL done, OVERLAPPED& call, DWORD& bytes) const
{
    const DWORD error = done ? ERROR_SUCCESS : GetLastError();
    if (error == ERROR_IO_PENDING) {
        const HANDLE events[] = {call.hEvent, stop.get()};
        // CancelIo reaches only calls issued by the same thread, as this one was. The waiting
        // GetOverlappedResult below is still needed, because the system may use call and the
        // buffer, both on the stack, until the cancelled operation has ended.
        if (WaitForMultipleObjects(ARRAYSIZE(events), events, FALSE, INFINITE) != WAIT_OBJECT_0)
            CancelIo(pipe);
    } else if (error != ERROR_SUCCESS && error != ERROR_MORE_DATA) {
        return error;
    }
    return GetOverlappedResult(pipe, &call, &bytes, TRUE) ? ERROR_SUCCESS : GetLastError();
}

HungApp::HungApp()
{
    for (int instance = 0; instance < 4; ++instance)
        handles.push_back(CreatePipeInstance(UserEndpoint));
    handles.push_back(CreateMarker(UserEndpoint));
}

} // namespace tessel::sandbox
