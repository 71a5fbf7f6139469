#define DOCTEST_CONFIG_IMPLEMENT
#include "support/testing.h"
#include "support/wine_gaps.h"

#include <objbase.h>

int main(int argc, char** argv)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const auto corrections = tessel::test::CorrectFileQueries(tessel::test::ThisProgram());
    return doctest::Context{argc, argv}.run();
}
