#pragma once

#include "core/unique_handle.h"

#include <functional>

namespace tessel::sandbox {

// Throws std::runtime_error, naming what failed and the thread's last error.
void Require(bool succeeded, const std::wstring& what);
void RequireOk(HRESULT result, const std::wstring& what);

// Runs a function on a new thread, and waits for it when destroyed. The function must not throw.
class Thread {
public:
    explicit Thread(std::function<void()> body);
    ~Thread() { Join(); }
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // False when the thread is still running after the time given.
    bool Join(DWORD milliseconds = INFINITE) const;

private:
    std::function<void()> body;
    UniqueHandle thread;
};

// Stays set once it is set.
class Event {
public:
    explicit Event(const wchar_t* name = nullptr) : event(CreateEventW(nullptr, TRUE, FALSE, name)) {}

    void Set() const { SetEvent(event.get()); }
    bool Wait(DWORD milliseconds = INFINITE) const
    {
        return WaitForSingleObject(get(), milliseconds) == WAIT_OBJECT_0;
    }
    HANDLE get() const { return event.get(); }

private:
    UniqueHandle event;
};

// Polls until the condition holds; false after a wait long enough for a slow, busy machine.
bool WaitUntil(const std::function<bool()>& condition);

// The body of a console program: runs in an apartment, and turns an exception into a message and exit code 1.
int RunInApartment(const std::function<void()>& body);

// Writes to the standard output as UTF-8. The format is the format engine's.
void Print(const wchar_t* format, ...);

} // namespace tessel::sandbox
