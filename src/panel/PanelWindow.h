#pragma once
// The window of one button panel: a borderless popup owned by the frame
// whose whole face is drawn by three parts (title bar, panel body, corner
// handle) in a PartHost. It reads its panel file once, on its first window,
// keeps the content in memory when the window closes, marks the current
// button with a red frame, launches buttons, takes dropped files, lets the
// user move and resize it, and drags its buttons to other places.
//
// The frame's panel management owns every PanelWindow (PanelList) and answers what
// the panel asks through PanelOwner.
#include "render/DragService.h"
#include "buttons/ButtonList.h"
#include "framework/Window.h"
#include "files/PanelFile.h"
#include "panel/PanelSink.h"
#include "render/CornerHandle.h"
#include "render/PanelBody.h"
#include "util/Messages.h"
#include "render/PartHost.h"
#include "render/TitleBar.h"

#include <functional>
#include <string>

class PanelWindow;

// What a panel needs from the frame's panel management. The defaults suit
// a panel on its own (tests).
class PanelOwner {
public:
    virtual ~PanelOwner() = default;
    // The frame window: owner of the panel windows and of every box.
    virtual HWND FrameWindow() const = 0;
    // The window became active: move it to the end of PanelList, remember
    // it in the history, tell the frame.
    virtual void PanelActivated(PanelWindow& panel) {}
    // The window was closed by the window-close message.
    virtual void PanelClosed(PanelWindow& panel) {}
    // A release on the top-menu button (or Enter, Space).
    virtual void MainMenuRequested(PanelWindow& panel) {}
    // A right click on the empty area.
    virtual void DesignMenuRequested(PanelWindow& panel) {}
    // A right click on button index >= 2 (client point, cell rectangle).
    virtual void ButtonMenuRequested(PanelWindow& panel, int index, POINT point, const RECT& cell) {}
    // A dragged button was dropped: 0 nothing, 1 handled, 2 move it within
    // this panel.
    virtual int ButtonDropped(PanelWindow& panel, int index, const DropRecord& drop) { return 0; }
    // The visible panel whose window this is, or null.
    virtual PanelWindow* PanelOfWindow(HWND window) const { return nullptr; }
    // The click on a button is being handled (launching may open panels).
    virtual void ClickStarted(PanelWindow& panel, const ButtonRecord* record) {}
    virtual void ClickEnded(PanelWindow& panel, const ButtonRecord* record, bool deleted) {}
    virtual bool FrameRestoring() const { return false; }
    // Where panel files come from and go to.
    virtual PanelFileEnv FileEnv() const { return PanelFileEnv(); }
    // A panel file could not be written.
    virtual void WriteFailed() {}
    // The folder of the multi-file dialog.
    virtual std::string* FileDialogFolder() { return nullptr; }
};

class PanelWindow : public fw::Window, public PanelSinkOwner {
public:
    explicit PanelWindow(PanelOwner& owner);
    ~PanelWindow() override;

    // Creates the window (reading the file the first time), or restores
    // or raises the one that exists. The file name is taken the first time;
    // the title is preset from it, or from titleHint when titleHint +
    // ".ixx" names the same file. false: the window could not be made
    // (the user was told).
    // A new window is activated unless activate is false.
    bool OpenShow(const std::string& fileName, const std::string& titleHint, bool atMouse, bool activate = true);

    // The panel file. Write answers false only when the lines could not
    // be built; a failed disk write tells the owner.
    bool WriteFile();
    bool Loaded() const { return loaded; }
    const std::string& FileName() const { return fileName; }
    const std::string& Title() const { return title; }
    void SetTitle(const std::string& text);
    HWND Hwnd() const { return hwnd_; }
    bool Visible() const { return hwnd_ && IsVisible(); }
    // -1 no window, 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;

    // The current button; SetCurrent redraws the old and the new frame.
    int Current() const { return current; }
    void SetCurrent(int index);
    // Redraws a button; all buttons of a menu entry; all panel buttons.
    void RedrawButton(int index);
    void RedrawEntry(int menuEntry);
    void RedrawPanelButtons();
    // Whether this panel is the current one of PanelList (drawn active).
    void SetActiveLook(bool active);

    int FontStep() const { return body.sizeStep; }
    void SetFontStep(int step);
    void ToggleBold();
    void ToggleTitleBar();
    void TogglePanelFrame();
    bool SetDesignLine(const std::string& design);
    // Fields not given stay.
    bool SetDesignFields(const DesignFields& change);

    // Button editing. Delete refuses the top-menu button; the panel is
    // marked as changed and the current button follows.
    bool DeleteButton(int index);
    // Deletes, from the last button down to button 2, every button the test
    // picks, then lays the panel out once; answers the number deleted.
    int DeleteWhere(const std::function<bool(const ButtonRecord&)>& picks);
    // Deletes this record if it is still on the panel.
    bool DeleteRecord(const ButtonRecord* record);
    void ButtonContentChanged(int index);
    void RecolourButton(int index, const ButtonColours& colours);
    int ButtonCount() const { return buttons.ButtonCount(); }
    int FindTarget(const std::string& target) const { return buttons.FindTarget(target); }
    // The panel holds a button with the same target and document.
    bool HoldsDuplicateOf(const ButtonRecord& record) const;
    // The buttons, for panel management and the dialogs.
    ButtonList& Buttons() { return buttons; }
    // The button under a client point (strict hit test), 0 when none.
    int ButtonAt(int x, int y) const;
    RECT ButtonRect(int index) const;
    // Moves button index to the cell under the client point within its kind.
    bool MoveButtonWithin(int index, int x, int y);

    // PanelSinkOwner.
    ButtonList* SinkButtons() override { return &buttons; }
    std::string SinkFileName() const override { return fileName; }
    bool SinkShown() const override { return Visible(); }
    void SinkCentrePointer() override;
    void SinkActivate() override;
    void* SinkWindow() const override { return hwnd_; }
    int SinkDropIndex(int x, int y) override;
    bool SinkGroupColours(int kind, unsigned long colours[5]) override;
    void SinkButtonsChanged(int first, int count) override;

    // State, in the order the panel keeps it.
    bool changed = false;
    bool openAtMouse = false;
    bool active = true;
    bool loaded = false;
    std::string title;
    std::string fileName;
    bool firstUse = true;
    // The file read for the window being made (its WM_CREATE takes it).
    const PanelFileData* readData_ = nullptr;
    TitleBar titleBar;
    PanelBody body;
    CornerHandle corner;
    ButtonList buttons;
    PartHost host;
    RECT lastWindowRect{0, 0, 0, 0};
    int screenWidth = 0, screenHeight = 0;
    bool resizing = false;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The pointer's messages, and the panel's own with the keys and drops:
    // true when answered (the pointer's answer in result), false for what
    // goes on to the default procedure.
    bool OnPointerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnPanelMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCreate(const CREATESTRUCTW&) override { return Created(); }
    bool OnPaint() override
    {
        Paint();
        return true;
    }
    void OnSize(UINT, int, int) override { SizedOrMoved(true); }
    void OnMove(int, int) override { SizedOrMoved(false); }
    bool OnClose() override;
    void OnDestroy() override;

private:
    bool Created();
    // The file's content into the buttons and data; TakeFileData gives the
    // rest to the parts (once they are configured on the window).
    bool ReadFile(PanelFileData& data);
    void TakeFileData(const PanelFileData& data);
    void Paint();
    bool EraseBackground(HDC dc);
    void DrawRedFrame(HDC dc);
    void RedrawCurrent();
    void Activated(bool activeNow);
    void LeftDown(int x, int y);
    void LeftUp(int x, int y);
    void RightDown(int x, int y);
    void RightUp(int x, int y);
    void MouseMove(WPARAM keys, int x, int y);
    void ButtonDrag(int mouseButton, int x, int y);
    bool DragPictureUsable(int index) const;
    void CellReleased(int key, int cell);
    void RunButton(int index);
    void WindowDragged(WPARAM kind, const PixelRect& rect);
    void SizedOrMoved(bool sized);
    void KeyUp(WPARAM key);
    void ClearTracking();
    void Closed();
    bool Usable() const;

    PanelOwner& owner_;
    PanelFile file_;
    int current = 1;
    int previous = 1;
    // Mouse tracking; every press clears it first.
    int pressed = -1;
    int dragPending = 0;
    int dragButton = 0;
    int rightPressed = -1;
    bool rightOnEmpty = false;
    bool pressedTopMenu = false;
    POINT pressPoint{0, 0};
    RECT pressedRect{0, 0, 0, 0};
    // The Delete key acts on its release only when its press came here.
    bool deleteDown = false;
    BorderZones zones;
    PixelRect resizeResult;
    int windowStateValue = -1;
    bool classHeld_ = false;
};
