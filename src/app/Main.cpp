#include "app/LauncherApp.h"
#include "framework/Win.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    CLauncherApp app;
    return app.Main(instance);
}
