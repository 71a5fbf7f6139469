#pragma once

#include "core/stdafx.h"

namespace tessel {

// Runs a set-up once; a thread that finds it under way waits. If it throws, the next caller tries again.
// Use it in place of a function-local static: this toolchain guards all of those with one shared lock.
class Once {
public:
    template <typename SetUp>
    void Run(SetUp&& setUp)
    {
        BOOL pending = FALSE;
        if (!InitOnceBeginInitialize(&state, 0, &pending, nullptr) || !pending)
            return;
        try {
            setUp();
        } catch (...) {
            InitOnceComplete(&state, INIT_ONCE_INIT_FAILED, nullptr);
            throw;
        }
        InitOnceComplete(&state, 0, nullptr);
    }

private:
    INIT_ONCE state = INIT_ONCE_STATIC_INIT;
};

} // namespace tessel
