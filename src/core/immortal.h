#pragma once

namespace tessel {

// A static that is never destroyed. At process exit another DLL may release one of our objects after our
// own static destructors have run, so whatever an object's destructor touches has to outlive them.
template <typename T>
union Immortal {
    Immortal() : value() {}
    ~Immortal() {}

    T value;
};

} // namespace tessel
