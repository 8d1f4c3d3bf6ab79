#include "services/MessageBoxes.h"

#include "util/Path.h"

#include "util/Globals.h"
#include "services/PlacementMath.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "framework/Resource.h"
#include "framework/SystemInit.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "framework/Window.h"
#include "res/resource.h"

#include <shellapi.h>

#include <memory>

namespace {

constexpr wchar_t kOwnerClass[] = L"ZentrovaMessageBoxOwner";

MessageBoxHook hook;
std::unique_ptr<fw::Window> ownerWindow;
POINT rememberedPointer = {0, 0};
int openBoxes = 0;

struct OpenBoxCount {
    OpenBoxCount() { ++openBoxes; }
    ~OpenBoxCount() { --openBoxes; }
};

// The box is centred on the pointer by the hook below as it is first
// activated: the owner's place alone does not decide where the system puts
// a message box (it uses the owner's monitor), so the program puts it there
// itself, inside the usable screen area.
HHOOK centringHook = nullptr;
POINT centreAt = {0, 0};

LRESULT CALLBACK CentreBoxHook(int code, WPARAM wParam, LPARAM lParam)
{
    HHOOK self = centringHook;
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t cls[16] = {};
        GetClassNameW(box, cls, 16);
        if (lstrcmpW(cls, L"#32770") == 0) {
            RECT r;
            if (GetWindowRect(box, &r)) {
                ScreenRect sr{r.left, r.top, r.right, r.bottom};
                CentreAtPointer(sr, ScreenPoint{centreAt.x, centreAt.y});
                SetWindowPos(box, nullptr, sr.left, sr.top, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            UnhookWindowsHookEx(centringHook);
            centringHook = nullptr;
        }
    }
    return CallNextHookEx(self, code, wParam, lParam);
}

UINT StyleFor(BoxKind kind)
{
    switch (kind) {
    case BoxKind::OkCancel:
        return MB_OKCANCEL | MB_ICONINFORMATION;
    case BoxKind::YesNo:
        return MB_YESNO | MB_ICONQUESTION;
    case BoxKind::Inform:
        break;
    }
    return MB_OK | MB_ICONINFORMATION;
}

bool IsYes(BoxKind kind, int answer)
{
    switch (kind) {
    case BoxKind::OkCancel:
        return answer == IDOK;
    case BoxKind::YesNo:
        return answer == IDYES;
    case BoxKind::Inform:
        break;
    }
    return answer != 0;
}

bool ShowBox(BoxKind kind, const std::string& text, const std::string& caption)
{
    if (text.empty())
        return false;
    const std::string shown = caption.empty() ? ProductName() : caption;
    if (hook)
        return hook(kind, text, shown);

    OpenBoxCount counting;
    const UINT style = StyleFor(kind) | MB_TASKMODAL | MB_SETFOREGROUND;
    HWND owner = ownerWindow ? ownerWindow->Handle() : nullptr;
    if (!owner || !IsWindow(owner))
        return IsYes(kind, MessageBoxW(nullptr, fw::Wide(text).c_str(), fw::Wide(shown).c_str(), style));

    POINT p = {0, 0};
    bool havePointer = GetCursorPos(&p) != FALSE;
    // A stale position must not be restored after this box.
    rememberedPointer = havePointer ? p : POINT{0, 0};
    if (havePointer) {
        SetWindowPos(owner, nullptr, p.x - 100, p.y - 100, 200, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!centringHook) {
            centreAt = p;
            centringHook = SetWindowsHookExW(WH_CBT, &CentreBoxHook, nullptr, GetCurrentThreadId());
        }
    }
    int answer = MessageBoxW(owner, fw::Wide(text).c_str(), fw::Wide(shown).c_str(), style);
    if (centringHook) {
        UnhookWindowsHookEx(centringHook);
        centringHook = nullptr;
    }
    if (IsWindow(owner))
        SetWindowPos(owner, nullptr, -1000, -1000, 200, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    if (rememberedPointer.x > 0)
        SetCursorPos(rememberedPointer.x, rememberedPointer.y);
    return IsYes(kind, answer);
}

class AboutBox : public fw::Dialog {
public:
    AboutBox() : fw::Dialog(IDD_ABOUTBOX) {}

protected:
    bool OnInit() override
    {
        smallIcon_.LoadResource(IDR_MAINFRAME, GetSystemMetrics(SM_CXSMICON),
                                GetSystemMetrics(SM_CYSMICON));
        Window().SetIcon(smallIcon_, false);
        return true;
    }
    bool OnHelp() override
    {
        OpenHelp("CAboutDlg");
        return true;
    }

private:
    fw::Icon smallIcon_;
};

} // namespace

std::string ProductName()
{
    std::string name = fw::LoadResourceString(IDS_APP_TITLE);
    return name.empty() ? std::string("Zentrova") : name;
}

void SetMessageBoxHook(MessageBoxHook h)
{
    hook = std::move(h);
}

bool MessageBoxOwner::Create(void* frame)
{
    if (ownerWindow && ownerWindow->Exists())
        return true;
    if (!fw::RegisterWindowClass(kOwnerClass))
        return false;
    auto window = std::make_unique<fw::Window>();
    if (!window->Create(kOwnerClass, WS_POPUP, 0, fw::MakeRect(10200, 10200, 200, 200), static_cast<HWND>(frame)))
        return false;
    // The owner only places the boxes near the pointer; moved there it
    // would cover the panels with a square nobody paints.
    fw::Region nothing;
    if (nothing.CreateRect(0, 0, 0, 0) && SetWindowRgn(window->Handle(), nothing, FALSE))
        nothing.Release();   // the window owns it now
    // Made while the program waits for input, after the panels: shown
    // active, it would take the activation from the current panel.
    window->Show(SW_SHOWNA);
    ownerWindow = std::move(window);
    return true;
}

void MessageBoxOwner::Destroy()
{
    ownerWindow.reset();
}

void* MessageBoxOwner::Window()
{
    return ownerWindow && ownerWindow->Exists() ? ownerWindow->Handle() : nullptr;
}

int MessageBoxOwner::OpenBoxes()
{
    return openBoxes;
}

void MessageBoxOwner::Inform(const std::string& text, const std::string& caption)
{
    if (QuietNotices::Active())
        return;
    ShowBox(BoxKind::Inform, text, caption);
}

bool MessageBoxOwner::AskOkCancel(const std::string& text, const std::string& caption)
{
    return ShowBox(BoxKind::OkCancel, text, caption);
}

bool MessageBoxOwner::AskYesNo(const std::string& text, const std::string& caption)
{
    return ShowBox(BoxKind::YesNo, text, caption);
}

bool OpenHelp(const std::string& topic)
{
    // A topic's own page when the help folder has it, else the start page,
    // which links every topic.
    std::string page = HelpTopicPath(ProgramFolderSlash, topic);
    if (page.empty() || !FileExists(page))
        page = HelpDocumentPath(ProgramFolderSlash);
    std::wstring path = fw::Wide(page);
    fw::EnsureOle();
    HINSTANCE result = ShellExecuteW(GetDesktopWindow(), L"open", path.c_str(), L"", L"", SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

bool ShowAbout(void* owner)
{
    AboutBox box;
    return box.DoModal(static_cast<HWND>(owner)) != -1;
}

void DebugTrace(const std::string& text, long long number)
{
    OutputDebugStringW(fw::Wide(DebugTraceLine(text, number)).c_str());
}
