#pragma once
// Registering many buttons at once: dropped files, files chosen in the
// multi-file dialog, a folder, a folder's whole content (the desktop copy),
// the default panel's standard buttons, and ready-made records (a dragged or
// pasted button, a new free button). Everything ends in AddButtons, which
// resolves each path into a button, drops duplicates and refused files,
// keeps to the 179 buttons of a panel, lets the user stop a long run and
// hands the new buttons to their place (a ButtonSink).
//
// Path lists follow the program's convention: slot 0 is unused, paths are in
// slots 1..n. Portable header; the window and drop handles travel as void*.
#include <string>
#include <vector>

#include "buttons/ButtonList.h"

// Where new buttons go: a panel, or the free buttons.
class ButtonSink {
public:
    virtual ~ButtonSink() = default;
    // The list that receives the buttons (a panel's buttons or FreeButtons).
    virtual ButtonList* Buttons() = 0;
    virtual bool IsPanel() const = 0;
    // A panel never receives a button that opens itself: its own file name
    // ("name.ixx"); empty for the free buttons.
    virtual std::string ExcludedTarget() const = 0;
    // A panel must be visible to take buttons.
    virtual bool IsShown() const = 0;
    // Moves the mouse pointer to the panel's centre, so that the next
    // message box shows over it.
    virtual void CentrePointer() {}
    // A drop's target panel becomes the active window before registering.
    virtual void Activate() {}
    // The window owning dialogs opened for this sink (file and folder choice).
    virtual void* OwnerWindow() const { return nullptr; }
    // Takes the new buttons (slots 1..) at the point (none: the panel's
    // default place) and empties newButtons; records not taken are deleted.
    // False when nothing was taken.
    virtual bool TakeButtons(ButtonList& newButtons, const ButtonPoint* point) = 0;
};

// A panel's button array as a sink. New buttons are inserted within the
// group of their kind (the kind of the first new button) at the cell under
// the drop point, never before the top-menu button; afterwards
// ButtonsChanged tells the panel to regrow its body, write its panel file and
// repaint. The panel window overrides the hooks it has; the defaults suit a
// panel that is not on screen.
class PanelArraySink : public ButtonSink {
public:
    PanelArraySink(ButtonList* buttons, const std::string& panelFile)
        : buttons_(buttons), panelFile_(panelFile) {}

    ButtonList* Buttons() override { return buttons_; }
    bool IsPanel() const override { return true; }
    std::string ExcludedTarget() const override { return panelFile_; }
    bool IsShown() const override { return true; }
    bool TakeButtons(ButtonList& newButtons, const ButtonPoint* point) override;

    // The button index of the cell under the point; 0 when none.
    virtual int DropIndex(const ButtonPoint& point) { return 0; }
    // The five colours (frame, background, text, top-left, bottom-right) of
    // the panel design's group for a kind; false keeps the buttons' own.
    virtual bool GroupColours(int kind, unsigned long colours[5]) { return false; }
    // count buttons were inserted from index first on.
    virtual void ButtonsChanged(int first, int count) {}

    // Index of the last button inserted by the latest TakeButtons.
    int LastInserted() const { return lastInserted_; }

private:
    ButtonList* buttons_;
    std::string panelFile_;
    int lastInserted_ = 0;
};

// The free buttons as a sink: new buttons become free buttons centred on the
// mouse pointer (ButtonList::AdoptAsFreeButtons).
class FreeButtonSink : public ButtonSink {
public:
    explicit FreeButtonSink(ButtonList* freeButtons) : buttons_(freeButtons) {}
    ButtonList* Buttons() override { return buttons_; }
    bool IsPanel() const override { return false; }
    std::string ExcludedTarget() const override { return std::string(); }
    bool IsShown() const override { return true; }
    bool TakeButtons(ButtonList& newButtons, const ButtonPoint* point) override;

private:
    ButtonList* buttons_;
};

constexpr int kMaxButtonSlots = 180;   // slot 0 unused: 179 buttons
constexpr int kMaxFilesPerDrop = 178;

// The engine. Either paths (slot 0 unused) or records (slots 1..; emptied,
// its records moved or deleted), not both. tell reports every duplicate of a
// button already there; summary reports how many were added.
bool AddButtons(ButtonSink& sink, const ButtonPoint* point, const std::vector<std::string>* paths,
                ButtonList* records, bool tell, bool summary);

// Files dropped on a panel or a free button window (dropHandle: HDROP). The
// drop handle is not released here: the window that received it finishes it.
bool DropFiles(ButtonSink& sink, void* dropHandle);
// The same for names already taken out of a drop (slot 0 unused); unnamed
// are the dropped paths without a cp932 form (lost characters as "?"), each
// refused with the registration's failure message once the drop is taken.
bool DropPaths(ButtonSink& sink, const ButtonPoint& point, const std::vector<std::string>& names,
               const std::vector<std::string>& unnamed = {});

// Command "このパネルに　複数ファイルのボタン登録": the multi-file dialog,
// starting in and then updating *fileDialogFolder.
bool RegisterSeveralFiles(ButtonSink& sink, std::string* fileDialogFolder);
// Command "このパネルに　フォルダーのボタン登録": one button that opens the chosen folder.
bool RegisterFolder(ButtonSink& sink);

// One path, duplicates reported, no summary.
bool AddOnePath(ButtonSink& sink, const ButtonPoint* point, const std::string& path);
// A menu button for a menu function name, added with duplicates reported.
bool AddMenuButton(ButtonSink& sink, const std::string& functionName);

// The buttons a new default panel receives: the Windows drive root and the
// Windows folder, then Explorer, Notepad and WordPad where they are found,
// at most `maximum` programs. Answers the number appended to `list`.
int StandardButtons(ButtonList& list, int maximum);

// The visible files and folders of `folders` (slot 0 unused) matching
// "*." + pattern ("*" for everything), sorted, without system helper programs
// and refused file types, at most `maximum`. out gets slot 0 and the paths.
bool CollectFiles(std::vector<std::string>* out, int maximum, const std::vector<std::string>& folders,
                  const std::vector<std::string>& patterns);

// What CreateFolderPanel needs from the frame.
class FolderPanelHost {
public:
    virtual ~FolderPanelHost() = default;
    // A name the menu entry table already uses (its eight fixed names).
    virtual bool IsReservedName(const std::string& name) { return false; }
    // Opens the panel of the file (in ProgramFolder), creating it when the
    // file does not exist; created tells which. nullptr when it failed.
    virtual ButtonSink* OpenPanel(const std::string& panelFile, bool* created) = 0;
    virtual void SavePanel(ButtonSink& panel) = 0;
    virtual void RegisterNewPanel(const std::string& panelFile) {}
};

// "デスクトップをコピー": a panel named after the folder, filled with its
// entries. nullptr when the folder or its name is unusable.
ButtonSink* CreateFolderPanel(FolderPanelHost& host, const std::string& folder,
                              const std::vector<std::string>& patterns);

// The OK/Cancel question before a folder panel is built, with the folder
// test; on OK the frame switches its option SwitchPanels off until
// EndSystemPanel (the frame's part: this only asks).
bool ConfirmSystemPanel(const std::string& text, const std::string& folder);
