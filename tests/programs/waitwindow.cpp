// waitwindow.exe CAPTION [SECONDS]: waits until a top-level window with that
// caption exists (visible or not) and ends with 0, or with 1 when the time
// (10 seconds unless given) runs out. Scripts use it to know that a program
// they started under Wine is up.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    long seconds = argc > 2 ? std::wcstol(argv[2], nullptr, 10) : 10;
    DWORD limit = (DWORD)(seconds > 0 ? seconds : 10) * 1000;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < limit) {
        if (FindWindowW(nullptr, argv[1]))
            return 0;
        Sleep(100);
    }
    return 1;
}
