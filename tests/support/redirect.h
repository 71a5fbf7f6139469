#pragma once

// Redirects single imports of a loaded module, so that the code under test is the code that ships. This is
// how tests inject failures and fill Wine's gaps.

#include "core/stdafx.h"

#include <utility>

namespace tessel::test {

inline HMODULE ThisProgram()
{
    return GetModuleHandleW(nullptr);
}

// In force until destroyed. Redirects of one import nest, and must end in reverse order.
class Redirection {
public:
    virtual ~Redirection() = default;
    Redirection(const Redirection&) = delete;
    Redirection& operator=(const Redirection&) = delete;

protected:
    // Throws when the module does not import the function.
    Redirection(HMODULE module, const char* function);
    void PointAt(void* replacement) const;

    void** const slot;
    void* const original;
};

using Redirect = std::unique_ptr<Redirection>;

// Every lambda has a type of its own, so each place that redirects gets its own entry point and `active`.
template <typename Hook, typename Function>
class HookedImport final : public Redirection {
public:
    HookedImport(HMODULE module, const char* function, Hook hook)
        : Redirection(module, function), hook(std::move(hook)), outer(std::exchange(active, this))
    {
        PointAt(EntryPointLike(Function{}));
    }

    ~HookedImport() override
    {
        PointAt(original);
        active = outer;
    }

private:
    template <typename Result, typename... Args>
    static Result Call(Args... args)
    {
        return static_cast<Result>(active->hook(reinterpret_cast<Function>(active->original), args...));
    }

    template <typename Result, typename... Args>
    static void* EntryPointLike(Result (*)(Args...))
    {
        return reinterpret_cast<void*>(&Call<Result, Args...>);
    }

#ifndef _WIN64 // where WINAPI is a calling convention of its own
    template <typename Result, typename... Args>
    static Result WINAPI CallWinapi(Args... args)
    {
        return Call<Result, Args...>(args...);
    }

    template <typename Result, typename... Args>
    static void* EntryPointLike(Result(WINAPI*)(Args...))
    {
        return reinterpret_cast<void*>(&CallWinapi<Result, Args...>);
    }
#endif

    static inline HookedImport* active = nullptr;
    Hook hook;
    HookedImport* outer;
};

template <typename Function, typename Hook>
Redirect MakeRedirect(HMODULE module, const char* name, Function /*forItsType*/, Hook hook)
{
    return std::make_unique<HookedImport<Hook, Function>>(module, name, std::move(hook));
}

} // namespace tessel::test

// The hook receives the real function, then the call's arguments.
#define REDIRECT(module, function, ...)                                                                      \
    ::tessel::test::MakeRedirect(module, #function, &function, __VA_ARGS__)

// Every call gives `result` and sets the thread's last error.
#define FAIL_CALLS(module, function, result, error)                                                          \
    REDIRECT(module, function, [=](auto...) { return SetLastError(error), result; })
