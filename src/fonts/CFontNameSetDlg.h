#pragma once
// The standard-font dialog: the user picks the typeface and the size scale
// of every button caption. It is modeless and there is only ever one: opening
// it again brings the open one back.
#include "app/Globals.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"

#include <functional>
#include <string>

class CFontSelectSet;

// What the rest of the program does when the standard font changes; the
// frame installs them. A hook left empty is skipped.
struct StandardFontHooks {
    // Every open panel and free button repaints with the current fonts.
    std::function<void()> redrawButtons;
    // The settings sheet hears of the change (its notification 3).
    std::function<void()> notifySettingsSheet;
    // A new typeface only: the panel list and button search dialogs, when
    // shown, fill their lists again.
    std::function<void()> refreshLists;
};
void SetStandardFontHooks(StandardFontHooks hooks);

// "FontSample フォントサンプル　書体見本"
extern const char* const kFontSampleText;
constexpr int kFontSamplePoints = 14;

class CFontNameSetDlg : public fw::Dialog {
public:
    // fonts: the set the dialog changes. remembered: the dialog's last
    // screen rectangle, read when it opens and written when it closes.
    CFontNameSetDlg(CFontSelectSet& fonts, ScreenRect& remembered);
    ~CFontNameSetDlg() override;

    // The typeface selected in the list, empty when none.
    std::string SelectedFace() const;
    HFONT SampleFont() const { return sampleFont_; }

protected:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override;   // "フォントを設定"
    bool OnHelp() override;
    void OnDestroy() override;
    void OnFinalMessage() override;

private:
    void FillScales();
    void FillFaces();
    void BuildSampleFont();
    void UpdateSetButton();
    void ApplyFace();
    void ApplyScale();
    void Place();
    void Remember();

    CFontSelectSet& fonts_;
    ScreenRect& remembered_;
    fw::Font sampleFont_;
    bool initialising_ = true;
};

// Menu command 33023 "標準のフォントを設定 (&J) ..." and the design page's
// "フォント設定 ...": opens the one dialog, owned by owner (null: the frame),
// or restores and raises it when it is open already. False when it could not
// be made.
bool OpenFontNameSetDlg(HWND owner = nullptr);
// The open dialog's window, or null.
HWND FontNameSetDlgWindow();
// Closes the open dialog as its close button does (its rectangle is
// remembered); nothing when none is open.
void CloseFontNameSetDlg();

// Where the dialog remembers its rectangle. By default (and after null) the
// frame's settings, CLauncherFrame::Settings.DialogRect(CFontNameSetDlg),
// which the settings file reads from and writes to "[CFontNameSetDlg]";
// without a frame, a rectangle kept for the run.
void SetFontNameSetDlgRectStore(ScreenRect* store);
