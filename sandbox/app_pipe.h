#pragma once

// The application's end of the command pipe.

#include "core/critical_section.h"
#include "sandbox/support.h"

namespace tessel::sandbox {

struct Endpoint {
    const wchar_t* pipe;
    const wchar_t* marker;
};

inline constexpr Endpoint UserEndpoint{LR"(\\.\pipe\tesselcmd_tessel)", LR"(Local\pipetesselcmd_tessel)"};
inline constexpr Endpoint ServiceEndpoint{LR"(\\.\pipe\tesselsvccmd_tessel)",
                                          LR"(Global\pipetesselcmd_tessel)"};

// The stand-in program appends each message, and a line feed, to this file beside it, until the event is set.
inline constexpr wchar_t StandInProgram[] = L"Corvane Tessel.exe";
inline constexpr wchar_t StandInReport[] = L"received.txt";
inline constexpr wchar_t StandInQuitEvent[] = LR"(Local\TesselStandInQuit)";

// Creates the pipe, then the marker, and reads one client after another on a thread of its own.
class ListeningApp {
public:
    using Listener = std::function<void(const std::string& message)>;

    explicit ListeningApp(const Endpoint& endpoint = UserEndpoint, Listener listener = {});
    ~ListeningApp();

    // Waits for that many, and takes all that have come.
    std::vector<std::string> TakeMessages(std::size_t count);

private:
    void Serve();
    void ReadClient(HANDLE pipe);
    // Waits out one overlapped call; returns its error, or ERROR_OPERATION_ABORTED on stopping.
    DWORD Finish(HANDLE pipe, BOOL done, OVERLAPPED& call, DWORD& bytes) const;

    Endpoint endpoint;
    Listener listener;
    CriticalSection lock;
    std::vector<std::string> messages;
    Event stop;
    UniqueHandle waitingPipe;
    UniqueHandle marker;
    Thread server;
};

// Accepts a few clients and never reads, so that they block once the pipe's small buffer is full.
class HungApp {
public:
    HungApp();

private:
    std::vector<UniqueHandle> handles;
};

} // namespace tessel::sandbox
