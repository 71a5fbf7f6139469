#pragma once

#include "support/extension.h"

namespace tessel::test {

inline std::wstring ClassKey(ClassIndex index)
{
    return LR"(Software\Classes\CLSID\)" + ClassIdText(index);
}

// A class's name, server and threading model; empty when it has no key.
inline Texts RegisteredClass(HKEY root, ClassIndex index)
{
    const std::wstring server = ClassKey(index) + L"\\InprocServer32";
    Texts values;
    for (const auto& value : {ReadRegistryText(root, ClassKey(index)), ReadRegistryText(root, server),
                              ReadRegistryText(root, server, L"ThreadingModel")}) {
        if (value)
            values.push_back(*value);
    }
    return values;
}

} // namespace tessel::test
