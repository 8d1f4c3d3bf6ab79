#pragma once
// The panel window's side of bulk registration: the panel implements
// PanelSinkOwner and reaches AddButtons through the functions below, which
// adapt it to a registration sink.
//
// Portable header: windows travel as void*, points as two ints.
#include <memory>
#include <string>
#include <vector>

class ButtonRecord;
class ButtonList;
class ButtonSink;

class PanelSinkOwner {
public:
    virtual ~PanelSinkOwner() = default;
    virtual ButtonList* SinkButtons() = 0;
    // The panel file name: a panel never takes a button that opens itself.
    virtual std::string SinkFileName() const = 0;
    virtual bool SinkShown() const = 0;
    virtual void SinkCentrePointer() = 0;
    virtual void SinkActivate() = 0;
    virtual void* SinkWindow() const = 0;
    // The button index of the cell under the client point; 0 when none.
    virtual int SinkDropIndex(int x, int y) = 0;
    // The five colours of the design's group for a kind.
    virtual bool SinkGroupColours(int kind, unsigned long colours[5]) = 0;
    // count buttons came in from index first on: regrow, write, repaint.
    virtual void SinkButtonsChanged(int first, int count) = 0;
};

// Files dropped on the panel (dropHandle: HDROP, not finished here).
bool PanelDropFiles(PanelSinkOwner& panel, void* dropHandle);
// One path at a client point (null: the panel's default place), duplicates
// reported, no summary.
bool PanelAddPath(PanelSinkOwner& panel, const int* point, const std::string& path);
// A copy of the record (a dragged or pasted button) at a client point;
// duplicates reported, no summary.
bool PanelAddCopy(PanelSinkOwner& panel, const int* point, const ButtonRecord& record);
// The multi-file dialog; *fileDialogFolder is where it starts and what it
// becomes.
bool PanelRegisterFiles(PanelSinkOwner& panel, std::string* fileDialogFolder);
// One button for a chosen folder.
bool PanelRegisterFolder(PanelSinkOwner& panel);
// Paths (slot 0 unused) with tell on and no summary (the new-panel dialog).
bool PanelAddPaths(PanelSinkOwner& panel, const std::vector<std::string>& paths);
// The panel as a registration sink of its own, for the registrations that
// take one (the panel built from a folder).
std::unique_ptr<ButtonSink> MakePanelSink(PanelSinkOwner& panel);

// A menu button of a menu function (its name) at the panel's default place.
bool PanelAddMenuButton(PanelSinkOwner& panel, const std::string& functionName);

// A copy of the record as a new free button centred on the mouse pointer.
bool AddFreeButtonCopy(ButtonList& freeButtons, const ButtonRecord& record);
// A free button for a path (a panel file name makes a panel button).
bool AddFreeButtonPath(ButtonList& freeButtons, const std::string& path);
