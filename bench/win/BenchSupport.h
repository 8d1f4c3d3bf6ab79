#pragma once
// What the Windows benchmarks share: the clock, the system folders the
// program's globals hold, and a scratch folder of their own under the temp
// folder, removed with everything in it at the end.
#include "framework/Win.h"

#include "util/Globals.h"
#include "framework/Text.h"
#include "util/Path.h"

#include <shellapi.h>

#include <string>

namespace bench {

// Seconds on the performance counter.
inline double Seconds()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart / (double)frequency.QuadPart;
}

// WindowsFolder, SystemFolder and their forms with a trailing backslash, as
// the program sets them up.
inline void SetSystemFolders()
{
    wchar_t buffer[MAX_PATH + 1];
    GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    WindowsFolder = fw::Narrow(buffer);
    WindowsFolderSlash = WithTrailingBackslash(WindowsFolder);
    GetSystemDirectoryW(buffer, MAX_PATH + 1);
    SystemFolder = fw::Narrow(buffer);
    SystemFolderSlash = WithTrailingBackslash(SystemFolder);
}

// The temp folder's "<stem> <process id>", made (no trailing backslash).
inline std::wstring MakeScratchFolder(const std::wstring& stem)
{
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    std::wstring folder = fw::Wide(WithTrailingBackslash(fw::Narrow(temp))) + stem + L" " +
                          std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// The folder and everything in it.
inline void RemoveFolder(const std::wstring& folder)
{
    std::wstring from = folder;
    from.push_back(L'\0');   // the list of names ends in two nulls
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

} // namespace bench
