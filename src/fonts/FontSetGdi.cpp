/*
 * Applies a slot's text size to a live control and lets the user pick another from a popup menu.
 * Both ways end in SetFont, which asks the control's parent, sets the font, stores the choice and
 * then posts the parent a notice. FontMenu leaves its slot and control in members, and
 * OnMenuCommand reads them to know what a command is for.
 */
#include "fonts/FontSet.h"

#include "fonts/FontChoice.h"
#include "framework/Text.h"
#include "framework/Win.h"

#include <string>

void FontSet::ApplySlot(int slot, int defaultPoints, void* control)
{
    int choice = ChoiceOf(slot);
    // A slot without a choice gets the first one at or above the default, and SetFont stores it
    // unless the parent refuses: 12 points becomes choice 1.
    if (choice < 0)
        choice = ChoiceForPoints(defaultPoints);
    SetFont(slot, choice, control);
}

bool FontSet::SetFont(int slot, int choice, void* control)
{
    HWND wnd = static_cast<HWND>(control);
    if (choice < 0 || choice >= kFontSetChoiceCount || !wnd || !IsWindow(wnd))
        return false;
    FontChoice& fonts = AppFontSelectSet();
    fonts.EnsureFonts();
    const int index = choice + 1;
    const int points = fonts.PointSize(index);

    HWND parent = GetParent(wnd);
    // The parent is asked before the control changes; a non-zero answer leaves its font and the
    // stored choice as they were.
    if (parent && SendMessageW(parent, kFontSetChanging, WPARAM(slot), LPARAM(points)) != 0)
        return false;

    OutputDebugStringW(fw::Wide("CFontSet::SetNewFont()  fontindex = " + std::to_string(choice) + "\r\n").c_str());
    OutputDebugStringW(fw::Wide("CFontSet::SetNewFont()  curTheAppFontIdx = " + std::to_string(index) + "\r\n").c_str());

    if (void* font = fonts.NormalFont(index))
        SendMessageW(wnd, WM_SETFONT, WPARAM(font), TRUE);
    StoreChoice(slot, choice);
    // Posted, not sent, so the parent handles it later, with the new font and choice already in
    // place.
    if (parent)
        PostMessageW(parent, kFontSetChanged, WPARAM(slot), LPARAM(points));
    return true;
}

void FontSet::FontMenu(int slot, void* control, void* owner)
{
    HWND wnd = static_cast<HWND>(control);
    HWND ownerWnd = owner ? static_cast<HWND>(owner) : (wnd ? GetParent(wnd) : nullptr);
    if (!wnd || !IsWindow(wnd) || !ownerWnd)
        return;
    HMENU menu = CreatePopupMenu();
    if (!menu)
        return;
    static const char* const kItems[kFontSetChoiceCount] = {"小さい", "ふつう", "大きい"};
    int current = ChoiceOf(slot);
    for (int c = 0; c < kFontSetChoiceCount; ++c) {
        const UINT flags = MF_STRING | (c == current ? MF_CHECKED : MF_UNCHECKED);
        AppendMenuW(menu, flags, kFontMenuFirstCommand + c, fw::Wide(kItems[c]).c_str());
    }
    menuSlot_ = slot;
    menuControl_ = control;
    POINT pt;
    GetCursorPos(&pt);
    // The choice comes back here rather than through the owner's command
    // handler, so no other window has to route it.
    const UINT command = UINT(TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                             pt.x, pt.y, 0, ownerWnd, nullptr));
    DestroyMenu(menu);
    // Zero means the menu closed without a choice.
    if (command)
        OnMenuCommand(command);
}

bool FontSet::OnMenuCommand(unsigned command)
{
    if (command < unsigned(kFontMenuFirstCommand) ||
        command >= unsigned(kFontMenuFirstCommand + kFontSetChoiceCount))
        return false;
    return SetFont(menuSlot_, int(command - kFontMenuFirstCommand), menuControl_);
}
