#pragma once
// A new button panel ("新規ボタンパネル作成"): the user types a name and
// creates an empty panel, a copy of the current panel under that name, or
// a panel of the desktop folder's items. NewPanel shows the modal dialog
// and carries out what it answers.
#include "input/InputAidButtons.h"
#include "framework/Dialog.h"

#include <memory>
#include <string>
#include <vector>

class PanelDialogHost;
class PanelListDialog;

class NewPanelDialog : public fw::Dialog {
public:
    // copyAllowed offers the two copies (the current panel, the desktop).
    NewPanelDialog(PanelDialogHost& host, bool copyAllowed, const std::string& initialName);
    ~NewPanelDialog() override;

    // After IDOK: 0 a new panel, 1 a copy of the current panel; the name
    // trimmed of its spaces.
    int creationChoice = 0;
    std::string panelName;

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override;
    bool OnHelp() override;

private:
    bool NameValid() const;
    void UpdateButtons();

    PanelDialogHost& host_;
    bool copyAllowed_;
    std::string initialName_;
    class EnterKeyEdit;
    std::unique_ptr<EnterKeyEdit> nameEdit_;
    InputAidButtons nameAids_;   // "H", "K", "B" on the name
};

// Shows the dialog and carries out its answer: IDOK creates (or copies) and
// opens the panel, writes it and enters it in the menu entry table;
// "デスクトップをコピー" builds or updates the panel of the desktop folder.
// paths (slot 0 unused, may be null) are registered in a new empty panel.
// An open panel list refreshes its names. False when nothing was done.
bool NewPanel(PanelDialogHost& host, bool copyAllowed, const std::string& initialName,
              const std::vector<std::string>* paths, PanelListDialog* panelList);
