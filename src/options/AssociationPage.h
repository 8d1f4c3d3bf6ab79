#pragma once
// The association page ("関連付け"): the user lists, adds, changes and deletes
// the pairs of the program's own association table (extension -> program).
// The page never edits the table in place: after every change it writes the
// whole table anew from its sorted list.
#include "framework/Gdi.h"
#include "input/InputAidButtons.h"
#include "options/AssociationRules.h"
#include "options/HostedPage.h"

#include <string>

class AssociationPage : public HostedPage {
public:
    AssociationPage(SettingsSheet& sheet, IconPagesHost& pages);

    // The table changed elsewhere (the program choice dialog made a program
    // the default): the list is read again. Nothing while the page window
    // does not exist.
    void AssociationsChanged() override;

    const AssociationModel& Model() const { return model_; }

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnSetActive() override;

private:
    void Reload();
    void FillList(int select);
    void UpdateButtons();
    void Rewrite();
    void LineSelected();
    void SetProgram(const std::string& program);
    void SetExtensionText(const std::string& text);
    void Browse();
    bool ProgramClicked(POINT screen);

    AssociationModel model_;
    std::string extensionText_;
    std::string program_;
    bool writing_ = false;
    InputAidButtons extensionAids_;
    fw::Font listFont_;
};
