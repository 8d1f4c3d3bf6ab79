/*
 * Entry point: stores the instance handle, then returns LauncherApp's result as the exit code.
 */
#include "app/LauncherApp.h"
#include "framework/Resource.h"
#include "framework/Win.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    fw::SetInstance(instance);
    LauncherApp app;
    return app.Run();
}
