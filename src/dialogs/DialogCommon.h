#pragma once
// Small things the panel dialogs share.
#include "files/SettingsFile.h"
#include "framework/Dialog.h"
#include "framework/Win.h"

#include <initializer_list>
#include <string>

class PanelDialogHost;

// A static of a dialog that shows a path: a click or a right click on it
// shows the path menu.
struct PathStatic {
    int id;
    const std::string* path;
};
// The path menu of the first static whose window holds the screen point
// (nothing for an empty path); false when none holds it.
bool ShowPathMenuOfStaticAt(HWND dialog, POINT screen, std::initializer_list<PathStatic> statics);
// Where a context menu was asked for: the message's point, or the pointer's
// for a request from the keyboard.
POINT ContextMenuPoint(LPARAM lParam);

// A modeless panel dialog: one object lives for the whole run while its
// window comes and goes, and the window's rectangle is remembered whenever
// it goes (closed, destroyed with its owner, or with the object).
class ModelessPanelDialog : public fw::Dialog {
public:
    ModelessPanelDialog(int templateId, PanelDialogHost& host, DialogRectId rect);
    ~ModelessPanelDialog() override;

    // Makes the window, or restores or raises the one there is.
    bool Open();
    // Closes as the close command does (the rectangle is remembered).
    void Close();
    bool Shown() const { return Exists() && IsWindowVisible(hwnd_); }

protected:
    void OnCancel() override { Close(); }
    void OnDestroy() override { Remember(); }

    PanelDialogHost& host_;

private:
    void Remember();

    DialogRectId rect_;
};

// Restores a minimised window, shows a hidden one, and brings it to the top.
void BringDialogBack(HWND hwnd);
// The program's icon in the small size as the window's icon.
void SetSmallProgramIcon(HWND hwnd);
