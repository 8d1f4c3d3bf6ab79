// windowtool.exe wait|close CAPTION [SECONDS]: for scripts that run a
// program under Wine. "wait" waits until a top-level window with that caption
// exists (visible or not); "close" asks it to close as the user would (the
// window-close message) and waits until it is gone. Ends with 0 when that
// happened within the time (10 seconds unless given), 1 when it did not, 2
// for a wrong command line.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        return 2;
    bool close = std::wcscmp(argv[1], L"close") == 0;
    if (!close && std::wcscmp(argv[1], L"wait") != 0)
        return 2;
    long seconds = argc > 3 ? std::wcstol(argv[3], nullptr, 10) : 10;
    DWORD limit = (DWORD)(seconds > 0 ? seconds : 10) * 1000;
    HWND window = FindWindowW(nullptr, argv[2]);
    if (close && window)
        PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD start = GetTickCount();
    for (;;) {
        window = FindWindowW(nullptr, argv[2]);
        if (close ? window == nullptr : window != nullptr)
            return 0;
        if (GetTickCount() - start >= limit)
            return 1;
        Sleep(100);
    }
}
