#include "support/extension.h"

#include "support/wine_gaps.h"

#include <shlwapi.h>

namespace tessel::test {

Extension::Extension(const std::wstring& dllName, const std::wstring& copyName)
    : path(folder.AddFile(copyName.empty() ? dllName : copyName, ReadBytes(BesideProgram(dllName)))),
      logPath(folder / (dllName == MenuDllName ? LR"(Corvane Tessel\ShellExtCM.log)"
                                               : LR"(Corvane Tessel\ShellExtIO.log)")),
      module(LoadLibraryW(path.c_str()))
{
    Require(static_cast<bool>(module), L"load " + path);
    redirects.push_back(CorrectFileQueries(Module()));
    redirects.push_back(
        REDIRECT(Module(), SHGetSpecialFolderPathW, [this](auto, HWND, wchar_t* found, int which, BOOL) {
            lstrcpyW(found, folder.Path().c_str());
            return which == CSIDL_APPDATA;
        }));
    redirects.push_back(REDIRECT(Module(), GetModuleHandleExW, [this](auto real, DWORD flags, auto... rest) {
        if (flags & GET_MODULE_HANDLE_EX_FLAG_PIN && !mayPin)
            flags ^= GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
        return real(flags, rest...);
    }));
    if (dllName != MenuDllName)
        return;
    redirects.push_back(REDIRECT(Module(), CreateThread, [this](auto real, auto... args) {
        const HANDLE thread = real(args...);
        const std::lock_guard lock{workersLock};
        DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), workers.emplace_back().put(),
                        SYNCHRONIZE, FALSE, 0);
        return thread;
    }));
}

Extension::~Extension()
{
    JoinWorkers();
}

bool Extension::Unload()
{
    redirects.clear();
    module.reset();
    return !GetModuleHandleW(path.c_str());
}

HRESULT Extension::Install(bool install, const wchar_t* commandLine) const
{
    return FindExport<decltype(DllInstall)>(Module(), "DllInstall")(install, commandLine);
}

std::size_t Extension::JoinWorkers()
{
    const std::lock_guard lock{workersLock};
    for (const UniqueHandle& worker : workers)
        WaitForSingleObject(worker.get(), INFINITE);
    return std::exchange(workers, {}).size();
}

std::wstring Extension::AllowLog() const
{
    folder.AddFolder(L"Corvane Tessel");
    return logPath;
}

Texts Extension::TakeLog()
{
    const Texts lines = ReadLogLines(logPath);
    Texts messages;
    for (; linesTaken < lines.size(); ++linesTaken)
        messages.push_back(lines[linesTaken].substr(lines[linesTaken].find(L") ") + 2));
    return messages;
}

Texts ReadLogLines(const std::wstring& path)
{
    const std::string bytes = ReadBytes(path);
    const std::wstring text{reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t)};
    Texts lines;
    for (std::size_t start = 0, end = 0; (end = text.find(L"\r\n", start)) != text.npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::vector<int> IconSizes(HMODULE module, int id)
{
    constexpr std::size_t HeaderSize = 6, EntrySize = 14, DepthOffset = 6;
    const HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(id), RT_GROUP_ICON);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    std::vector<int> sizes;
    for (std::size_t entry = HeaderSize; entry < SizeofResource(module, group); entry += EntrySize) {
        if (bytes[entry + DepthOffset] == 32)
            sizes.push_back(bytes[entry] == 0 ? 256 : bytes[entry]);
    }
    return sizes;
}

} // namespace tessel::test
