#pragma once
// The application object: start-up, the one message loop, shutdown.
#include "framework/Win.h"

#include <functional>
#include <vector>

namespace fw {

class App {
public:
    App();
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The application object of the process, or null.
    static App* Current();

    // InitInstance, then the message loop when it succeeded, then
    // ExitInstance; answers the process exit code.
    int Run();

    virtual bool InitInstance() { return true; }
    // Answers the exit code, given the code of WM_QUIT (or 0 after a failed
    // start).
    virtual int ExitInstance(int exitCode) { return exitCode; }
    // Called while the queue is empty; answer true to be called again
    // before the next message arrives.
    virtual bool OnIdle(int idleCount) { return false; }

    // Destroying the main window ends the message loop.
    HWND MainWindow() const { return mainWindow_; }
    void SetMainWindow(HWND hwnd) { mainWindow_ = hwnd; }

    // Keys of the table are translated for the target and the windows it
    // owns (the table stays loaded with the module).
    void SetAccelerators(HACCEL table, HWND target)
    {
        accelerators_ = table;
        acceleratorTarget_ = target;
    }

    // Filters see each message before it is dispatched, newest filter first;
    // a filter answering true swallows the message. Answers an id for
    // RemoveMessageFilter.
    using MessageFilter = std::function<bool(MSG&)>;
    int AddMessageFilter(MessageFilter filter);
    void RemoveMessageFilter(int id);

    int MessageLoop();
    bool PreTranslateMessage(MSG& msg);

    // Modeless dialogs and property sheets get their keyboard handling from
    // whatever loop runs (the application's, a test's); the registry does not
    // need an App.
    static void AddModeless(HWND dialog, bool propertySheet = false);
    static void RemoveModeless(HWND dialog);
    static bool IsModelessMessage(MSG& msg);

    // Handles every message waiting now (with the modeless dialogs' keys).
    // False when WM_QUIT came; it is posted again for the loop that owns it.
    static bool PumpMessages();

private:
    struct Filter {
        int id;
        MessageFilter filter;
    };
    std::vector<Filter> filters_;
    int nextFilterId_ = 1;
    HWND mainWindow_ = nullptr;
    HACCEL accelerators_ = nullptr;
    HWND acceleratorTarget_ = nullptr;
};

} // namespace fw
