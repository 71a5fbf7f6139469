#pragma once

// What every test file starts with.

#include "sandbox/files.h"
#include "sandbox/support.h"
#include "support/redirect.h"
#include "util/string/convert.h"

#include <doctest.h>
#include <ostream>

namespace tessel::test {

using namespace sandbox;
using namespace std::literals;

using Texts = std::vector<std::wstring>;

} // namespace tessel::test

template <>
struct doctest::StringMaker<std::wstring> {
    static String convert(const std::wstring& text) { return tessel::Utf8FromWide(text).c_str(); }
};

template <typename T>
struct doctest::StringMaker<std::vector<T>> {
    static String convert(const std::vector<T>& items)
    {
        String text = "[";
        for (const T& item : items)
            text += toString(item) + "; ";
        return text + "]";
    }
};
