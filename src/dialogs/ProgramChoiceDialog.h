#pragma once
// The program choice dialog: asks which program is to open a document for
// which no program is known. The user picks a program with the file
// dialog, may try it on the document, and may make it the default program
// for the document's extension, which keeps the pair in the association
// table so that the next document of the kind opens without asking. The
// programs chosen are remembered in their input history ("H").
#include "framework/Dialog.h"
#include "input/InputAidButtons.h"

#include <string>

class ProgramChoiceDialog : public fw::Dialog {
public:
    ProgramChoiceDialog();

    // Set by the opener before DoModal.
    std::string documentPath;        // the document's long path
    bool makeDefault = true;
    // Where "ファイルを指定" starts, and what it becomes (may be null).
    std::string* exeDialogFolder = nullptr;
    bool folderWithoutTree = false;

    // After IDOK: the program chosen, and whether the association table
    // took it as the default (an extension over 10 bytes is not taken).
    std::string programPath;
    bool madeDefault = false;

    // The program text enables OK, "テスト" and the check box: longer than
    // 7 bytes.
    static bool ProgramAcceptable(const std::string& program) { return program.size() > 7; }

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    bool OnHelp() override;

private:
    void SetProgram(const std::string& program);
    void UpdateButtons();
    bool PathClicked(POINT screen);

    InputAidButtons programAids_;
};
