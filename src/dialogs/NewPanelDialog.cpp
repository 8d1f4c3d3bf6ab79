#include "framework/Win.h"

#include "dialogs/NewPanelDialog.h"

#include "buttons/MenuEntryTable.h"
#include "dialogs/DialogCommon.h"
#include "input/InputHistories.h"
#include "dialogs/NewPanelName.h"
#include "dialogs/PanelDialogHost.h"
#include "dialogs/PanelListDialog.h"
#include "framework/Edit.h"
#include "framework/Text.h"
#include "launch/BulkRegistration.h"
#include "panel/PanelSink.h"
#include "panel/PanelWindow.h"
#include "res/PanelDialogIds.h"
#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "util/Globals.h"
#include "util/Mbcs.h"
#include "util/Path.h"
#include "util/Shell.h"

namespace {

constexpr int kNameCharacters = 32;
const char* const kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

bool ProgramFolderHasFile(const std::string& file)
{
    return FileExists(ProgramFolderSlash + file);
}

std::string WithoutIxx(const std::string& file)
{
    return EndsWith(file, ".ixx") && file.size() > 4 ? file.substr(0, file.size() - 4) : file;
}

// The frame's side of building the panel of a folder.
class FolderPanel : public FolderPanelHost {
public:
    explicit FolderPanel(PanelDialogHost& host) : host_(host) {}

    bool IsReservedName(const std::string& name) override { return AppMenuEntryTable().IsReservedName(name, true); }
    ButtonSink* OpenPanel(const std::string& panelFile, bool* created) override
    {
        *created = !ProgramFolderHasFile(panelFile);
        panel_ = host_.OpenPanel(panelFile, WithoutIxx(panelFile), true, false);
        if (!panel_)
            return nullptr;
        sink_ = MakePanelSink(*panel_);
        return sink_.get();
    }
    void SavePanel(ButtonSink&) override
    {
        if (panel_)
            panel_->WriteFile();
    }
    void RegisterNewPanel(const std::string& panelFile) override
    {
        AppMenuEntryTable().UpdatePanelEntry(true, WithoutIxx(panelFile), panelFile);
    }

private:
    PanelDialogHost& host_;
    PanelWindow* panel_ = nullptr;
    std::unique_ptr<ButtonSink> sink_;
};

bool CopyDesktop(PanelDialogHost& host)
{
    const std::string folder = ReadUserRegistryText(kShellFoldersKey, "Desktop");
    if (!ConfirmSystemPanel("デスクトップアイコンの登録パネルを作成／更新します。\n\nよろしいですか？", folder))
        return false;
    // Opening the folder's panel must not close the others.
    int& switchPanels = host.SwitchPanels();
    const int kept = switchPanels;
    switchPanels = 0;
    FolderPanel panel(host);
    CreateFolderPanel(panel, folder, {std::string(), "*"});
    switchPanels = kept;
    return true;
}

PanelWindow* CopyCurrent(PanelDialogHost& host, const std::string& file, const std::string& name)
{
    PanelWindow* current = host.CurrentPanel();
    if (!current)
        return nullptr;
    current->WriteFile();
    const std::string source = ProgramFolderSlash + current->FileName();
    if (!ProgramFolderHasFile(current->FileName()) ||
        !CopyFileW(fw::Wide(source).c_str(), fw::Wide(ProgramFolderSlash + file).c_str(), FALSE))
        return nullptr;
    return host.OpenPanel(file, name, false, false);
}

} // namespace

// The name field: Enter creates even while the create button is greyed,
// so that an invalid name is told, not silently ignored.
class NewPanelDialog::EnterKeyEdit : public fw::Window {
public:
    bool TakeOver(HWND edit) { return Subclass(edit); }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_GETDLGCODE: {
            const MSG* msg = reinterpret_cast<const MSG*>(lParam);
            if (msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && msg->wParam == VK_RETURN)
                return DefaultProc(message, wParam, lParam) | DLGC_WANTMESSAGE;
            break;
        }
        case WM_KEYDOWN:
            if (wParam == VK_RETURN) {
                Parent().Post(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == VK_RETURN)
                return 0;
            break;
        }
        return DefaultProc(message, wParam, lParam);
    }
};

NewPanelDialog::NewPanelDialog(PanelDialogHost& host, bool copyAllowed, const std::string& initialName)
    : fw::Dialog(IDD_NEWPANEL), host_(host), copyAllowed_(copyAllowed), initialName_(initialName)
{
}

NewPanelDialog::~NewPanelDialog() = default;

bool NewPanelDialog::NameValid() const
{
    return IsValidNewPanelName(ItemText(IDC_NP_NAME), AppMenuEntryTable(), host_.DefaultPanelFile(),
                               host_.StartupPanelFile(), ProgramFolderHasFile);
}

void NewPanelDialog::UpdateButtons()
{
    const bool valid = NameValid();
    EnableItem(IDOK, valid);
    EnableItem(IDC_NP_CREATE_NEW, valid);
    EnableItem(IDC_NP_COPY_CURRENT, valid && copyAllowed_ && host_.CurrentPanel());
    EnableItem(IDC_NP_COPY_DESKTOP, copyAllowed_);
}

bool NewPanelDialog::OnInit()
{
    fw::Edit edit(Item(IDC_NP_NAME));
    edit.LimitText(kNameCharacters);
    nameEdit_.reset(new EnterKeyEdit);
    nameEdit_->TakeOver(edit);
    SetItemText(IDC_NP_NAME, initialName_);
    nameAids_.Attach(hwnd_, IDC_NP_NAME, &AppInputHistories().Get(HistoryList::PanelName),
                     {IDC_NP_HISTORY, IDC_NP_KEYBOX, IDC_NP_BIGTEXT});
    nameAids_.UpdateButtons();
    Check(IDC_NP_CREATE_NEW, true);
    Check(IDC_NP_COPY_CURRENT, false);
    SetSmallProgramIcon(hwnd_);
    UpdateButtons();
    // The frame that owns the dialog lies off the screen.
    PlaceAtPointer(hwnd_, false);
    edit.SetFocus();
    return false;
}

bool NewPanelDialog::OnCommand(int id, int code, HWND control)
{
    if (nameAids_.OnCommand(id, code))
        return true;
    if (id == IDC_NP_NAME) {
        if (code == EN_CHANGE)
            UpdateButtons();
        return true;
    }
    if (code != BN_CLICKED)
        return false;
    switch (id) {
    case IDC_NP_COPY_DESKTOP:
        End(IDC_NP_COPY_DESKTOP);
        return true;
    case IDC_NP_HELP:
        return OnHelp();
    }
    return fw::Dialog::OnCommand(id, code, control);
}

void NewPanelDialog::OnOK()
{
    if (!NameValid()) {
        MessageBoxOwner::Inform("名前が不正です");
        // The box belongs to the program, not to the dialog: the name is
        // given back its keys for the correction.
        SetForegroundWindow(hwnd_);
        Item(IDC_NP_NAME).SetFocus();
        return;
    }
    creationChoice = IsChecked(IDC_NP_COPY_CURRENT) ? 1 : 0;
    panelName = TrimmedPanelName(ItemText(IDC_NP_NAME));
    AppInputHistories().Get(HistoryList::PanelName).Add(panelName);
    End(IDOK);
}

bool NewPanelDialog::OnHelp()
{
    OpenHelp("CPanMake.html");
    return true;
}

bool NewPanel(PanelDialogHost& host, bool copyAllowed, const std::string& initialName,
              const std::vector<std::string>* paths, PanelListDialog* panelList)
{
    NewPanelDialog dialog(host, copyAllowed, initialName);
    const INT_PTR result = dialog.DoModal(host.FrameWindow());
    if (result == IDOK) {
        const std::string name = dialog.panelName;
        const std::string file = name + ".ixx";
        PanelWindow* opened = nullptr;
        if (dialog.creationChoice == 1) {
            opened = CopyCurrent(host, file, name);
        } else {
            opened = host.OpenPanel(file, name, true, false);
            if (opened && opened->Visible() && paths && paths->size() > 1)
                PanelAddPaths(*opened, *paths);
        }
        if (opened) {
            opened->WriteFile();
            AppMenuEntryTable().UpdatePanelEntry(true, name, file);
        }
    } else if (result == IDC_NP_COPY_DESKTOP) {
        if (!CopyDesktop(host))
            return false;
    } else {
        return false;
    }
    if (panelList && panelList->Shown())
        panelList->RefreshNames();
    return true;
}
