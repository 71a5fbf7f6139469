#include "support/internal_check.h"

#include "support/testing.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace tessel::test {

std::optional<std::string> CatchInternalCheck(HMODULE module, const std::function<void()>& function)
{
    const TempFolder folder;
    const int savedStream = _dup(_fileno(stderr));
    const int capture = _wopen((folder / L"stderr").c_str(), _O_CREAT | _O_WRONLY | _O_BINARY, _S_IWRITE);
    _dup2(capture, _fileno(stderr));
    _close(capture);

    bool aborted = false;
    const Redirect onAbort = REDIRECT(module, abort, [&](auto) {
        aborted = true;
        ExitThread(3);
    });
    Thread{function}.Join();

    _dup2(savedStream, _fileno(stderr));
    _close(savedStream);
    return aborted ? std::optional{ReadBytes(folder / L"stderr")} : std::nullopt;
}

} // namespace tessel::test
