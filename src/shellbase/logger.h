#pragma once

// The DLL's diagnostic log, which all of the user's processes append to. Any thread may call these. They
// share one lock, which comes last in the lock order.

namespace tessel {

// A seam: each DLL names its file, as a path below the user's application-data folder.
extern const wchar_t* const LogFileName;

// Until this has run, and after ShutdownLog, the other calls do nothing.
void StartLog();
void ShutdownLog(bool processExiting) noexcept;

// Reads "ShellExtLog" and opens or closes the file to match. Returns whether the log is on.
bool RefreshLogSwitch() noexcept;

// Writes one line and flushes it. The format is the format engine's. A line that cannot be written is lost.
void LogMessage(const wchar_t* format, ...) noexcept;

} // namespace tessel
