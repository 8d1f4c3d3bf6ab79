#pragma once
// Running a button: a menu button calls a frame function, a panel button
// shows its panel, a file button starts its program with its document through
// the shell. Failures are reported with an offer to delete the dead button.
//
// The frame plugs in through LaunchFrame (SetLaunchFrame): until it does,
// menu buttons do nothing (and answer 33) and panel buttons fail (-101).
// Portable header: window handles travel as void*.
#include "buttons/ButtonHost.h"

#include <string>

// Answers of RunButton.
constexpr int kRunDone = 33;            // menu function ran, panel shown, folder opened
constexpr int kRunPanelFailed = -101;   // the panel of a panel button failed to show
constexpr int kRunFileFailed = -102;    // neither program nor document opened
// Any other answer above 32 is the shell's result for a started file button;
// 0 means no target, or the failure was reported and the button is kept.

// What launching needs from the application frame.
class LaunchFrame {
public:
    virtual ~LaunchFrame() = default;
    // index 2 panel menu, 3 minimise, 4 close the current panel, 5 button
    // search; 1 (the top menu) and others are the frame's to ignore.
    virtual void RunMenuFunction(int index) = 0;
    // Finds or makes the panel of a panel file name ("name.ixx", no folder),
    // reads it, shows it and makes it current. False when it cannot be shown.
    virtual bool ShowPanel(const std::string& panelFile) = 0;
    // Option FolderWithoutTree: true opens folders without the Explorer tree.
    // Option MinimizeAfterRun, and the minimising of the whole application.
    // A frame without options answers both off.
    virtual bool FolderWithoutTree() const { return false; }
    virtual bool MinimizeAfterRun() const { return false; }
    virtual void MinimizeApplication() {}
};

// The frame registers itself once it exists and unregisters (nullptr) when it
// goes. Not owned. Without one, menu buttons do nothing, panel buttons fail
// and both options are off.
void SetLaunchFrame(LaunchFrame* frame);
LaunchFrame* GetLaunchFrame();

// The button host that resolves and runs (ButtonRecord::Set and Run reach
// these through it). The application's host derives from it; start-up
// installs a plain one before the settings file is read.
class LaunchingHost : public ButtonHost {
public:
    bool ResolvesFiles() const override { return true; }
    bool ResolveFileButton(const std::string& title, const std::string& target, bool iconFileGiven, bool ask,
                           ResolvedFile* out) override;
    int Run(void* owner, int kind, const std::string& title, const std::string& target,
            const std::string& document, int showCommand, bool tell, bool askDelete) override;
};
// Installs a plain LaunchingHost (for start-up before panel management and
// for tests that run buttons without panels).
void InstallLaunchingHost();

// Runs one button. owner owns the message boxes and the started program (the
// frame window in every caller). tell shows the failure report; askDelete
// makes it a Yes/No question whether to delete the button: Yes answers -101
// or -102 and the caller deletes the button, No answers 0. Without tell the
// raw answer comes back and nothing is shown.
int RunButton(void* owner, int kind, const std::string& title, const std::string& target,
              const std::string& document, int showCommand, bool tell, bool askDelete);

// The file button road alone: the program with the document, or, when that
// fails, the document through the shell's own association (never an empty
// document). Answers the shell's result (> 32), 33 for a folder opened in
// Explorer, or -102.
int OpenFileButton(void* owner, const std::string& program, const std::string& document,
                   int showCommand, bool folderWithoutTree);

// The program with the document as its one argument (see DocumentArgument):
// 0 when the program or a given document does not exist or either is longer
// than 260 bytes, 33 when explorer.exe is asked to open a folder (opened
// through OpenInExplorer), otherwise the shell's result.
int LaunchProgram(void* owner, const std::string& program, const std::string& document,
                  int showCommand, bool folderWithoutTree);

// After a run on a panel or free button: minimises the application when a
// file button started (answer above 32) and the option is on.
void MinimizeAfterSuccessfulRun(int kind, int result);
