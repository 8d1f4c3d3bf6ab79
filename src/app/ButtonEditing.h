#pragma once
// Editing the buttons of a panel: the button popup menu (152) with its
// pruning and its commands, the confirmation that guards each destructive
// command, the copied button and the copied colours the frame keeps, the
// bulk deletion of file buttons, and the rule that decides what a dragged
// button does where it is dropped. The same menu serves panel buttons,
// free buttons and the button lists of the search and panel-list dialogs.
#include "buttons/ButtonRecord.h"
#include "framework/Win.h"
#include "util/Messages.h"

#include <string>

class PanelWindow;
class FreeButtonWindow;
class PanelManager;

// What the button menu was opened for; cleared after every command.
struct PopupContext {
    HWND callerWindow = nullptr;
    FreeButtonWindow* freeButton = nullptr;
    int buttonIndex = 0;
    POINT point{0, 0};
    ButtonRecord* button = nullptr;
    bool mayCutOrDelete = false;
    bool mayPaste = false;
    bool mayReplace = false;
    PanelWindow* panel = nullptr;
    RECT buttonRect{0, 0, 0, 0};
};

struct CopiedColours {
    bool valid = false;
    ButtonColours colours{};
};

class ButtonEditor {
public:
    explicit ButtonEditor(PanelManager& manager);

    // Exactly one of caller, panel and freeButton; the button's title must
    // not be empty. Stores the context and shows menu 152.
    bool ShowButtonMenu(HWND caller, PanelWindow* panel, FreeButtonWindow* freeButton, int index, POINT point, ButtonRecord* button,
                        bool mayCutOrDelete, bool mayPaste, bool mayReplace, const RECT& buttonRect);
    // A panel's right click on button index: paste and replace are allowed
    // when the copied button is not on this panel yet.
    bool ShowForPanel(PanelWindow& panel, int index, POINT point, const RECT& cell);

    // kMsgPreparePopup for menu 152; false: do not show it.
    bool Prune(HMENU menu) const;
    void UpdateMenuState(HMENU menu) const;
    // The Yes/No question of a command (32804, 32805, 32806, 32808, 32809).
    bool Confirm(int command);
    // The texts of that question (empty for other commands).
    static bool QuestionFor(int command, const std::string& title, std::string& text, std::string& caption);

    // A command of menu 152 chosen; true when it was one. The context is
    // cleared afterwards whatever happened.
    bool RunCommand(int id);
    bool IsButtonCommand(int id) const;

    // Commands 33040 (all) and 33039 (invalid only) of the main menu.
    int BulkDelete(PanelWindow* panel, bool all);
    // After a button drag ended: 0 nothing, 1 handled, 2 move it within the
    // source panel.
    int DropRule(PanelWindow* sourcePanel, FreeButtonWindow* sourceFree, const ButtonRecord& button);
    bool CreateFreeButton(const ButtonRecord& button);

    // Title not empty and not the top-menu button.
    static bool Usable(const ButtonRecord& button);
    bool CopiedUsable() const { return Usable(CopiedButton); }
    bool FreeButtonExistsFor(const std::string& target) const;

    ButtonRecord CopiedButton;
    CopiedColours CopiedColors;
    PopupContext Context;

private:
    bool OnPanel(int id);
    // Steps of OnPanel.
    static int IndexIn(PanelWindow* panel, ButtonRecord* b);
    bool CarryOutDelete(PanelWindow* panel, ButtonRecord* b, int id);
    bool ShowDetails(ButtonRecord* b);
    bool PasteCopy(PanelWindow* panel);
    bool ReplaceWithCopy(PanelWindow* panel, ButtonRecord* b);
    void Clear() { Context = PopupContext(); }

    PanelManager& manager_;
};
