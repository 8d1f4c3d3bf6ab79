#include "framework/SystemDll.h"

#include <string>

namespace fw {

FARPROC SystemDllFunction(const wchar_t* dll, const char* function)
{
    // By its full path in the system folder, so that no DLL of that name in
    // the program's or the current folder is taken in its place.
    wchar_t folder[MAX_PATH + 1] = {};
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return nullptr;
    const std::wstring path = std::wstring(folder, n) + L"\\" + dll;
    HMODULE module = GetModuleHandleW(path.c_str());
    if (!module)
        module = LoadLibraryW(path.c_str());
    return module ? GetProcAddress(module, function) : nullptr;
}

} // namespace fw
