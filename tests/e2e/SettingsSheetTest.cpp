// The settings sheet as a user meets it: opened from the main menu and the
// design popup, its pages clicked, the options it sets seen in what the
// program does afterwards and in its files, also after a restart.
#include "e2e/Driver.h"

#include <commctrl.h>

#include "res/SettingsSheetIds.h"

#include <algorithm>

namespace e2e {
namespace {

const wchar_t kSheetCaption[] = L"■ 設 定";
constexpr int kCmdSettings = 32776;
enum Tab { kGeneral, kAssociations, kDesign, kColour, kStandardDesign, kIcons, kMenuButtons };

class Sheet : public LauncherTest {
protected:
    bool StartWith(const std::vector<std::string>& startFiles, const std::string& more = std::string())
    {
        if (!folder_.Write("Zentrova.INI", SettingsText(startFiles, more)))
            return false;
        frame_ = StartAndWaitFrame(&process_);
        return frame_ && WaitFor([&] { return PanelWindows(Pid()).size() == startFiles.size(); });
    }
    DWORD Pid() const { return process_->Id(); }

    // The frame's command, as "■ 設 定" in the main menu gives it.
    HWND OpenSheet()
    {
        PostMessageW(frame_, WM_COMMAND, kCmdSettings, 0);
        sheet_ = WaitForWindow(Pid(), L"#32770", kSheetCaption, kWaitTimeoutMs);
        if (sheet_)
            WaitFor([&] { return IsWindowVisible(sheet_) && Page() != nullptr; });
        return sheet_;
    }
    HWND Page() const { return (HWND)SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0); }
    HWND ShowTab(int tab)
    {
        SendMessageW(sheet_, PSM_SETCURSEL, (WPARAM)tab, 0);
        HWND page = Page();
        process_->WaitIdle(3000);
        return page;
    }
    HWND Control(int id) const { return GetDlgItem(Page(), id); }
    // Presses a page button as a click would.
    void Press(int id)
    {
        HWND page = Page();
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(page, id));
    }
    void PressLater(int id)
    {
        HWND page = Page();
        PostMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(page, id));
    }
    bool Checked(int id) const { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void SetCheck(int id, bool on)
    {
        SendMessageW(Control(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        Press(id);
    }
    // A message box of the program: a dialog that is not the sheet.
    HWND FindBox() const
    {
        for (HWND hwnd : ProcessWindows(process_->Id(), L"#32770"))
            if (hwnd != sheet_ && IsWindowVisible(hwnd) && !GetDlgItem(hwnd, IDC_OVERLAY_CLOSE))
                return hwnd;
        return nullptr;
    }
    bool Answer(int button, std::string* text = nullptr)
    {
        HWND box = nullptr;
        if (!WaitFor([&] { return (box = FindBox()) != nullptr; }))
            return false;
        if (text) {
            *text = std::string();
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                std::string t = e2e::Text(child);
                if (t.size() > text->size())
                    *text = t;
            }
        }
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)GetDlgItem(box, button));
        return WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }) && process_->WaitIdle(5000);
    }

    Process* process_ = nullptr;
    HWND frame_ = nullptr;
    HWND sheet_ = nullptr;
};

std::string OnePanel(const std::string& title, int xPermyriad = 0)
{
    return PanelFileText(title, {ButtonLine(0, "パネルリスト", "パネルリスト"), ButtonLine(2, "note", "C:\\windows\\notepad.exe")},
                         xPermyriad);
}

// Every page shows, with the sheet where the user can see all of it.
TEST_F(Sheet, EveryPageShows)
{
    ASSERT_TRUE(folder_.Write("a.ixx", OnePanel("a")));
    ASSERT_TRUE(StartWith({"a.ixx"}));
    ASSERT_TRUE(OpenSheet());
    const char* names[] = {"general", "associations", "design", "colour", "standard-design", "icons", "menu-buttons"};
    for (int tab = 0; tab < 7; ++tab) {
        HWND page = ShowTab(tab);
        ASSERT_TRUE(page) << names[tab];
        Sleep(300);
        SaveNamedScreenshot(std::string("sheet-") + names[tab]);
    }
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
}

} // namespace
} // namespace e2e
