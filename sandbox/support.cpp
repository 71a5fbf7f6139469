#include "sandbox/support.h"

#include "util/string/convert.h"
#include "util/string/strfmt.h"

#include <cstdio>
#include <objbase.h>
#include <stdexcept>

namespace tessel::sandbox {
namespace {

[[noreturn]] void Fail(const std::wstring& what, const wchar_t* reasonFormat, DWORD code)
{
    throw std::runtime_error(Utf8FromWide(L"could not " + what + FormatToWideString(reasonFormat, code)));
}

DWORD WINAPI RunBody(void* body)
{
    (*static_cast<std::function<void()>*>(body))();
    return 0;
}

} // namespace

void Require(bool succeeded, const std::wstring& what)
{
    if (!succeeded)
        Fail(what, L" (last Windows error %u)", GetLastError());
}

void RequireOk(HRESULT result, const std::wstring& what)
{
    if (FAILED(result))
        Fail(what, L" (HRESULT %#X)", result);
}

Thread::Thread(std::function<void()> body)
    : body(std::move(body)), thread(CreateThread(nullptr, 0, RunBody, &this->body, 0, nullptr))
{
    Require(static_cast<bool>(thread), L"start a thread");
}

bool Thread::Join(DWORD milliseconds) const
{
    return WaitForSingleObject(thread.get(), milliseconds) == WAIT_OBJECT_0;
}

bool WaitUntil(const std::function<bool()>& condition)
{
    const ULONGLONG deadline = GetTickCount64() + 20'000;
    while (!condition()) {
        if (GetTickCount64() > deadline)
            return false;
        Sleep(2);
    }
    return true;
}

int RunInApartment(const std::function<void()>& body)
{
    int exitCode = 0;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    try {
        body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        exitCode = 1;
    }
    CoUninitialize();
    return exitCode;
}

void Print(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::fputs(Utf8FromWide(AllocFormatWide(format, args).get()).c_str(), stdout);
    std::fflush(stdout);
    va_end(args);
}

} // namespace tessel::sandbox
