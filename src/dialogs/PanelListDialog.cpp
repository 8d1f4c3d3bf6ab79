#include "framework/Win.h"

#include "dialogs/PanelListDialog.h"

#include "buttons/ButtonList.h"
#include "buttons/MenuEntryTable.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/NewPanelDialog.h"
#include "dialogs/PanelDialogHost.h"
#include "fonts/FontSet.h"
#include "framework/ListBox.h"
#include "panel/PanelSink.h"
#include "panel/PanelWindow.h"
#include "res/MenuIds.h"
#include "res/PanelDialogIds.h"
#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "util/Mbcs.h"
#include "util/Path.h"

#include "buttons/ButtonRecord.h"

#include <algorithm>

namespace {

const char* const kCaption = "パネルボタン登録／削除／実行";
// What "全て登録" collects at most in one go.
constexpr int kMaxRegisterAll = 174;
constexpr int kListFontPoints = 9;

void Beep()
{
    MessageBeep(MB_ICONEXCLAMATION);
}

std::string WithoutIxx(const std::string& file)
{
    return EndsWith(file, ".ixx") && file.size() > 4 ? file.substr(0, file.size() - 4) : file;
}

} // namespace

PanelListDialog::PanelListDialog(PanelDialogHost& host)
    : ModelessPanelDialog(IDD_PANELLIST, host, DialogRectId::PanelListDialog)
{
}

PanelListDialog::~PanelListDialog() = default;

bool PanelListDialog::OnInit()
{
    names_.TakeOver(Item(IDC_PL_NAMES));
    panelActive_ = 0;
    selected_.reset(new ButtonRecord(kPanelButton));
    FillNames();
    AppFontSet().ApplySlot(kFontSlotPanelList, kListFontPoints, names_.Handle());
    SetSmallProgramIcon(hwnd_);
    const double f = ScreenFactor(ScreenArea.width);
    SizeToScreen(hwnd_, f, f, host_.DialogRect(DialogRectId::PanelListDialog));
    const RECT client = Window().ClientRect();
    FillBelow(hwnd_, names_.Handle(), 0, client.right, client.bottom, 0, 120, 100);
    return true;
}

void PanelListDialog::FillNames()
{
    if (!Exists())
        return;
    const std::string startup = WithoutIxx(host_.StartupPanelFile());
    std::vector<std::string> names = AppMenuEntryTable().PanelNames();
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const std::string& name) { return EqualsNoCase(name, startup); }),
                names.end());
    names_.Fill(names);
}

void PanelListDialog::RefreshNames()
{
    AppMenuEntryTable().Refresh(true);
    FillNames();
}

void PanelListDialog::ClearSelection()
{
    if (Exists())
        fw::ListBox(names_.Handle()).Select(-1);
}

std::string PanelListDialog::SelectedFile() const
{
    if (!Exists())
        return std::string();
    fw::ListBox list(names_.Handle());
    const int index = list.Selection();
    const std::string name = index < 0 ? std::string() : list.ItemText(index);
    return name.empty() ? std::string() : name + ".ixx";
}

void PanelListDialog::RefreshFont()
{
    if (Exists())
        AppFontSet().ApplySlot(kFontSlotPanelList, kListFontPoints, names_.Handle());
}

bool PanelListDialog::ItemToButton()
{
    const std::string file = SelectedFile();
    if (file.empty())
        return false;
    selected_.reset(new ButtonRecord(kPanelButton));
    return selected_->Set(true, false, kPanelButton, "", file.c_str(), nullptr, nullptr, 0, kShowNormal);
}

void PanelListDialog::Run()
{
    if (SelectedFile().empty()) {
        Beep();
        return;
    }
    if (ItemToButton())
        selected_->Run(host_.FrameWindow(), true, false);
}

void PanelListDialog::ActivateCurrent()
{
    PanelWindow* current = host_.CurrentPanel();
    if (!current) {
        Beep();
        return;
    }
    SetForegroundWindow(current->Hwnd());
    SetActiveWindow(current->Hwnd());
}

void PanelListDialog::RegisterSelected()
{
    PanelWindow* current = host_.CurrentPanel();
    const std::string file = SelectedFile();
    if (!current || file.empty()) {
        Beep();
        return;
    }
    if (EqualsNoCase(file, current->FileName()))
        return;
    PanelAddPaths(*current, {std::string(), file});
}

void PanelListDialog::RegisterAll()
{
    PanelWindow* current = host_.CurrentPanel();
    fw::ListBox list(names_.Handle());
    if (!current || list.Count() < 1) {
        Beep();
        return;
    }
    std::vector<std::string> paths{std::string()};
    for (int i = 0; i < list.Count() && (int)paths.size() - 1 < kMaxRegisterAll; ++i) {
        const std::string file = list.ItemText(i) + ".ixx";
        if (EqualsNoCase(file, current->FileName()) || current->FindTarget(file) > 0)
            continue;
        paths.push_back(file);
    }
    if (paths.size() > 1)
        PanelAddPaths(*current, paths);
}

void PanelListDialog::RemovePanelButtons()
{
    PanelWindow* current = host_.CurrentPanel();
    if (!current) {
        Beep();
        return;
    }
    current->DeleteWhere([](const ButtonRecord& b) { return b.kind == kPanelButton; });
}

void PanelListDialog::MakeFreeButton()
{
    const std::string file = SelectedFile();
    if (file.empty()) {
        Beep();
        return;
    }
    AddFreeButtonPath(host_.FreeButtons(), file);
}

void PanelListDialog::PrepareRegisterMenu(HMENU menu)
{
    PanelWindow* current = host_.CurrentPanel();
    const std::string cur = current ? current->FileName() : std::string();
    const std::string sel = SelectedFile();
    const bool ready = panelActive_ && !cur.empty();
    const bool one = ready && !sel.empty() && !EqualsNoCase(sel, cur) && current->FindTarget(sel) == 0;
    bool all = false;
    fw::ListBox list(names_.Handle());
    for (int i = 0; ready && !all && i < list.Count(); ++i) {
        const std::string file = list.ItemText(i) + ".ixx";
        all = !EqualsNoCase(file, cur) && current->FindTarget(file) == 0;
    }
    const bool remove = ready && current->Buttons().CountOfKind(kPanelButton) > 0;
    EnableMenuItem(menu, IDM_PL_REGISTER, MF_BYCOMMAND | (one ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, IDM_PL_REGISTER_ALL, MF_BYCOMMAND | (all ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, IDM_PL_DELETE_ALL, MF_BYCOMMAND | (remove ? MF_ENABLED : MF_GRAYED));
}

bool PanelListDialog::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_PL_NAMES) {
        if (code == LBN_DBLCLK)
            Run();
        return true;
    }
    if (control && code != BN_CLICKED)
        return false;
    switch (id) {
    case IDM_MAIN_MENU:
        host_.ShowMainMenu(kCaption);
        return true;
    case IDM_PL_RUN:
        Run();
        return true;
    case IDM_PL_CURRENT:
        ActivateCurrent();
        return true;
    case IDM_PL_REGISTER:
        RegisterSelected();
        return true;
    case IDM_PL_REGISTER_ALL:
        RegisterAll();
        return true;
    case IDM_PL_DELETE_ALL:
        RemovePanelButtons();
        return true;
    case IDM_PL_NEW_PANEL:
        NewPanel(host_, true, std::string(), nullptr, this);
        return true;
    case IDM_PL_FREE_BUTTON:
        MakeFreeButton();
        return true;
    case IDM_PL_FONT:
        AppFontSet().FontMenu(kFontSlotPanelList, names_.Handle(), hwnd_);
        return true;
    case IDM_PL_CLOSE:
        PostMessageW(hwnd_, WM_CLOSE, 0, 0);
        return true;
    }
    return fw::Dialog::OnCommand(id, code, control);
}

void PanelListDialog::OnOK()
{
    if (!SelectedFile().empty())
        Run();
}

bool PanelListDialog::OnHelp()
{
    OpenHelp("CPnlop.html");
    return true;
}

INT_PTR PanelListDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        Close();
        return TRUE;
    case WM_SIZE:
        FillBelow(hwnd_, names_.Handle(), wParam == SIZE_MINIMIZED ? 1 : 0, LOWORD(lParam), HIWORD(lParam), 0, 120,
                  100);
        return TRUE;
    case WM_GETMINMAXINFO:
        MinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam), 160, 120, 0, 0);
        return TRUE;
    case WM_INITMENUPOPUP:
        if (GetMenuState((HMENU)wParam, IDM_PL_REGISTER, MF_BYCOMMAND) != (UINT)-1)
            PrepareRegisterMenu((HMENU)wParam);
        return FALSE;
    case kMsgPanelListActivated:
        panelActive_ = (int)wParam;
        return TRUE;
    case kMsgListDragEnded:
        if (ItemToButton()) {
            host_.DropButton(*selected_);
            ClearSelection();
        }
        return TRUE;
    case kMsgListRightClick:
        if (ItemToButton())
            host_.ShowButtonMenu(hwnd_, (int)lParam, *selected_);
        return TRUE;
    case kMsgButtonCommandConfirmed:
        Beep();
        return TRUE;
    }
    return fw::Dialog::OnMessage(message, wParam, lParam);
}
