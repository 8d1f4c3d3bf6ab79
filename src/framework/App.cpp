/*
 * Runs the program's message loop and decides who sees a message before it is dispatched. Run
 * initialises, loops until WM_QUIT and hands the exit code to ExitInstance. A message passes
 * through the filters, then the modeless dialogs, then the accelerators, and is translated and
 * dispatched only when none of them takes it. PumpMessages drains the queue by the same route
 * without waiting. The current App pointer and the dialog list are shared by the whole process.
 */
#include "framework/App.h"

#include "framework/Debug.h"

#include <commctrl.h>

#include <algorithm>

namespace fw {

namespace {

App* currentApp = nullptr;

struct Modeless {
    HWND hwnd;
    bool propertySheet;
};
std::vector<Modeless>& ModelessDialogs()
{
    static std::vector<Modeless> dialogs;
    return dialogs;
}

// Messages after which the idle work is worth doing again (as the
// classic frameworks do: not for timer ticks or pointer noise).
bool WakesIdle(const MSG& msg)
{
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_TIMER:
    case WM_PAINT:
    case 0x0118:  // the system's caret blink timer
        return false;
    }
    return true;
}

} // namespace

App::App()
{
    FW_ASSERT(currentApp == nullptr);
    currentApp = this;
}

App::~App()
{
    if (currentApp == this)
        currentApp = nullptr;
}

App* App::Current()
{
    return currentApp;
}

int App::Run()
{
    if (!InitInstance())
        return ExitInstance(0);
    int code = MessageLoop();
    return ExitInstance(code);
}

int App::AddMessageFilter(MessageFilter filter)
{
    int id = nextFilterId_++;
    filters_.push_back(Filter{id, std::move(filter)});
    return id;
}

void App::RemoveMessageFilter(int id)
{
    filters_.erase(std::remove_if(filters_.begin(), filters_.end(),
                                  [id](const Filter& f) { return f.id == id; }),
                   filters_.end());
}

bool App::PreTranslateMessage(MSG& msg)
{
    // A filter may remove itself (or another) while it runs: walk a copy.
    std::vector<Filter> filters = filters_;
    // Newest first, so a filter added later can take a message before older ones see it.
    for (auto it = filters.rbegin(); it != filters.rend(); ++it)
        if (it->filter && it->filter(msg))
            return true;
    if (IsModelessMessage(msg))
        return true;
    if (accelerators_ && acceleratorTarget_ && msg.message >= WM_KEYFIRST &&
        msg.message <= WM_KEYLAST) {
        // GA_ROOTOWNER climbs through parents and owners, so keys typed in a window owned by the
        // target reach its accelerators too.
        HWND root = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOTOWNER) : nullptr;
        if (msg.hwnd == acceleratorTarget_ || root == acceleratorTarget_)
            if (::TranslateAcceleratorW(acceleratorTarget_, accelerators_, &msg))
                return true;
    }
    return false;
}

int App::MessageLoop()
{
    MSG msg = {};
    bool idle = true;
    int idleCount = 0;
    for (;;) {
        // Idle work runs only while the queue is empty. OnIdle gets 0, 1, 2 and so on until it
        // answers false or throws; then GetMessage blocks, and a waking message starts the count
        // at 0 again.
        while (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            bool more = false;
            try {
                more = OnIdle(idleCount++);
            } catch (...) {
                FW_ASSERT(!"exception in the idle handler");
            }
            if (!more)
                idle = false;
        }
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) {
            // Only invalid arguments make GetMessage fail; keep serving.
            LogLastError("GetMessageW");
            continue;
        }
        if (!got)
            break;
        if (!PreTranslateMessage(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (WakesIdle(msg)) {
            idle = true;
            idleCount = 0;
        }
    }
    return (int)msg.wParam;
}

void App::AddModeless(HWND dialog, bool propertySheet)
{
    if (!dialog)
        return;
    // Removing first keeps one entry per window and lets a second call change its kind.
    RemoveModeless(dialog);
    ModelessDialogs().push_back(Modeless{dialog, propertySheet});
}

void App::RemoveModeless(HWND dialog)
{
    auto& dialogs = ModelessDialogs();
    dialogs.erase(std::remove_if(dialogs.begin(), dialogs.end(),
                                 [dialog](const Modeless& m) { return m.hwnd == dialog; }),
                  dialogs.end());
}

bool App::IsModelessMessage(MSG& msg)
{
    if (!msg.hwnd)
        return false;
    // A dialog's procedure may close another dialog: walk a copy.
    std::vector<Modeless> dialogs = ModelessDialogs();
    for (const Modeless& m : dialogs) {
        if (!::IsWindow(m.hwnd))
            continue;
        if (msg.hwnd != m.hwnd && !::IsChild(m.hwnd, msg.hwnd))
            continue;
        // A sheet has to judge its own keys, since IsDialogMessage alone knows nothing of
        // switching pages with Ctrl+Tab. The first dialog that holds the window decides; later
        // ones are not tried.
        if (m.propertySheet)
            return ::SendMessageW(m.hwnd, PSM_ISDIALOGMESSAGE, 0, (LPARAM)&msg) != FALSE;
        return ::IsDialogMessageW(m.hwnd, &msg) != FALSE;
    }
    return false;
}

bool App::PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // PeekMessage has taken WM_QUIT off the queue; it is posted again with its code so that
        // the outer message loop ends as well.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage((int)msg.wParam);
            return false;
        }
        bool handled = currentApp ? currentApp->PreTranslateMessage(msg) : IsModelessMessage(msg);
        if (!handled) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return true;
}

} // namespace fw
