/*
 * Keeps the list of live free button windows and carries requests between them, the free-button
 * list and the frame. The PanelManager functions at the end pass the button list's calls on to the
 * desk, which looks a window pointer up in its own list before using it. Windows enter and leave
 * that list through WindowMade and WindowGone; the first one starts the foreground hook and the
 * last one stops it. The hook drives a two-state switch: topmost while the shell's desktop is in
 * front, back in the ordinary order at the next foreground change.
 */
#include "framework/Win.h"

#include "app/FreeButtons.h"

#include "app/ButtonEditing.h"
#include "app/PanelManager.h"
#include "buttons/ButtonList.h"
#include "launch/BulkRegistration.h"
#include "res/MenuIds.h"

#include <algorithm>

// <windows.h> turned LoadIcon into a macro; the record's member must keep its name.
#include "buttons/ButtonRecord.h"

namespace {

constexpr int kDropOffset = 20;
// To the frame: the last free button window is gone, its class may go.
constexpr UINT kMsgFreeClassUnused = 0x4E8;

// The system calls the foreground hook without a context of ours: the one
// desk that watches is kept here.
FreeButtonDesk* watching = nullptr;

// An out-of-context hook is called from the message loop of the thread that set it, so the desk's
// members are touched without a lock.
void CALLBACK ForegroundEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG, LONG, DWORD, DWORD)
{
    if (event == EVENT_SYSTEM_FOREGROUND && watching)
        watching->ForegroundChanged(hwnd);
}

// Compares the whole class name, ignoring case. A window that is already gone yields no name and
// so counts as no match.
bool HasClass(HWND window, const wchar_t* name)
{
    wchar_t buffer[64] = L"";
    return GetClassNameW(window, buffer, 64) > 0 && lstrcmpiW(buffer, name) == 0;
}

} // namespace

FreeButtonDesk::FreeButtonDesk(PanelManager& manager) : manager_(manager)
{
}

FreeButtonDesk::~FreeButtonDesk()
{
    // Unhooked first, so that no foreground event reaches the desk while its windows are being
    // destroyed.
    Watch(false);
    // The windows would otherwise outlive what they call back into; each
    // takes its record out of the free-button list as it goes.
    std::vector<FreeButtonWindow*> windows = live_;
    // Walks a copy because WindowGone erases from live_. Exists is asked anew for each window, as
    // an earlier Destroy may have taken a later one along.
    for (FreeButtonWindow* w : windows)
        if (Exists(w))
            w->Destroy();
    live_.clear();
}

// --- the button host's side ---------------------------------------------------------

FreeButtonWindow* FreeButtonDesk::Make(ButtonList& list, ButtonRecord& record)
{
    FreeButtonWindow* window = new FreeButtonWindow(*this);
    const FreeButtonWindow* like = Exists(dropTarget_) ? dropTarget_ : nullptr;
    // The counter moves only while files are being dropped on a free button: the first new button
    // is offset by 20, the second by 40, the third by 60. Outside a drop the offset is 0.
    const int offset = like ? kDropOffset * ++droppedSoFar_ : 0;
    // A window that could not be created is still owned here and is deleted. On success live_ is
    // not touched here; that is left to WindowMade.
    if (!window->Create(list, record, like, offset)) {
        delete window;
        return nullptr;
    }
    return window;
}

bool FreeButtonDesk::Exists(const FreeButtonWindow* window) const
{
    // The pointer is searched for by value first, and Hwnd() is called only once it is found, so a
    // stale pointer is never followed.
    return window && std::find(live_.begin(), live_.end(), window) != live_.end() && window->Hwnd() &&
           IsWindow(window->Hwnd());
}

FreeButtonWindow* FreeButtonDesk::WindowOf(HWND window) const
{
    // A null handle must not match a window that has no handle yet.
    for (FreeButtonWindow* w : live_)
        if (window && w->Hwnd() == window && !w->IsSample())
            return w;
    return nullptr;
}

void FreeButtonDesk::Close(FreeButtonWindow* window)
{
    // Posted, so the window is still there when this returns and closes later from the message
    // loop.
    if (Exists(window))
        PostMessageW(window->Hwnd(), WM_CLOSE, 0, 0);
}

void FreeButtonDesk::Forget(FreeButtonWindow* window)
{
    // Looks only at the list and not at the handle, unlike Exists: the record must be let go even
    // if the system window is already gone.
    if (window && std::find(live_.begin(), live_.end(), window) != live_.end())
        window->ForgetRecord();
}

void FreeButtonDesk::Repaint(FreeButtonWindow* window)
{
    if (Exists(window))
        window->Repaint();
}

void FreeButtonDesk::Show(FreeButtonWindow* window, int showCommand)
{
    if (Exists(window))
        ShowWindow(window->Hwnd(), showCommand);
}

void FreeButtonDesk::Notify(FreeButtonWindow* window, int code, int value)
{
    if (Exists(window))
        window->Notified(code, value);
}

void FreeButtonDesk::ButtonsLeft(int count)
{
    manager_.Dialogs().FreeButtonsLeft(count);
}

void FreeButtonDesk::Command(FreeButtonWindow* window, int command, ButtonRecord& button, const ButtonRecord& copied,
                             const ButtonColours& copiedColours)
{
    // The record is compared by address: the command is dropped if the window has meanwhile closed
    // or let go of this button.
    if (!Exists(window) || window->Record() != &button)
        return;
    // Pasted colours change only the window's style, background from entry 1 and text from entry
    // 2; the rest of the style stays. The other commands go to the window itself.
    if (command == IDM_PASTE_COLOURS) {
        FreeButtonStyle style = window->Style();
        style.backColour = copiedColours[1];
        style.textColour = copiedColours[2];
        window->SetStyle(style);
        return;
    }
    window->ButtonCommand(command, &button, &copied);
}

// --- with the frame -------------------------------------------------------------------

void FreeButtonDesk::ShowAll(bool show)
{
    manager_.FreeButtons.Notify(kNotifyShow, show ? SW_SHOWNA : SW_HIDE);
}

void FreeButtonDesk::FrameMinimised()
{
    // The topmost state is taken off before hiding, or the buttons would come back above every
    // window. No hiding is asked for here, since ShowAll does it next.
    if (desktopShown_)
        LeaveShownDesktop(nullptr, false);
    ShowAll(false);
}

void FreeButtonDesk::FrameRestored()
{
    // The frame shows itself only to minimise again at once.
    if (manager_.FrameRestoring())
        return;
    ShowAll(true);
    manager_.FreeButtons.Notify(kNotifyRepaintAll, 0);
}

// --- show desktop ---------------------------------------------------------------------

bool FreeButtonDesk::IsShellDesktop(HWND window)
{
    // The desktop's icon view lives in a "Progman" window, or while the
    // desktop is shown over everything in a "WorkerW" one; other WorkerW
    // windows (the wallpaper's) have no icon view.
    if (!window || !(HasClass(window, L"Progman") || HasClass(window, L"WorkerW")))
        return false;
    return FindWindowExW(window, nullptr, L"SHELLDLL_DefView", nullptr) != nullptr;
}

void FreeButtonDesk::ForegroundChanged(HWND foreground)
{
    if (ShuttingDown)
        return;
    if (IsShellDesktop(foreground)) {
        desktopShown_ = true;
        const std::vector<FreeButtonWindow*> windows = live_;
        for (FreeButtonWindow* w : windows) {
            if (!Exists(w) || w->IsSample())
                continue;
            // Shown first, since a minimised frame may have hidden them. Neither call activates
            // the button, so the desktop keeps the foreground.
            ShowWindow(w->Hwnd(), SW_SHOWNA);
            SetWindowPos(w->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return;
    }
    // Ordinary window switches end here and leave the Z order alone.
    if (!desktopShown_)
        return;
    // Just below the window the user turned to, as ordinary windows again.
    HWND below = foreground && IsWindow(foreground) && !(GetWindowLongW(foreground, GWL_EXSTYLE) & WS_EX_TOPMOST)
                     ? GetAncestor(foreground, GA_ROOT)
                     : nullptr;
    // With no usable window to go below (null, gone or topmost), the buttons only lose their
    // topmost state.
    LeaveShownDesktop(below, IsIconic(manager_.FrameWindow()) != FALSE);
}

void FreeButtonDesk::LeaveShownDesktop(HWND below, bool hide)
{
    desktopShown_ = false;
    const std::vector<FreeButtonWindow*> windows = live_;
    for (FreeButtonWindow* w : windows) {
        if (!Exists(w) || w->IsSample())
            continue;
        // This alone would put the button on top of all ordinary windows, over the one the user
        // just turned to; hence the second call.
        SetWindowPos(w->Hwnd(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // Each button goes directly under `below`, so later ones end up above earlier ones: A then
        // B gives below, B, A.
        if (below)
            SetWindowPos(w->Hwnd(), below, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (hide)
            ShowWindow(w->Hwnd(), SW_HIDE);
    }
}

void FreeButtonDesk::Watch(bool on)
{
    if (on && !hook_) {
        // Events of this process are skipped, so activating a free button or a panel does not end
        // the shown-desktop state. If the hook fails, hook_ stays null and the next WindowMade
        // tries again.
        hook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, ForegroundEvent, 0, 0,
                                WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
        if (hook_)
            watching = this;
    } else if (!on && hook_) {
        UnhookWinEvent(hook_);
        hook_ = nullptr;
        if (watching == this)
            watching = nullptr;
    }
}

// --- what the windows ask -------------------------------------------------------------

HWND FreeButtonDesk::FrameWindow() const
{
    return manager_.FrameWindow();
}

bool FreeButtonDesk::FrameRestoring() const
{
    return manager_.FrameRestoring();
}

unsigned long FreeButtonDesk::CurrentOutlineColour() const
{
    return manager_.Frame().Settings.CurrentOutlineColour;
}

unsigned long FreeButtonDesk::FreeOutlineColour() const
{
    return manager_.Frame().Settings.FreeOutlineColour;
}

void FreeButtonDesk::SetFreeOutlineColour(unsigned long colour)
{
    // Keeps the three colour bytes and drops the top one: 0xFF123456 is stored as 0x123456.
    manager_.Frame().Settings.FreeOutlineColour = colour & 0xFFFFFF;
}

void FreeButtonDesk::WindowMade(FreeButtonWindow& window)
{
    live_.push_back(&window);
    Watch(true);
}

// Clears the pointers to the window held in the list, the drop target and the menu context, so
// that none is used after it is gone.
void FreeButtonDesk::WindowGone(FreeButtonWindow& window)
{
    live_.erase(std::remove(live_.begin(), live_.end(), &window), live_.end());
    if (dropTarget_ == &window)
        dropTarget_ = nullptr;
    if (manager_.Editor().Context.freeButton == &window)
        manager_.Editor().Context = PopupContext();
    if (live_.empty()) {
        Watch(false);
        // With the hook removed no event could reset this flag any more.
        desktopShown_ = false;
    }
    // Posted because a window class cannot be unregistered while a window of it still exists, and
    // this one may still be closing.
    if (FreeButtonWindow::ClassUsers() == 0 && manager_.FrameWindow())
        PostMessageW(manager_.FrameWindow(), kMsgFreeClassUnused, 0, 0);
}

bool FreeButtonDesk::OnMessage(UINT message, WPARAM, LPARAM)
{
    if (message != kMsgFreeClassUnused)
        return false;
    FreeButtonWindow::UnregisterUnusedClass();
    return true;
}

void FreeButtonDesk::Activated(FreeButtonWindow& window)
{
    // If the activation has already moved on, the dialogs are not told.
    if (GetActiveWindow() == window.Hwnd())
        manager_.Dialogs().FreeButtonActivated(&window);
}

void FreeButtonDesk::ButtonMenuRequested(FreeButtonWindow& window, POINT screen)
{
    ButtonRecord* record = window.Record();
    ButtonList* list = window.List();
    if (!record || !list)
        return;
    const RECT rect = window.WindowRect();
    // A free button may be cut, deleted or replaced, but nothing can be pasted beside it.
    manager_.Editor().ShowButtonMenu(nullptr, nullptr, &window, list->IndexOf(record), screen, record, true, false,
                                     true, rect);
}

bool FreeButtonDesk::ButtonDropped(FreeButtonWindow& window)
{
    const ButtonRecord* record = window.Record();
    // Result 2, a move within the source panel, does not count here, as there is no source panel.
    return record && manager_.Editor().DropRule(nullptr, &window, *record) == 1;
}

void FreeButtonDesk::FilesDropped(FreeButtonWindow& window, void* dropHandle)
{
    // Make reads the target while DropFiles runs, so it must be set before and cleared after;
    // otherwise later buttons would copy this look.
    dropTarget_ = &window;
    droppedSoFar_ = 0;
    FreeButtonSink sink(&manager_.FreeButtons);
    DropFiles(sink, dropHandle);
    dropTarget_ = nullptr;
}

// --- the button host of the program: its free-button part -----------------------------

bool PanelManager::MakesFreeButtons() const
{
    return frame_.Hwnd() != nullptr;
}

FreeButtonWindow* PanelManager::CreateFreeButton(ButtonList& owner, ButtonRecord& record)
{
    return freeDesk_.Make(owner, record);
}

void PanelManager::CloseFreeButton(FreeButtonWindow* window)
{
    freeDesk_.Close(window);
}

void PanelManager::DetachFreeButton(FreeButtonWindow* window)
{
    freeDesk_.Forget(window);
}

bool PanelManager::FreeButtonExists(FreeButtonWindow* window)
{
    return freeDesk_.Exists(window);
}

void PanelManager::RepaintFreeButton(FreeButtonWindow* window)
{
    freeDesk_.Repaint(window);
}

void PanelManager::ShowFreeButton(FreeButtonWindow* window, int showCommand)
{
    freeDesk_.Show(window, showCommand);
}

void PanelManager::NotifyFreeButton(FreeButtonWindow* window, int code, int value)
{
    freeDesk_.Notify(window, code, value);
}

void PanelManager::FreeButtonsLeft(int count)
{
    freeDesk_.ButtonsLeft(count);
}

FreeButtonWindow* PanelManager::FreeButtonOfWindow(void* window)
{
    return freeDesk_.WindowOf(static_cast<HWND>(window));
}

void PanelManager::FrameMinimised()
{
    freeDesk_.FrameMinimised();
}
