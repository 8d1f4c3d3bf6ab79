#pragma once
// Menus with cp932 item text: MenuRef names a menu, Menu owns one.
#include "framework/Win.h"

#include <string>

namespace fw {

class MenuRef {
public:
    MenuRef(HMENU menu = nullptr) : menu_(menu) {}
    operator HMENU() const { return menu_; }
    HMENU Handle() const { return menu_; }

    /* -1 when the handle is not a menu. */
    int Count() const { return ::GetMenuItemCount(menu_); }
    /* Command id at a position; 0 for a separator, -1 for a submenu. */
    UINT ItemId(int position) const { return ::GetMenuItemID(menu_, position); }
    MenuRef SubMenu(int position) const { return MenuRef(::GetSubMenu(menu_, position)); }

    bool Append(UINT id, const std::string& text, UINT flags = 0) const;
    bool AppendSeparator() const { return ::AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr) != FALSE; }
    // The submenu becomes part of this menu and is destroyed with it.
    bool AppendPopup(HMENU popup, const std::string& text, UINT flags = 0) const;
    // item is a position (MF_BYPOSITION in flags) or a command id.
    bool Insert(UINT item, UINT flags, UINT_PTR id, const std::string& text) const;
    bool InsertSeparator(UINT position) const
    {
        return ::InsertMenuW(menu_, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr) != FALSE;
    }
    // Removes an item; a submenu at the item is detached, not destroyed.
    bool Remove(UINT item, UINT flags = MF_BYCOMMAND) const { return ::RemoveMenu(menu_, item, flags) != FALSE; }
    // Removes an item and destroys a submenu at it.
    bool Delete(UINT item, UINT flags = MF_BYCOMMAND) const { return ::DeleteMenu(menu_, item, flags) != FALSE; }

    std::string ItemText(UINT item, UINT flags = MF_BYCOMMAND) const;
    bool SetItemText(UINT item, const std::string& text, UINT flags = MF_BYCOMMAND) const;
    bool Check(UINT item, bool checked, UINT flags = MF_BYCOMMAND) const
    {
        return ::CheckMenuItem(menu_, item, flags | (checked ? MF_CHECKED : MF_UNCHECKED)) != (DWORD)-1;
    }
    bool Enable(UINT item, bool enabled, UINT flags = MF_BYCOMMAND) const
    {
        return ::EnableMenuItem(menu_, item, flags | (enabled ? MF_ENABLED : MF_GRAYED)) != -1;
    }
    UINT State(UINT item, UINT flags = MF_BYCOMMAND) const { return ::GetMenuState(menu_, item, flags); }

    // Shows the menu at screen (x, y) and answers the chosen command, 0 when
    // nothing was chosen. The owner gets the menu's messages; it is brought
    // to the foreground first, or the menu would not close when the user
    // clicks elsewhere.
    UINT TrackPopup(HWND owner, int x, int y, UINT flags = TPM_LEFTALIGN | TPM_RIGHTBUTTON) const;

protected:
    HMENU menu_;
};

class Menu : public MenuRef {
public:
    Menu() = default;
    explicit Menu(HMENU owned) : MenuRef(owned) {}
    ~Menu() { Reset(); }
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    Menu(Menu&& other) noexcept : MenuRef(other.Detach()) {}
    Menu& operator=(Menu&& other) noexcept
    {
        if (this != &other)
            Reset(other.Detach());
        return *this;
    }

    bool Load(int resourceId);
    bool CreatePopup();
    bool CreateBar();
    void Reset(HMENU menu = nullptr);
    HMENU Detach()
    {
        HMENU m = menu_;
        menu_ = nullptr;
        return m;
    }
};

} // namespace fw
