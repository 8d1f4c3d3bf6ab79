#pragma once
// The standard-font dialog: the user picks the typeface and the size scale
// of every button caption. It is modeless and there is only ever one: opening
// it again brings the open one back.
#include "util/Globals.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"

#include <string>

class FontChoice;

// Where the dialog lives and what the rest of the program does when the
// standard font changes; panel management implements it.
class StandardFontOwner {
public:
    virtual ~StandardFontOwner() = default;
    // The window that owns the dialog.
    virtual HWND FontDialogOwner() = 0;
    // The dialog's last screen rectangle, read when it opens and written
    // when it closes (the settings file keeps it under "[CFontNameSetDlg]").
    virtual ScreenRect& FontDialogRect() = 0;
    // Every open panel and free button repaints with the current fonts.
    virtual void StandardFontChanged() {}
    // The settings sheet hears of the change (its notification 3).
    virtual void TellSettingsSheetFont() {}
    // A new typeface only: the panel list and button search dialogs, when
    // shown, fill their lists again.
    virtual void RefreshFontLists() {}
};
// Not owned; null: no owner window, a rectangle kept for the run, nobody told.
void SetStandardFontOwner(StandardFontOwner* owner);

// "FontSample フォントサンプル　書体見本"
extern const char* const kFontSampleText;
constexpr int kFontSamplePoints = 14;

class StandardFontDialog : public fw::Dialog {
public:
    // fonts: the set the dialog changes. remembered: the dialog's last
    // screen rectangle, read when it opens and written when it closes.
    StandardFontDialog(FontChoice& fonts, ScreenRect& remembered);
    ~StandardFontDialog() override;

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

    FontChoice& fonts_;
    ScreenRect& remembered_;
    fw::Font sampleFont_;
    bool initialising_ = true;
};

// Menu command 33023 "標準のフォントを設定 (&J) ..." and the design page's
// "フォント設定 ...": opens the one dialog, owned by owner (null: the
// owner's window), or restores and raises it when it is open already. False
// when it could not be made.
bool OpenStandardFontDialog(HWND owner = nullptr);
// The open dialog's window, or null.
HWND StandardFontDialogWindow();
// Closes the open dialog as its close button does (its rectangle is
// remembered); nothing when none is open.
void CloseStandardFontDialog();
