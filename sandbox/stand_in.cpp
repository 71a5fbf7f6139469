// Stands in for the per-user application: it takes commands and reports them in a file.

#include "fs/util/file_handle.h"
#include "sandbox/app_pipe.h"
#include "sandbox/files.h"

using namespace tessel;
using namespace tessel::sandbox;

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, char* /*commandLine*/, int /*show*/)
{
    // So that a forgotten one does not stay for ever.
    constexpr DWORD Lifetime = 120'000;

    FileHandle report{BesideProgram(StandInReport)};
    if (!report.Open(OpenMode::Append, false))
        return 1;

    const Event quit{StandInQuitEvent};
    const ListeningApp app{UserEndpoint, [&](const std::string& message) {
                               const std::string line = message + '\n';
                               report.Write(line.data(), static_cast<std::uint32_t>(line.size()));
                           }};
    quit.Wait(Lifetime);
    return 0;
}
