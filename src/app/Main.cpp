#include "framework/Win.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    MessageBoxW(nullptr, L"Zentrova", L"Zentrova", MB_OK);
    return 0;
}
