#pragma once
// The fifth tab, "標準デザイン": the named designs of the design list with a
// live preview (a small sample panel with a title bar and a menu, a panel
// and a file button). The previewed design can be copied from the current
// panel, given to it, saved under a new name, made the design new panels
// receive, and deleted. The page also sets the two colours of the active
// panel's title bar.
#include "options/SettingsPage.h"
#include "render/ColourPicker.h"
#include "render/PanelBody.h"
#include "render/PartHost.h"
#include "render/TitleBar.h"

#include <string>

class StandardDesignPage : public SettingsPage {
public:
    explicit StandardDesignPage(SettingsSheet& sheet);
    ~StandardDesignPage() override;

    void CurrentPanelChanged() override;
    void DisplayRedrawn() override;

    // The design the preview shows: what "現在のパネルに設定" gives and what
    // "デザイン保存" saves.
    const std::string& SampleDesign() const { return sample_; }
    unsigned long WorkingColour() const { return working_; }

protected:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnInit() override;
    bool OnSetActive() override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    // The sample panel's body: its three buttons show the page's captions
    // and icons.
    class PreviewBody : public PanelBody {
    public:
        bool CellContent(int index, std::string& text, void*& icon) override;
        void* icons[3] = {};
    };

    void Arrange();
    bool BuildPreview();
    void FillList(int select);
    int Selected() const;
    void ShowDesign(const std::string& design);
    void ShowSelected();
    void UpdateStates();
    void CopyPanel();
    void Save();
    void MakeStandard();
    void DeleteSelected();
    void SetCaptionColour(bool text);
    void Paint();

    PartHost host_;
    TitleBar title_;
    PreviewBody body_;
    bool built_ = false;
    PixelRect preview_;
    std::string sample_;
    unsigned long working_ = 0x0000FF;
    bool listChanging_ = false;
    ColourPicker picker_;
};
