#include "shellbase/logger.h"

#include "core/immortal.h"
#include "core/log_category.h"
#include "fs/util/file_handle.h"
#include "shellbase/guard.h"
#include "shellbase/module.h"
#include "util/paths.h"
#include "util/registry.h"
#include "util/string/strfmt.h"
#include "util/unix_time.h"
#include "util/utilexternal.h"

#include <shlobj.h>

namespace tessel {
namespace {

constexpr std::uint64_t MaxLogSize = 0x6400000;

std::string TimeStamp()
{
    const FILETIME now = FileTimeFromSeconds(CurrentTimeSeconds());
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    FileTimeToSystemTime(&now, &universal);
    SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local);

    constexpr int FieldSize = 48;
    char text[2 * FieldSize]{};
    const int dateSize = GetDateFormatA(LOCALE_USER_DEFAULT, 0, &local, "yyyy'-'MM'-'dd", text, FieldSize);
    if (dateSize > 0)
        text[dateSize - 1] = ' ';
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &local, "HH':'mm':'ss'", text + dateSize, FieldSize);
    return FormatToString("%s.%.3d", text, local.wMilliseconds);
}

std::wstring LogPath()
{
    wchar_t folder[MAX_PATH];
    return SHGetSpecialFolderPathW(nullptr, folder, CSIDL_APPDATA, FALSE) ? std::wstring{folder} + LogFileName
                                                                          : L"";
}

// Used only under LogLock. Opening and closing write lines of their own, so the calls nest.
class Logger {
public:
    Logger()
        : path(LogPath()), processTag(FormatToWideString(
                               L"%s:%d", FileNamePart(GetModulePath(nullptr).c_str()), GetCurrentProcessId()))
    {
    }

    bool IsEnabled() const { return enabled; }
    void Switch(bool on) noexcept;
    void WriteLogLine(const wchar_t* message);

private:
    bool Open() noexcept;
    void Close() noexcept;
    bool FollowRotation();
    void RotateIfNeeded();

    const std::wstring path;
    const std::wstring processTag;
    // Stays set when the file is lost, so only switching off and on again reopens it.
    bool enabled = false;
    bool rotating = false;
    bool closing = false;
    std::unique_ptr<FileHandle> file;
};

Immortal<CriticalSection> LogLockStorage;
CriticalSection& LogLock = LogLockStorage.value;
// Not a smart pointer: when ShutdownLog cannot have the lock, nothing must touch the logger later either.
Logger* LoggerInstance = nullptr;

void Logger::Switch(bool on) noexcept
{
    if (on && !enabled) {
        enabled = true; // for the start line
        enabled = Open();
    } else if (!on && enabled) {
        Close();
        enabled = false;
    }
}

// The log's folder is the application's; without it there is no log.
bool Logger::Open() noexcept
{
    if (file)
        return true;
    GuardQuietly([&] {
        auto opened = std::make_unique<FileHandle>(PathVector{path}.Join(L'\\'));
        if (opened->Open(OpenMode::Append, false))
            file = std::move(opened);
    });
    if (!file)
        return false;
    LogMessage(L"=== start ===");
    return true;
}

void Logger::Close() noexcept
{
    if (!file || closing)
        return;
    closing = true;
    LogMessage(L"==== end ====");
    file.reset();
    closing = false;
}

void Logger::WriteLogLine(const wchar_t* message)
{
    const bool followed = FollowRotation();
    if (!file)
        return;
    if (file->IsDeletePending()) {
        Close();
        return;
    }

    const std::wstring line =
        FormatToWideString(L"%S (%s) %s", TimeStamp().c_str(), processTag.c_str(), message) + L"\r\n";
    // Other processes append too, so this handle's own position would be out of date.
    file->WriteAt(line.data(), static_cast<std::uint32_t>(line.size() * sizeof(wchar_t)), EndOfFile);
    file->Flush();
    // Catching up with one rotation never starts another.
    if (!followed)
        RotateIfNeeded();
}

// When another process rotates the log, our handle goes along with the old file. True when that was so.
bool Logger::FollowRotation()
{
    if (!file || rotating || file->GetOpenFileSize() <= MaxLogSize || file->IsOpenFileAtPath())
        return false;
    rotating = true;
    Close();
    Open();
    rotating = false;
    return true;
}

void Logger::RotateIfNeeded()
{
    if (rotating || file->GetSize() <= MaxLogSize)
        return;
    const std::wstring oldPath = path + L".old";

    rotating = true;
    Close();
    // An earlier ".old" is never replaced; the current log goes instead.
    if (!MoveFileExW(path.c_str(), oldPath.c_str(), MOVEFILE_WRITE_THROUGH))
        DeleteFileW(path.c_str());
    Open();
    rotating = false;
}

} // namespace

void StartLog()
{
    const std::lock_guard lock{LogLock};
    if (!LoggerInstance)
        LoggerInstance = new Logger;
    RefreshLogSwitch();
}

void ShutdownLog(bool processExiting) noexcept
{
    // At process exit Windows has killed the other threads, and one may have died holding the lock.
    const auto lock =
        processExiting ? std::unique_lock{LogLock, std::try_to_lock} : std::unique_lock{LogLock};
    if (!lock || !LoggerInstance)
        return;
    LoggerInstance->Switch(false);
    delete std::exchange(LoggerInstance, nullptr);
}

bool RefreshLogSwitch() noexcept
{
    const std::lock_guard lock{LogLock};
    if (!LoggerInstance)
        return false;
    LoggerInstance->Switch(!IsSwitchedOff(RegistryRoot, L"ShellExtLog", KEY_WOW64_64KEY));
    return LoggerInstance->IsEnabled();
}

void LogMessage(const wchar_t* format, ...) noexcept
{
    const std::lock_guard lock{LogLock};
    if (!LoggerInstance || !LoggerInstance->IsEnabled())
        return;

    va_list args;
    va_start(args, format);
    GuardQuietly([&] { LoggerInstance->WriteLogLine(AllocFormatWide(format, args).get()); });
    va_end(args);
}

// The library's own categories are of no use in an extension's log.
void LogCategory(std::uint32_t /*categoryMask*/, const wchar_t* /*format*/, ...) noexcept {}

} // namespace tessel
