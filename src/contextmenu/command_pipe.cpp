#include "contextmenu/command_pipe.h"

#include "bencode/writer.h"
#include "core/unique_handle.h"
#include "shellbase/guard.h"
#include "shellbase/module.h"
#include "util/paths.h"
#include "util/unix_time.h"
#include "util/utilexternal.h"

namespace tessel {
namespace {

// The application holds the marker mutex exactly while its pipe accepts clients.
struct CommandPipe {
    InstallScope scope;
    const wchar_t* marker;
    const wchar_t* name;
};

constexpr CommandPipe UserPipe{InstallScope::PerUser, LR"(Local\pipetesselcmd_tessel)",
                               LR"(\\.\pipe\tesselcmd_tessel)"};
constexpr CommandPipe ServicePipe{InstallScope::PerMachine, LR"(Global\pipetesselcmd_tessel)",
                                  LR"(\\.\pipe\tesselsvccmd_tessel)"};

constexpr DWORD PollMilliseconds = 100;
constexpr std::uint32_t StartupSeconds = 30;

bool LaunchApplication()
{
    // Anything else would run whatever has that name below the host's current folder or drive.
    const std::wstring folder = ReadInstallLocation(HKEY_CURRENT_USER);
    if (!IsAbsolutePath(folder))
        return false;
    const std::wstring program = folder + L"\\" TESSEL_PRODUCT_NAME L".exe";
    if (!IsFileAttributes(GetFileAttributesW(program.c_str())))
        return false;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started;
    if (!CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

std::wstring WaitForUserPipe()
{
    const std::uint32_t start = CurrentTimeSeconds();
    std::wstring name;
    do {
        Sleep(PollMilliseconds);
        name = FindCommandPipe(InstallScope::PerUser);
    } while (name.empty() && CurrentTimeSeconds() - start < StartupSeconds);
    return name;
}

bool IsServedFromAnotherSession(HANDLE pipe)
{
    ULONG theirs = 0;
    DWORD ours = 0;
    return GetNamedPipeServerSessionId(pipe, &theirs) && ProcessIdToSessionId(GetCurrentProcessId(), &ours) &&
           theirs != ours;
}

UniqueHandle Connect(const std::wstring& name)
{
    // Whoever owns the pipe may learn who the user is, but not act as the user.
    UniqueHandle pipe{CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr)};
    // The per-user marker belongs to this session, but pipe names are machine-wide: the pipe may be that of
    // another signed-in user, who must not get this one's paths.
    if (!pipe || (name == UserPipe.name && IsServedFromAnotherSession(pipe.get())))
        return {};
    DWORD mode = PIPE_READMODE_MESSAGE;
    return SetNamedPipeHandleState(pipe.get(), &mode, nullptr, nullptr) ? std::move(pipe) : UniqueHandle{};
}

struct Delivery {
    std::wstring pipeName;
    CommandBatch batch;
};

DWORD WINAPI RunDelivery(void* parameter)
{
    const std::unique_ptr<Delivery> delivery{static_cast<Delivery*>(parameter)};
    GuardQuietly([&] { SendMessagesToApp(std::move(delivery->pipeName), delivery->batch); });
    return 0;
}

} // namespace

std::wstring FindCommandPipe(InstallScope scope)
{
    for (const CommandPipe& pipe : {UserPipe, ServicePipe}) {
        if ((scope == pipe.scope || scope == InstallScope::Undetermined) && NamedMutexExists(pipe.marker))
            return pipe.name;
    }
    return {};
}

bool StartSendingMessages(std::wstring pipeName, CommandBatch batch)
{
    auto delivery = std::make_unique<Delivery>(Delivery{std::move(pipeName), std::move(batch)});
    const UniqueHandle thread{CreateThread(nullptr, 0, RunDelivery, delivery.get(), 0, nullptr)};
    if (thread)
        static_cast<void>(delivery.release()); // the thread owns it now
    return static_cast<bool>(thread);
}

void SendMessagesToApp(std::wstring pipeName, const CommandBatch& batch)
{
    const RefCountedObject counted;
    if (pipeName.empty() && LaunchApplication())
        pipeName = WaitForUserPipe();
    const UniqueHandle pipe = pipeName.empty() ? UniqueHandle{} : Connect(pipeName);
    if (!pipe)
        return;

    for (const CommandMessage& message : batch) {
        ByteBuffer bytes;
        bytes.Reserve(InitialOutputCapacity);
        BencEntity::Serialize(bytes, message);
        // One write is one message; there is no other framing.
        DWORD written = 0;
        WriteFile(pipe.get(), bytes.Data(), static_cast<DWORD>(bytes.Length()), &written, nullptr);
    }
}

} // namespace tessel
