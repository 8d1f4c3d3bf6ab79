/*
 * Holds the open panels and keeps windows, files, history, buttons and dialogs in step with them.
 * The list panels_ starts at slot 1, slot 0 being a null placeholder, and its last entry is the
 * current panel. Opening and activating a panel reorder the list and post kMsgPanelsReordered, so
 * the dialogs follow later. Removing the traces of a deleted panel is held back while a click is
 * being handled. The frame's messages come in through OnMessage; buttons, launcher and font dialog
 * reach the manager through hooks set in the constructor and withdrawn in the destructor.
 */
#include "framework/Win.h"

#include "app/PanelManager.h"

#include "app/PanelDialogsImpl.h"
#include "app/SettingsWiring.h"
#include "launch/ProgramChooser.h"
#include "services/MessageBoxes.h"
#include "buttons/ButtonPlatform.h"
#include "buttons/MenuEntryTable.h"
#include "dialogs/StandardFontDialog.h"
#include "fonts/FontSet.h"
#include "framework/Text.h"
#include "framework/WaitCursor.h"
#include "launch/BulkRegistration.h"
#include "panel/PanelSink.h"
#include "render/RenderServices.h"
#include "files/SettingsFile.h"
#include "util/LineList.h"
#include "util/Mbcs.h"
#include "util/Path.h"

#include <algorithm>

// <windows.h> turned LoadIcon into a macro; the record's member must keep its name.
#include "buttons/ButtonRecord.h"

namespace {

constexpr int kMaxPathBytes = 260;

using fw::WaitCursor;

bool ProgramFolderHas(const std::string& name)
{
    // The limit covers folder and name together: a folder of 250 bytes leaves 10 for the name. A
    // longer path counts as a missing file.
    if (!IsPanelFileName(name) || ProgramFolderSlash.size() + name.size() > (size_t)kMaxPathBytes)
        return false;
    DWORD attributes = GetFileAttributesW(fw::Wide(ProgramFolderSlash + name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool EndsWithIxx(const std::string& name)
{
    // The length test excludes a bare ".ixx", which has no name before its extension.
    return name.size() > 4 && EqualsNoCase(name.substr(name.size() - 4), ".ixx");
}

} // namespace

FrameContent* CreatePanelLayer(LauncherFrame& frame)
{
    PanelManager* manager = new PanelManager(frame);
    // The sections of the settings file come to their owners, the free
    // buttons to the manager's list.
    frame.SettingsStore().InstallStandardOwners(&manager->FreeButtons);
    // The panel dialogs first: the settings sheet, with all its pages and
    // the program choice, goes in front of them.
    InstallPanelDialogs(*manager);
    InstallSettingsSheet(*manager);
    return manager;
}

PanelManager::PanelManager(LauncherFrame& frame) : frame_(frame), editor_(*this), freeDesk_(*this)
{
    SetButtonHost(this);
    SetLaunchFrame(this);
    SetStandardFontOwner(this);
}

PanelManager::~PanelManager()
{
    // Calls made while the dialogs are being destroyed reach defaultDialogs_ instead of a
    // half-destroyed object. The panels go afterwards, so the dialogs can still ask for them.
    dialogs_ = &defaultDialogs_;
    ownedDialogs_.reset();
    if (&frame_.Content() == this)
        frame_.SetContent(nullptr);
    for (size_t i = 1; i < panels_.size(); ++i)
        delete panels_[i];
    panels_.assign(1, nullptr);
    // The launch frame and the button host are replaced only if they are still this object; one
    // registered since then stays in place.
    if (GetLaunchFrame() == this)
        SetLaunchFrame(nullptr);
    if (&TheButtonHost() == this)
        InstallLaunchingHost();
    SetStandardFontOwner(nullptr);
    // The program choice opens its dialog over this manager's frame.
    SetProgramChooser(nullptr);
}

// --- What the buttons, the launcher and the font dialog ask -------------------

std::string PanelManager::OpenPanelCaption(const std::string& file)
{
    PanelWindow* panel = FindPanel(file);
    return panel ? panel->Title() : std::string();
}

std::string PanelManager::PanelButtonMark()
{
    // An empty mark stands for the option being off.
    const FrameSettings& s = frame_.Settings;
    return s.options.MarkPanelButtons ? s.PanelButtonMark : std::string();
}

void PanelManager::IconChanged(int entry)
{
    // Posted, so the redrawing happens later in OnMessage and not inside the caller. Before the
    // frame has a window the call is dropped.
    if (frame_.Hwnd())
        PostMessageW(frame_.Hwnd(), kMsgIconChanged, (WPARAM)entry, 0);
}

void PanelManager::WriteChangedPanels()
{
    // Writing the changed panels is the first step of ListPanelFiles; the frame's list box is
    // refreshed along with it.
    ListPanelFiles();
}

bool PanelManager::FolderWithoutTree() const
{
    return frame_.Settings.options.FolderWithoutTree != 0;
}

bool PanelManager::MinimizeAfterRun() const
{
    return frame_.Settings.options.MinimizeAfterRun != 0;
}

void PanelManager::MinimizeApplication()
{
    frame_.MinimizeCommand();
}

HWND PanelManager::FontDialogOwner()
{
    return frame_.Hwnd();
}

ScreenRect& PanelManager::FontDialogRect()
{
    return frame_.Settings.DialogRect(DialogRectId::StandardFontDialog);
}

void PanelManager::StandardFontChanged()
{
    // A new standard font or scale shows on every panel and free button.
    RedrawPanels(true);
}

void PanelManager::SetDialogs(PanelDialogs* dialogs)
{
    // Null puts the default object back, so the rest of the class can use dialogs_ without a null
    // test.
    dialogs_ = dialogs ? dialogs : &defaultDialogs_;
}

void PanelManager::AdoptDialogs(std::unique_ptr<PanelDialogs> dialogs)
{
    // The new object is in use before the assignment destroys the old one, so dialogs_ does not
    // point at a dead object in between. It also has to come before the move, which empties the
    // argument.
    SetDialogs(dialogs.get());
    ownedDialogs_ = std::move(dialogs);
}

// --- PanelList ------------------------------------------------------------------

PanelWindow* PanelManager::PanelAt(int index) const
{
    // Valid indices run from 1 to PanelCount(); 0 and anything beyond give null.
    return index >= 1 && index < (int)panels_.size() ? panels_[(size_t)index] : nullptr;
}

int PanelManager::IndexOf(const PanelWindow* panel) const
{
    // 0 means not in the list and can be tested like false, since slot 0 holds no panel. A null
    // argument gives 0 as well.
    for (size_t i = 1; i < panels_.size(); ++i)
        if (panel && panels_[i] == panel)
            return (int)i;
    return 0;
}

PanelWindow* PanelManager::CurrentPanel() const
{
    // Only the last entry qualifies: if it is hidden the result is null even though another panel
    // may be visible. ActivateLastPanel moves a visible one to the end.
    PanelWindow* last = panels_.size() > 1 ? panels_.back() : nullptr;
    return last && last->Visible() ? last : nullptr;
}

// Counts panels that have a window, shown or not; VisibleCount leaves out the hidden ones.
int PanelManager::OpenWindowCount() const
{
    int n = 0;
    for (size_t i = 1; i < panels_.size(); ++i)
        if (panels_[i]->Hwnd())
            ++n;
    return n;
}

int PanelManager::VisibleCount() const
{
    int n = 0;
    for (size_t i = 1; i < panels_.size(); ++i)
        if (panels_[i]->Visible())
            ++n;
    return n;
}

std::vector<std::string> PanelManager::VisiblePanelFiles() const
{
    std::vector<std::string> files;
    for (size_t i = 1; i < panels_.size(); ++i)
        if (panels_[i]->Visible())
            files.push_back(panels_[i]->FileName());
    return files;
}

std::vector<std::string> PanelManager::ExistingPanelFiles() const
{
    std::vector<std::string> files;
    for (size_t i = 1; i < panels_.size(); ++i)
        if (panels_[i]->Hwnd())
            files.push_back(panels_[i]->FileName());
    return files;
}

PanelWindow* PanelManager::FindPanel(const std::string& fileName) const
{
    // Case is ignored, as Windows does for file names, so a panel is not opened twice under two
    // spellings.
    for (size_t i = 1; i < panels_.size(); ++i)
        if (EqualsNoCase(panels_[i]->FileName(), fileName))
            return panels_[i];
    return nullptr;
}

PanelWindow* PanelManager::FindPanelByTitle(const std::string& title) const
{
    for (size_t i = 1; i < panels_.size(); ++i)
        if (EqualsNoCase(panels_[i]->Title(), title))
            return panels_[i];
    return nullptr;
}

PanelWindow* PanelManager::PanelOfWindow(HWND window) const
{
    // Without this test a null handle would match a panel that has no window.
    if (!window)
        return nullptr;
    for (size_t i = 1; i < panels_.size(); ++i)
        if (panels_[i]->Hwnd() == window)
            return panels_[i];
    return nullptr;
}

// Takes the panel out of the list without deleting it, and clears the popup, design, click and
// editor references to it, so that the caller can delete it afterwards.
void PanelManager::RemoveFromList(PanelWindow* panel)
{
    int index = IndexOf(panel);
    if (index)
        panels_.erase(panels_.begin() + index);
    if (popupPanel_ == panel)
        popupPanel_ = nullptr;
    if (design_.panel == panel)
        design_.panel = nullptr;
    if (clickPanel_ == panel)
        clickPanel_ = nullptr;
    if (editor_.Context.panel == panel)
        editor_.Context = PopupContext();
}

// --- opening and closing --------------------------------------------------------

PanelWindow* PanelManager::OpenPanel(const std::string& fileName, const std::string& titleHint, bool mayCreate,
                              bool atMouse)
{
    if (fileName.empty() || titleHint.empty() || !EndsWithIxx(fileName))
        return nullptr;
    WaitCursor wait;
    // The caller's wish counts only when the user's option allows it too.
    atMouse = atMouse && frame_.Settings.options.OpenAtMouse != 0;
    // A listed panel is shown again instead of being created twice. Neither mayCreate nor the file
    // on disk matters on this path.
    if (PanelWindow* panel = FindPanel(fileName)) {
        if (!panel->OpenShow(fileName, titleHint, atMouse))
            return nullptr;
        if (frame_.Settings.options.SwitchPanels)
            CloseOtherPanels(panel);
        return panel;
    }
    if (!IsPanelFileName(fileName)) {
        MessageBoxOwner::Inform("パネルファイル名　" + fileName + "　は使えません。");
        return nullptr;
    }
    if (mayCreate || ProgramFolderHas(fileName)) {
        PanelWindow* panel = new PanelWindow(*this);
        // Only the start list's last panel is drawn as the current one: the
        // others start with the look they end with.
        if (openingStartList_ && startListLeft_ > 0)
            panel->SetActiveLook(false);
        // The panel is not in the list yet. An activation arriving during OpenShow therefore
        // changes no order in BringToFront, and after a failure the object can simply be deleted.
        if (!panel->OpenShow(fileName, titleHint, atMouse, !openingStartList_)) {
            delete panel;
            return nullptr;
        }
        // What its activation would have done; the list's last panel is
        // activated when the list is done.
        if (openingStartList_)
            AddToPanelHistory(frame_.Settings.PanelHistory, panel->Title());
        panels_.push_back(panel);
        if (!openingStartList_) {
            ShowActiveLooks();
            frame_.Post(kMsgPanelsReordered);
        }
        // The others only get a posted WM_CLOSE, so they are still listed when this method
        // returns.
        if (frame_.Settings.options.SwitchPanels)
            CloseOtherPanels(panel);
        return panel;
    }
    MessageBoxOwner::Inform("パネルファイル　" + fileName + "　が存在しません");
    // With the file missing, its history entries, menu table entry and buttons lead nowhere and
    // are removed.
    PurgePanel(titleHint, fileName);
    return nullptr;
}

bool PanelManager::OpenPanel(const std::string& fileName, bool mayCreate)
{
    // Counted down before opening, so the last name finds 0 and keeps the active look. With three
    // names the counts are 2, 1 and 0, and the first two panels start inactive. A name that fails
    // to open is counted too.
    if (openingStartList_ && startListLeft_ > 0)
        --startListLeft_;
    return OpenPanel(fileName, PanelNameOf(fileName), mayCreate, false) != nullptr;
}

// Every panel of a long start list activated in turn costs each window
// two activations (and, under Wine, a focus change of the display), which
// the user never sees: only the last one stays active.
void PanelManager::StartListOpening(int names)
{
    openingStartList_ = true;
    startListLeft_ = names;
    // Keeps one wait cursor up for the whole list, until StartListOpened resets it.
    startListWait_.emplace();
}

void PanelManager::StartListOpened()
{
    // Cleared first, so panels opened from now on are activated normally. The rest does once for
    // the whole list what OpenPanel skipped for its panels: title looks, the reorder message and
    // the activation.
    openingStartList_ = false;
    startListLeft_ = 0;
    startListWait_.reset();
    ShowActiveLooks();
    frame_.Post(kMsgPanelsReordered);
    PanelWindow* last = CurrentPanel();
    if (last && last->Visible() && GetActiveWindow() != last->Hwnd())
        SetForegroundWindow(last->Hwnd());
}

bool PanelManager::ShowPanel(const std::string& panelFile)
{
    std::string title = PanelTitleOf(panelFile);
    // A known title is used only if it matches the file name, ignoring case: "Tools" fits
    // "tools.ixx" but not "Work.ixx". Otherwise the title is derived from the file name.
    if (title.empty() || !EqualsNoCase(title + ".ixx", panelFile))
        title = PanelNameOf(panelFile);
    PanelWindow* panel = OpenPanel(panelFile, title, false, true);
    if (!panel || !panel->Visible())
        return false;
    if (panel->Hwnd() != GetActiveWindow())
        SetActiveWindow(panel->Hwnd());
    BringToFront(panel);
    return true;
}

// Moves the panel to the end of the list, which makes it the current one; the stacking of the
// windows is not touched here. With A, B, C listed, bringing A gives B, C, A. An unlisted or
// hidden panel changes nothing and gives false.
bool PanelManager::BringToFront(PanelWindow* panel)
{
    int index = IndexOf(panel);
    if (!index || !panel->Visible())
        return false;
    if (index != PanelCount()) {
        panels_.erase(panels_.begin() + index);
        panels_.push_back(panel);
    }
    ShowActiveLooks();
    frame_.Post(kMsgPanelsReordered);
    return true;
}

// The title bars follow the current panel at once, not when the posted
// reorder is served: while the start list opens its panels nothing is
// served, and every earlier panel would stay drawn as the current one.
void PanelManager::ShowActiveLooks()
{
    PanelWindow* last = PanelCount() > 0 ? panels_.back() : nullptr;
    for (size_t i = 1; i < panels_.size(); ++i) {
        PanelWindow* panel = panels_[i];
        const bool current = panel == last;
        // Panels whose look already fits are skipped, so repeated calls cost little.
        if (panel->active == current)
            continue;
        // The test for pending painting must come before SetActiveLook, because an area that call
        // invalidates would look like painting already due.
        HWND hwnd = panel->Visible() ? panel->Hwnd() : nullptr;
        // A window with nothing else to paint gets its title bar and handle
        // drawn now; waiting for WM_PAINT would repaint every button too.
        const bool paintNow = hwnd && !GetUpdateRect(hwnd, nullptr, FALSE);
        panel->SetActiveLook(current);
        if (!paintNow)
            continue;
        CellGrid* const repainted[2] = {&panel->titleBar, &panel->corner};
        RepaintPartsNow(hwnd, repainted, 2);
        const PixelRect parts[2] = {panel->titleBar.bounds, panel->corner.bounds};
        // Both parts are on the screen now; marking them valid spares the window a WM_PAINT for
        // them.
        for (const PixelRect& r : parts) {
            RECT area{r.left, r.top, r.right, r.bottom};
            ValidateRect(hwnd, &area);
        }
    }
}

void PanelManager::ActivateLastPanel()
{
    // Takes the visible panel nearest the end, the one that was current most recently.
    // BringToFront reorders the list under the loop, which is harmless because the loop ends
    // there.
    for (int i = PanelCount(); i >= 1; --i) {
        PanelWindow* panel = panels_[(size_t)i];
        if (BringToFront(panel)) {
            if (GetActiveWindow() != panel->Hwnd())
                SetActiveWindow(panel->Hwnd());
            return;
        }
    }
}

void PanelManager::CloseOtherPanels(PanelWindow* panel)
{
    if (!panel)
        panel = CurrentPanel();
    if (!panel)
        return;
    // Posting leaves the list unchanged during the loop; each window closes when it serves its
    // message.
    for (size_t i = 1; i < panels_.size(); ++i)
        if (panels_[i] != panel && panels_[i]->Hwnd())
            PostMessageW(panels_[i]->Hwnd(), WM_CLOSE, 0, 0);
}

void PanelManager::ClosePanel(void* given)
{
    // A window given by the caller decides alone: if it is not a panel, nothing closes. Without
    // one, the panel of the running click comes before the panel of the open popup.
    PanelWindow* target = nullptr;
    if (given) {
        target = PanelOfWindow(static_cast<HWND>(given));
    } else if (clickPanel_ && clickPanel_->Visible()) {
        target = clickPanel_;
    } else if (popupPanel_ && popupPanel_->Visible()) {
        target = popupPanel_;
    }
    if (target && target->Hwnd())
        PostMessageW(target->Hwnd(), WM_CLOSE, 0, 0);
}

void PanelManager::DestroyPanel()
{
    PanelWindow* panel = popupPanel_;
    // Two visible panels are needed, so that one is left to become current afterwards.
    if (VisibleCount() < 2 || !panel || !panel->Visible() || !IndexOf(panel))
        return;
    if (!MessageBoxOwner::AskOkCancel("現在のパネルを破棄します    \n\nディスク上の ixx ﾌｧｲﾙも削除します    "
                                      "\n\nよろしいですか ?"))
        return;
    WaitCursor wait;
    // Copies, because the panel is deleted before PurgePanel needs both names.
    const std::string title = panel->Title(), fileName = panel->FileName();
    panel->Destroy();
    // Must come before the delete, and before PurgePanel walks the list, or the dead panel would
    // still be visited.
    RemoveFromList(panel);
    delete panel;
    popupPanel_ = nullptr;
    PurgePanel(title, fileName);
    ActivateLastPanel();
}

void PanelManager::PurgePanel(const std::string& title, const std::string& fileName)
{
    // A purge while a click is handled would delete buttons under it (the
    // clicked record among them): it waits until the click is over.
    if (clickDepth_ > 0) {
        pendingPurges_.push_back(Purge{title, fileName});
        return;
    }
    // Removes what refers to the panel: its file, its menu table entry, its history names, the
    // panel buttons on other panels and its free button. The dialogs refresh last, when all of
    // that is gone.
    if (IsPanelFileName(fileName) && ProgramFolderHas(fileName))
        DeleteFileW(fw::Wide(ProgramFolderSlash + fileName).c_str());
    MenuEntryTable& table = AppMenuEntryTable();
    table.UpdatePanelEntry(false, PanelNameOf(fileName), fileName);
    RemoveFromPanelHistory(frame_.Settings.PanelHistory, PanelNameOf(fileName));
    // The history can hold the panel under its title as well as under its file name, so a
    // differing title needs a removal of its own.
    if (!title.empty() && !EqualsNoCase(title, PanelNameOf(fileName)))
        RemoveFromPanelHistory(frame_.Settings.PanelHistory, title);
    for (size_t i = 1; i < panels_.size(); ++i) {
        PanelWindow* panel = panels_[i];
        int index = panel->FindTarget(fileName);
        // A button at index 1 is left alone even if it leads to this file; deletion starts at
        // index 2.
        if (index >= 2 && panel->Buttons().KindAt(index) == kPanelButton) {
            // The record whose click led here stays when its user kept it.
            if (panel->Buttons().ButtonAt(index) == clickRecord_)
                continue;
            panel->DeleteButton(index);
        }
    }
    FreeButtons.CloseFreeButtonOf(fileName);
    dialogs_->RefreshPanelList();
}

void PanelManager::ClickStarted(PanelWindow& panel, const ButtonRecord* record)
{
    // Clicks can nest, and only the outermost sets the panel and the record. An inner click raises
    // the depth from 1 to 2, and its end brings it back to 1 without running the purges.
    if (clickDepth_++ == 0) {
        clickPanel_ = &panel;
        clickRecord_ = record;
    }
}

void PanelManager::ClickEnded(PanelWindow& panel, const ButtonRecord* record, bool deleted)
{
    if (clickDepth_ > 0 && --clickDepth_ > 0)
        return;
    // A record the click deleted is gone: nothing may still be matched
    // against its address while the waiting purges run.
    if (deleted && record == clickRecord_)
        clickRecord_ = nullptr;
    // The depth is 0 by now, so PurgePanel does its work instead of queueing again. clickRecord_
    // is still set, which is how a record that was kept escapes deletion.
    RunPendingPurges();
    clickPanel_ = nullptr;
    clickRecord_ = nullptr;
}

void PanelManager::RunPendingPurges()
{
    std::vector<Purge> purges;
    // The waiting list is emptied before the work starts, so a purge queued meanwhile goes into a
    // fresh list and does not disturb the loop.
    purges.swap(pendingPurges_);
    for (const Purge& p : purges)
        PurgePanel(p.title, p.fileName);
}

// --- redrawing ------------------------------------------------------------------

void PanelManager::RedrawPanels(bool all)
{
    // With all set, every panel window is invalidated and the dialogs are told; otherwise only the
    // current panel's look is refreshed. The free buttons repaint either way.
    if (all) {
        for (size_t i = 1; i < panels_.size(); ++i)
            if (panels_[i]->Hwnd())
                InvalidateRect(panels_[i]->Hwnd(), nullptr, TRUE);
    } else if (PanelWindow* current = CurrentPanel()) {
        current->SetActiveLook(true);
    }
    FreeButtons.Notify(kNotifyRepaintAll, 0);
    if (all)
        dialogs_->LookChanged(CurrentPanel());
}

void PanelManager::RedrawMenuButtons(const std::string& functionName)
{
    int entry = MenuEntryTable::MenuFunctionIndex(functionName);
    // An unknown function name gives no entry, and then nothing is redrawn.
    if (entry < 1)
        return;
    for (size_t i = 1; i < panels_.size(); ++i)
        panels_[i]->RedrawEntry(entry);
    FreeButtons.RepaintMenuFunction(functionName);
}

void PanelManager::RedrawPanelButtons()
{
    for (size_t i = 1; i < panels_.size(); ++i)
        panels_[i]->RedrawPanelButtons();
    FreeButtons.Notify(kNotifyRepaintPanelButtons, 0);
}

// --- files ----------------------------------------------------------------------

PanelFileEnv PanelManager::FileEnv() const
{
    PanelFileEnv env;
    env.NewPanelMenuButtons = frame_.Settings.NewPanelMenuButtons;
    env.DefaultPanelFile = frame_.DefaultPanelFile;
    // Both callbacks capture nothing, so the returned value stays usable on its own.
    env.tell = [](const std::string& text) { MessageBoxOwner::Inform(text); };
    env.addDefaultPanelButtons = [](ButtonList& buttons) { StandardButtons(buttons, 20); };
    return env;
}

void PanelManager::ListPanelFiles()
{
    for (size_t i = 1; i < panels_.size(); ++i) {
        PanelWindow* panel = panels_[i];
        // A panel without a file is written even if unchanged. This comes before the listing, so
        // new files show up in the list box.
        if (panel->changed || !ProgramFolderHas(panel->FileName()))
            panel->WriteFile();
    }
    if (!frame_.PanelFileListBox)
        return;
    SendMessageW(frame_.PanelFileListBox, LB_RESETCONTENT, 0, 0);
    // The wide string is a temporary that lives until SendMessageW returns, which is long enough
    // for the list box to take its copy.
    for (const std::string& name : ListFolderFiles(ProgramFolder, ".ixx"))
        SendMessageW(frame_.PanelFileListBox, LB_ADDSTRING, 0, (LPARAM)fw::Wide(name).c_str());
}

bool PanelManager::PanelFileUsable(const std::string& name) const
{
    // An empty name counts as usable. After that the menu table, the default and start-up files
    // and finally the disk are asked, and one hit is enough.
    if (name.empty())
        return true;
    const std::string file = PanelFileNameOf(name);
    if (AppMenuEntryTable().FindEntry(name) > 0)
        return true;
    if (EqualsNoCase(file, frame_.DefaultPanelFile) || EqualsNoCase(file, frame_.StartupPanelFile))
        return true;
    return ProgramFolderHas(file);
}

std::string PanelManager::PanelTitleOf(const std::string& fileName) const
{
    // An open panel's own title comes before the one recorded in the menu table.
    if (PanelWindow* panel = FindPanel(fileName))
        return panel->Title();
    return AppMenuEntryTable().NameOfFile(fileName);
}

bool PanelManager::SavePanels()
{
    // WriteFailed is cleared to learn how this pass alone went, then joined with the earlier
    // state. After an old failure and a good pass the method returns true while the frame's flag
    // stays set.
    bool failedBefore = frame_.WriteFailed;
    frame_.WriteFailed = false;
    for (size_t i = 1; i < panels_.size(); ++i)
        panels_[i]->WriteFile();
    bool ok = !frame_.WriteFailed;
    frame_.WriteFailed = frame_.WriteFailed || failedBefore;
    return ok;
}

bool PanelManager::SaveAndDestroyPanels()
{
    bool ok = SavePanels();
    // The list and the remembered pointers are emptied before a window is destroyed, so messages
    // sent during destruction find no half-dead panel. The panels go even if saving failed; the
    // result only reports it.
    std::vector<PanelWindow*> panels(panels_.begin() + 1, panels_.end());
    panels_.assign(1, nullptr);
    popupPanel_ = nullptr;
    design_.panel = nullptr;
    clickPanel_ = nullptr;
    editor_.Context = PopupContext();
    for (PanelWindow* panel : panels) {
        panel->Destroy();
        delete panel;
    }
    return ok;
}

// --- start-up and the frame's state ----------------------------------------------------

bool PanelManager::CreateFreeButtonWindows()
{
    FreeButtons.ShowAll();
    return true;
}

void PanelManager::RunStartupFile(const std::string& fileName)
{
    if (!IsPanelFileName(fileName))
        return;
    LineList lines;
    // A result of 3 or less counts as nothing to run.
    if (ReadTextFile(ProgramFolderSlash + fileName, lines, 500) <= 3)
        return;
    // The buttons are loaded into a local list, run once and dropped when the method returns.
    ButtonList startup;
    startup.LoadSection("[ITEM]", lines, false);
    startup.RunAll(frame_.Hwnd());
}

void PanelManager::AfterFirstStart()
{
    AppMenuEntryTable().Refresh(true);
}

void PanelManager::CloseSmallPopup()
{
    dialogs_->CloseSmallPopup();
}

void PanelManager::CloseDialogs()
{
    // The standard font dialog is not one of the dialogs behind dialogs_, so it is closed
    // separately.
    dialogs_->CloseAll();
    CloseStandardFontDialog();
}

void PanelManager::DestroyDialogsForShutdown()
{
    dialogs_->DestroyForShutdown();
}

void PanelManager::FrameRestored()
{
    freeDesk_.FrameRestored();
}

void PanelManager::Idle()
{
    dialogs_->Idle();
}

// --- activation -------------------------------------------------------------------

void PanelManager::PanelActivated(PanelWindow& panel)
{
    // During shutdown, windows activated as others close must not change the order or the history.
    if (ShuttingDown)
        return;
    BringToFront(&panel);
    AddToPanelHistory(frame_.Settings.PanelHistory, panel.Title());
    if (dialogs_->PanelListOpen())
        PostMessageW(dialogs_->PanelListWindow(), kMsgPanelListActivated, 1, 0);
}

void PanelManager::PanelClosed(PanelWindow& panel)
{
    // Hands the activation to the next visible panel, except at shutdown, when the others are
    // closing too.
    if (!ShuttingDown)
        ActivateLastPanel();
}

// Serves the posted kMsgPanelsReordered. The current panel is looked up now and not carried in the
// message, so the dialogs get the latest state.
void PanelManager::PanelsReordered()
{
    PanelWindow* current = CurrentPanel();
    dialogs_->PanelsReordered(current);
    dialogs_->CloseSmallPopup();
    ShowActiveLooks();
}

bool PanelManager::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The free buttons' desk sees each message first. A true return tells the caller that the
    // message is handled and its result is set; false leaves it to the frame.
    if (freeDesk_.OnMessage(message, wParam, lParam)) {
        *result = 0;
        return true;
    }
    switch (message) {
    case kMsgPanelsReordered:
        PanelsReordered();
        *result = 0;
        return true;
    case kMsgColoursChanged:
        dialogs_->PanelsReordered(CurrentPanel());
        dialogs_->ColoursChanged(CurrentPanel());
        CloseStandardFontDialog();
        *result = 0;
        return true;
    case kMsgIconChanged:
        // An entry number of 0 or less redraws nothing, but the message still counts as handled.
        if ((int)wParam > 0) {
            for (size_t i = 1; i < panels_.size(); ++i)
                panels_[i]->RedrawEntry((int)wParam);
            FreeButtons.Notify(kNotifyRepaintEntry, (int)wParam);
        }
        *result = 0;
        return true;
    case kMsgPanelLookChanged:
        dialogs_->LookChanged(CurrentPanel());
        *result = 0;
        return true;
    case kMsgPreparePopup:
        *result = PreparePopup((int)wParam, (HMENU)lParam) ? 1 : 0;
        return true;
    // A nonzero high word marks a window menu. Other popups are brought up to date here, just
    // before they show.
    case WM_INITMENUPOPUP:
        // The frame's system menu keeps the platform's own handling.
        if (HIWORD(lParam))
            return false;
        UpdateMenuState((HMENU)wParam);
        *result = 0;
        return true;
    case WM_HELP:
        // The help page is chosen by the popup last shown; an id without a page opens nothing, yet
        // the message is still taken as handled. Clearing the id lets the next WM_HELP go on to
        // the frame.
        if (popupMenuId_) {
            const char* topic = popupMenuId_ == 128   ? "MenuMain.html"
                                : popupMenuId_ == 227 ? "MenuPanels.html"
                                : popupMenuId_ == 152 ? "MenuBotan.html"
                                : popupMenuId_ == 179 ? "MenuDesain.html"
                                                      : nullptr;
            if (topic)
                OpenHelp(topic);
            popupMenuId_ = 0;
            *result = TRUE;
            return true;
        }
        return false;
    }
    return false;
}

// --- the panel's menus --------------------------------------------------------------

void PanelManager::MainMenuRequested(PanelWindow& panel)
{
    ShowMainMenu(&panel, std::string());
}

void PanelManager::DesignMenuRequested(PanelWindow& panel)
{
    ShowDesignMenu(&panel);
}

void PanelManager::ButtonMenuRequested(PanelWindow& panel, int index, POINT point, const RECT& cell)
{
    editor_.ShowForPanel(panel, index, point, cell);
}

int PanelManager::ButtonDropped(PanelWindow& panel, int index, const DropRecord& drop)
{
    // An index without a record gives 0, and the editor is not called.
    const ButtonRecord* button = panel.Buttons().ButtonAt(index);
    return button ? editor_.DropRule(&panel, nullptr, *button) : 0;
}

// --- menu functions -------------------------------------------------------------------

void PanelManager::RunMenuFunction(int index)
{
    // Index 2 opens the panel menu, 3 minimizes, 4 asks the frame to close and 5 opens the button
    // search; other numbers do nothing.
    switch (index) {
    case 2:
        ShowPopupMenu(227, frame_.Hwnd());
        break;
    case 3:
        frame_.MinimizeCommand();
        break;
    case 4:
        frame_.CloseRequest(nullptr);
        break;
    case 5:
        dialogs_->OpenButtonSearch();
        break;
    }
}
