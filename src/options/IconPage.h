#pragma once
// The icon page ("表示アイコン"): the user walks drives and folders for files
// that carry icons, sees every icon of the chosen files in the icon grid,
// and gives one to a button by dragging it onto a button of a panel or onto
// a free button, or by clicking buttons in the panel click overlay.
// "システム" shows the icons of the system's own files.
#include "framework/Gdi.h"
#include "input/InputAidButtons.h"
#include "options/HostedPage.h"
#include "render/FolderBrowser.h"
#include "render/IconGrid.h"

#include <string>

class IconPage : public HostedPage, public IconGridOwner {
public:
    IconPage(SettingsSheet& sheet, IconPagesHost& pages);
    ~IconPage() override;

    // The icon last chosen in the grid: index -1 while there is none. It
    // survives the sheet closing, not the page window made anew.
    const std::string& ChosenFile() const { return chosenFile_; }
    int ChosenIndex() const { return chosenIndex_; }

    IconGrid& Grid() { return grid_; }
    FolderBrowser& Browser() { return browser_; }
    // The grid's rectangle in the page's client coordinates.
    RECT GridRect() const { return gridRect_; }

    // IconGridOwner.
    void IconDropped(const std::string& file, int index, const DropRecord& drop) override;
    bool DragsAllowed() const override;

protected:
    bool OnInit() override;
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    void OnDestroy() override;

private:
    void MakeListFonts();
    RECT MeasureGridRect() const;
    void ChooseIcon(const std::string& file, int index);
    void ClearChosen();
    void PlacePreview();
    void UpdateButtons();
    void FileChosen();
    void ShowAllIco();
    void FolderUsed(const std::string& folder);
    void HistoryFolderPicked(const std::string& folder);
    void OverlayClicked(POINT client);
    bool OverlayMine() const;

    FolderBrowser browser_;
    IconGrid grid_;
    RECT gridRect_{0, 0, 0, 0};
    fw::Font listFont_, boldFont_;
    fw::Icon preview_;
    std::string chosenFile_;
    int chosenIndex_ = -1;
    std::string lastHistoryFolder_;
    InputAidButtons folderAids_;
};
