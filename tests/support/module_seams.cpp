// What shellbase expects of the module that links it. The tests of both go through the built DLLs instead.

#include "shellbase/logger.h"
#include "shellbase/registration.h"

namespace tessel {

const wchar_t* const LogFileName = L"";

RegistrationTable GetRegistrationEntries()
{
    return {};
}

bool UnregisterServer()
{
    return true;
}

} // namespace tessel
