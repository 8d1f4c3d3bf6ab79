#pragma once
// The application object: the single-instance guard, the start-up order,
// the message loop with its idle hook, and what is released at exit.
#include "framework/App.h"
#include "framework/Win.h"

#include <string>

class LauncherFrame;

// The named mutex that keeps the program to one instance per session.
constexpr wchar_t kInstanceMutexName[] = L"ZentrovaFlag0123456789";

class LauncherApp : public fw::App {
public:
    LauncherApp();
    ~LauncherApp();
    LauncherApp(const LauncherApp&) = delete;
    LauncherApp& operator=(const LauncherApp&) = delete;


    // The start-up sequence; false ends the program (with a message only
    // when a second instance is refused). The message loop runs until the
    // frame window is gone.
    bool InitInstance() override;
    bool OnIdle(int idleCount) override;
    int ExitInstance(int exitCode) override;

    LauncherFrame* Frame() const { return frame_; }
    HICON ProgramIcon() const { return programIcon_; }
    HICON DialogIcon() const { return dialogIcon_; }

    // Sets ProgramFolder, SettingsPath, the system folders, the instance
    // handle and the usable screen area from the running program.
    static void SetUpGlobals(HINSTANCE instance);

private:
    void DeleteFrame();

    HANDLE mutex_ = nullptr;
    int ownersMade_ = 0;            // of the path menu's and the boxes' owner windows
    HICON programIcon_ = nullptr;
    HICON dialogIcon_ = nullptr;
    LauncherFrame* frame_ = nullptr;
};
