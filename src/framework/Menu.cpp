/*
 * Implements the menu operations that convert text, run a popup or replace the owned handle.
 * MenuRef's calls act on the handle they hold and never destroy it. Menu's loading and creating
 * calls get the new handle first and only then pass it to Reset, so a failure leaves the old menu
 * in place.
 */
#include "framework/Menu.h"

#include "framework/Resource.h"
#include "framework/Text.h"

namespace fw {

bool MenuRef::Append(UINT id, const std::string& text, UINT flags) const
{
    return ::AppendMenuW(menu_, MF_STRING | flags, id, Wide(text).c_str()) != FALSE;
}

bool MenuRef::AppendPopup(HMENU popup, const std::string& text, UINT flags) const
{
    return ::AppendMenuW(menu_, MF_STRING | MF_POPUP | flags, (UINT_PTR)popup, Wide(text).c_str()) !=
           FALSE;
}

bool MenuRef::Insert(UINT item, UINT flags, UINT_PTR id, const std::string& text) const
{
    return ::InsertMenuW(menu_, item, MF_STRING | flags, id, Wide(text).c_str()) != FALSE;
}

std::string MenuRef::ItemText(UINT item, UINT flags) const
{
    // Without a buffer the call answers the length, terminator excluded; the second call gets
    // length + 1 to fit it.
    int length = ::GetMenuStringW(menu_, item, nullptr, 0, flags);
    if (length <= 0)
        return std::string();
    std::wstring text((size_t)length + 1, L'\0');
    int got = ::GetMenuStringW(menu_, item, &text[0], length + 1, flags);
    return got > 0 ? Narrow(text.data(), got) : std::string();
}

bool MenuRef::SetItemText(UINT item, const std::string& text, UINT flags) const
{
    std::wstring w = Wide(text);
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = &w[0];
    // This call takes a BOOL for position or id, so the MF_BYPOSITION bit is translated.
    return ::SetMenuItemInfoW(menu_, item, (flags & MF_BYPOSITION) ? TRUE : FALSE, &info) != FALSE;
}

UINT MenuRef::TrackPopup(HWND owner, int x, int y, UINT flags) const
{
    if (!menu_)
        return 0;
    if (owner)
        ::SetForegroundWindow(owner);
    // TPM_RETURNCMD makes the answer the chosen command id, which the caller must act on itself.
    UINT chosen = (UINT)::TrackPopupMenuEx(menu_, flags | TPM_RETURNCMD, x, y, owner,
                                           nullptr);
    // Lets the owner's task switch finish so that the next menu opens at once.
    if (owner)
        ::PostMessageW(owner, WM_NULL, 0, 0);
    return chosen;
}

bool Menu::Load(int resourceId)
{
    HMENU menu = ::LoadMenuW(Instance(), MAKEINTRESOURCEW(resourceId));
    if (!menu)
        return false;
    Reset(menu);
    return true;
}

bool Menu::CreatePopup()
{
    HMENU menu = ::CreatePopupMenu();
    if (!menu)
        return false;
    Reset(menu);
    return true;
}

bool Menu::CreateBar()
{
    HMENU menu = ::CreateMenu();
    if (!menu)
        return false;
    Reset(menu);
    return true;
}

void Menu::Reset(HMENU menu)
{
    // Resetting to the handle already held must not destroy it.
    if (menu_ && menu_ != menu)
        ::DestroyMenu(menu_);
    menu_ = menu;
}

} // namespace fw
