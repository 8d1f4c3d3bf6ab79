#pragma once
// The frame's side of the free buttons: it makes a window for every shown
// record of the free-button list, answers what the windows ask (the button
// menu, drops onto panels, files dropped on them, the outline colours),
// carries out the confirmed menu commands on them, hides and shows them with
// the frame, and keeps them on the desktop while the desktop is shown.
//
// Show desktop (Win+D) raises the shell's desktop over every ordinary window
// (and may minimise the frame, which hides the windows it owns). Free buttons
// are meant to be used from the desktop, so when the shell's desktop becomes
// the foreground window they are shown and put above it; the next window
// that comes to the foreground ends that: they go back into the ordinary Z
// order just below it, and out of sight again if the frame is minimised.
#include "framework/Win.h"

#include "buttons/ButtonRecord.h"
#include "freebutton/FreeButtonWindow.h"

#include <vector>

class ButtonList;
class PanelManager;

class FreeButtonDesk : public FreeButtonOwner {
public:
    explicit FreeButtonDesk(PanelManager& manager);
    ~FreeButtonDesk() override;
    FreeButtonDesk(const FreeButtonDesk&) = delete;
    FreeButtonDesk& operator=(const FreeButtonDesk&) = delete;

    // What the button list asks through the button host.
    FreeButtonWindow* Make(ButtonList& list, ButtonRecord& record);
    // Only windows this desk made and that still exist count.
    bool Exists(const FreeButtonWindow* window) const;
    // The free button (not a preview copy) whose window this is, or null.
    FreeButtonWindow* WindowOf(HWND window) const;
    void Close(FreeButtonWindow* window);
    void Forget(FreeButtonWindow* window);
    void Repaint(FreeButtonWindow* window);
    void Show(FreeButtonWindow* window, int showCommand);
    void Notify(FreeButtonWindow* window, int code, int value);
    void ButtonsLeft(int count);

    // A confirmed command of the button menu on a free button (delete, cut,
    // replace, details changed, the copied colours).
    void Command(FreeButtonWindow* window, int command, ButtonRecord& button, const ButtonRecord& copied,
                 const ButtonColours& copiedColours);

    // The frame was minimised: the free buttons leave the screen with the
    // panels. Restored: they come back and repaint.
    void FrameMinimised();
    void FrameRestored();

    // The frame's messages meant for the free buttons; true: handled.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Another program's window became the foreground window.
    void ForegroundChanged(HWND foreground);
    // The shell's desktop window (show desktop), as the foreground.
    static bool IsShellDesktop(HWND window);
    bool DesktopShown() const { return desktopShown_; }
    int WindowCount() const { return (int)live_.size(); }

    // FreeButtonOwner.
    HWND FrameWindow() const override;
    bool FrameRestoring() const override;
    unsigned long CurrentOutlineColour() const override;
    unsigned long FreeOutlineColour() const override;
    void SetFreeOutlineColour(unsigned long colour) override;
    void WindowMade(FreeButtonWindow& window) override;
    void WindowGone(FreeButtonWindow& window) override;
    void Activated(FreeButtonWindow& window) override;
    void ButtonMenuRequested(FreeButtonWindow& window, POINT screen) override;
    bool ButtonDropped(FreeButtonWindow& window) override;
    void FilesDropped(FreeButtonWindow& window, void* dropHandle) override;

private:
    void Watch(bool on);
    // Out of the shown desktop: no longer above every window, right below
    // `below` when given, hidden when asked.
    void LeaveShownDesktop(HWND below, bool hide);
    // Shown (SW_SHOWNA) or hidden, every free button.
    void ShowAll(bool show);

    PanelManager& manager_;
    std::vector<FreeButtonWindow*> live_;
    // Files are being dropped on this free button: the new ones take its
    // look and stand beside it, each 20 pixels further right and down.
    const FreeButtonWindow* dropTarget_ = nullptr;
    int droppedSoFar_ = 0;
    bool desktopShown_ = false;
    HWINEVENTHOOK hook_ = nullptr;
};
