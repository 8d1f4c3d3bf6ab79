#include "launch/Launch.h"

#include "util/Globals.h"
#include "services/MessageBoxes.h"
#include "buttons/ButtonRecord.h"
#include "buttons/MenuEntryTable.h"
#include "launch/LaunchArguments.h"
#include "launch/Resolve.h"
#include "framework/Win.h"
#include "framework/WaitCursor.h"
#include "util/Path.h"
#include "util/Shell.h"

namespace {

LaunchFrame* g_frame = nullptr;

// Stands in while no frame has registered: no options, no menu functions,
// no panels.
class NoFrame : public LaunchFrame {
public:
    void RunMenuFunction(int) override {}
    bool ShowPanel(const std::string&) override { return false; }
};

LaunchFrame& Frame()
{
    static NoFrame none;
    return g_frame ? *g_frame : none;
}

using fw::WaitCursor;

// A document counts as there when the file system finds it, or when it is
// a folder or a drive root, which the directory search cannot find.
bool DocumentExists(const std::string& document)
{
    return FileExists(document) || IsFolder(document);
}

} // namespace

void SetLaunchFrame(LaunchFrame* frame)
{
    g_frame = frame;
}

LaunchFrame* GetLaunchFrame()
{
    return g_frame;
}

bool LaunchingHost::ResolveFileButton(const std::string& title, const std::string& target, bool iconFileGiven,
                                      bool ask, ResolvedFile* out)
{
    return ::ResolveFileButton(title, target, iconFileGiven, ask, out);
}

int LaunchingHost::Run(void* owner, int kind, const std::string& title, const std::string& target,
                       const std::string& document, int showCommand, bool tell, bool askDelete)
{
    return RunButton(owner, kind, title, target, document, showCommand, tell, askDelete);
}

void InstallLaunchingHost()
{
    static LaunchingHost plain;
    SetButtonHost(&plain);
}

int LaunchProgram(void* owner, const std::string& program, const std::string& document,
                  int showCommand, bool folderWithoutTree)
{
    if (program.empty() || program.size() > (size_t)kMaxPathBytes ||
        document.size() > (size_t)kMaxPathBytes || !FileExists(program))
        return 0;
    if (!document.empty() && !DocumentExists(document))
        return 0;

    std::string folder = IsAbsolutePath(document) ? document : program;
    if (!ParentFolder(folder) || folder.size() < 3)
        folder = WindowsFolder;

    // Explorer parses its own command line; a drive root is a folder too
    // (the file manager's own open refuses roots it cannot "find").
    if (EndsWith(program, "\\explorer.exe") && !document.empty() && IsFolder(document)) {
        ShellOpen(owner, program, ExplorerParameters(folderWithoutTree, document, true),
                  std::string(), SW_SHOWNORMAL);
        return kRunDone;
    }

    std::string parameters;
    if (EndsWith(document, ".hlp") && document.find(' ') != std::string::npos) {
        // The old help viewer takes no quotes; without a short form the
        // quoted path is the better try.
        parameters = ShortPath(document);
    }
    if (parameters.empty() && !launch::DocumentArgument(document, &parameters))
        return 0;
    return ShellOpen(owner, program, parameters, folder, showCommand);
}

int OpenFileButton(void* owner, const std::string& program, const std::string& document,
                   int showCommand, bool folderWithoutTree)
{
    int r = LaunchProgram(owner, program, document, showCommand, folderWithoutTree);
    if (r > 32)
        return r;
    // The program is gone or undetermined: the shell's own association may
    // still open the document. A program button has nothing to open this
    // way, and a document that is gone would only bring up the shell's own
    // error box after ours.
    if (document.empty() || !DocumentExists(document))
        return kRunFileFailed;
    r = ShellOpen(owner, document, std::string(), std::string(), showCommand);
    return r > 32 ? r : kRunFileFailed;
}

int RunButton(void* owner, int kind, const std::string& givenTitle, const std::string& givenTarget,
              const std::string& givenDocument, int showCommand, bool tell, bool askDelete)
{
    // The texts usually belong to the record being run, and showing a panel
    // may purge records: keep copies, so the report never reads a freed one.
    const std::string title = givenTitle, target = givenTarget, document = givenDocument;
    if (target.empty())
        return 0;
    int r = 0;
    {
        WaitCursor wait;
        if (kind == kMenuButton) {
            int index = MenuEntryTable::MenuFunctionIndex(title);
            if (index >= 2 && index <= 5)
                Frame().RunMenuFunction(index);
            return kRunDone;
        }
        if (kind == kPanelButton)
            r = Frame().ShowPanel(target) ? kRunDone : kRunPanelFailed;
        else
            r = OpenFileButton(owner, target, document, showCommand, Frame().FolderWithoutTree());
    }
    if ((r != kRunPanelFailed && r != kRunFileFailed) || !tell)
        return r;
    launch::FailureReport report = launch::RunFailureReport(kind, title, target, document, askDelete);
    if (!askDelete) {
        MessageBoxOwner::Inform(report.text, report.caption);
        return 0;
    }
    return MessageBoxOwner::AskYesNo(report.text, report.caption) ? r : 0;
}

void MinimizeAfterSuccessfulRun(int kind, int result)
{
    if (kind != kFileButton || result <= 32)
        return;
    if (Frame().MinimizeAfterRun())
        Frame().MinimizeApplication();
}
