#pragma once
// The panel list ("パネルボタン登録／削除／実行"): a small resizable window
// that lists every panel by name. From it the user opens a panel, puts
// panel buttons for one or all panels onto the current panel, removes the
// current panel's panel buttons, makes a free button that opens a panel,
// creates a new panel, or drags a name onto a panel or the desktop. One
// object lives for the whole run; its window comes and goes.
#include "dialogs/DragListBox.h"
#include "dialogs/DialogCommon.h"

#include <memory>
#include <string>

class ButtonRecord;
class PanelDialogHost;

class PanelListDialog : public ModelessPanelDialog {
public:
    explicit PanelListDialog(PanelDialogHost& host);
    ~PanelListDialog() override;

    // The names of the menu entry table's panels, the start-up file's left out.
    void FillNames();
    // The menu entry table rescans the program folder first (entries whose
    // files are gone leave it).
    void RefreshNames();
    void ClearSelection();
    // The selected name + ".ixx", or empty.
    std::string SelectedFile() const;
    // The list's font follows the standard font.
    void RefreshFont();

protected:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override;   // Enter runs the selected name
    bool OnHelp() override;

private:
    // The selected panel as a panel button (the failure message of the
    // record when its panel is gone).
    bool ItemToButton();
    void Run();
    void ActivateCurrent();
    void RegisterSelected();
    void RegisterAll();
    void RemovePanelButtons();
    void MakeFreeButton();
    void PrepareRegisterMenu(HMENU menu);

    DragListBox names_;
    std::unique_ptr<ButtonRecord> selected_;
    int panelActive_ = 0;
};
