#pragma once
// What the button record, the button list and the menu entry table ask of
// the parts of the program above them: resolving and running (the launch
// layer), the panels and the frame (panel management), the free button
// windows. The program installs one host at start-up, before the settings
// file is read; until then, and in the native tests, the default answers
// below apply, so the data model also runs alone.
#include <string>

class ButtonRecord;
class ButtonList;
class FreeButtonWindow;

// A dropped or chosen file turned into a file button.
struct ResolvedFile {
    std::string title;
    std::string target;
    std::string document;        // empty for a program button
    bool useDefaultIcon = false; // an Internet shortcut: the icon comes from
                                 // DefaultIconSource (url.dll, 0) when none was given
};

class ButtonHost {
public:
    virtual ~ButtonHost() = default;

    // File-button resolution (shortcuts, Internet shortcuts, programs,
    // documents, the association table). It reports its own failures.
    // Without it, registering with resolution on fails with the failure
    // message.
    virtual bool ResolvesFiles() const { return false; }
    virtual bool ResolveFileButton(const std::string& title, const std::string& target, bool iconFileGiven,
                                   bool ask, ResolvedFile* out) { return false; }

    // Runs a button (answers 33, >32, -101, -102 or 0, see launch/Launch.h).
    virtual int Run(void* owner, int kind, const std::string& title, const std::string& target,
                    const std::string& document, int showCommand, bool tell, bool askDelete) { return 0; }

    // The caption of the open panel whose file is `file` (no folder); empty
    // when no open panel has it.
    virtual std::string OpenPanelCaption(const std::string& file) { return std::string(); }
    // The mark put in front of panel-button captions when the option to
    // mark them is on, empty when it is off.
    virtual std::string PanelButtonMark() { return std::string(); }
    // The icon of menu entry `entry` changed: the buttons that show it repaint.
    virtual void IconChanged(int entry) {}
    // Before the menu entry table lists the panel files of the program
    // folder: the files of open panels that are new or changed are written,
    // so the listing sees them.
    virtual void WriteChangedPanels() {}
    // A panel entry came or went: the button search's line cache is stale.
    virtual void PanelEntriesChanged() {}

    // Free button windows. Without them the records of the free-button list
    // stay records: they must come back whole at the next save.
    virtual bool MakesFreeButtons() const { return false; }
    // The new window, or null.
    virtual FreeButtonWindow* CreateFreeButton(ButtonList& owner, ButtonRecord& record) { return nullptr; }
    // Asks the window to close (posted); the window later forgets the record.
    virtual void CloseFreeButton(FreeButtonWindow* window) {}
    // The record is going: the window must not touch it any more.
    virtual void DetachFreeButton(FreeButtonWindow* window) {}
    // The window still exists (not yet destroyed).
    virtual bool FreeButtonExists(FreeButtonWindow* window) { return true; }
    // Invalidate with erasing and update at once.
    virtual void RepaintFreeButton(FreeButtonWindow* window) {}
    // Show or hide with a show command.
    virtual void ShowFreeButton(FreeButtonWindow* window, int showCommand) {}
    // The notifications 8632 and 12543 that the windows interpret.
    virtual void NotifyFreeButton(FreeButtonWindow* window, int code, int value) {}
    // The free-button list now holds `count` records (the design dialog
    // closes at 0).
    virtual void FreeButtonsLeft(int count) {}
    // The free button window whose window handle (an HWND) this is, or
    // null (a colour or an icon dropped on the desktop finds its button).
    virtual FreeButtonWindow* FreeButtonOfWindow(void* window) { return nullptr; }
};

// The installed host, or one with the default answers. Not owned; null
// puts the defaults back.
ButtonHost& TheButtonHost();
void SetButtonHost(ButtonHost* host);
