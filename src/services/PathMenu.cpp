/*
 * Shows a path as a popup menu at the pointer and opens the level the user picks. ShowPathMenu has
 * BuildPathMenu lay out the items, copies them into a native menu, and turns the command that
 * comes back into a path with PathForCommand. A popup menu needs an owner window: FolderMenuWindow
 * keeps one in a file-level pointer between Create and Destroy, and ShowPathMenu makes a temporary
 * one when that is absent.
 */
#include "services/PathMenu.h"

#include "framework/Menu.h"
#include "framework/SystemInit.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "framework/Window.h"

#include <shellapi.h>

#include <memory>

namespace {

constexpr wchar_t kFolderMenuClass[] = L"ZentrovaFolderMenu";

// Accepts dropped files, as the owner of the path menu always did, but
// takes nothing from them: the drop handle is released so no memory leaks.
class FolderMenuOwner : public fw::Window {
protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DROPFILES) {
            DragFinish(reinterpret_cast<HDROP>(wParam));
            return 0;
        }
        return fw::Window::OnMessage(message, wParam, lParam);
    }
};

std::unique_ptr<FolderMenuOwner> folderMenuWindow;

// Shared by the lasting owner and the temporary one; a null frame makes a popup that no window
// owns.
bool MakeOwner(FolderMenuOwner& window, HWND frame)
{
    if (!fw::RegisterWindowClass(kFolderMenuClass))
        return false;
    if (!window.Create(kFolderMenuClass, WS_POPUP, WS_EX_ACCEPTFILES, fw::MakeRect(10000, 10000, 100, 100), frame,
                       std::string()))
        return false;
    // Made while the program waits for input, after the panels: shown
    // active, it would take the activation from the current panel.
    window.Show(SW_SHOWNA);
    return true;
}

// "&" in a folder name is text, not a mnemonic.
std::string MenuText(const std::string& text)
{
    // "R&D" becomes "R&&D", which the menu draws as "R&D".
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

} // namespace

bool FolderMenuWindow::Create(void* frame)
{
    // A living window is kept, so a second call with another frame changes nothing.
    if (folderMenuWindow && folderMenuWindow->Exists())
        return true;
    // Built in a local and handed over only on success, so a failure leaves the shared pointer as
    // it was.
    auto window = std::make_unique<FolderMenuOwner>();
    if (!MakeOwner(*window, static_cast<HWND>(frame)))
        return false;
    folderMenuWindow = std::move(window);
    return true;
}

void FolderMenuWindow::Destroy()
{
    folderMenuWindow.reset();
}

void* FolderMenuWindow::Window()
{
    return folderMenuWindow && folderMenuWindow->Exists() ? folderMenuWindow->Handle() : nullptr;
}

unsigned ShowPathMenu(const std::string& path, bool allowOpen)
{
    PathMenuModel model;
    if (path.empty())
        return 0;
    if (!BuildPathMenu(path, FileProperties(PathForProperties(path)), model))
        return 0;

    fw::Menu menu;
    if (!menu.CreatePopup())
        return 0;
    for (const PathMenuItem& item : model.items) {
        if (item.separator)
            ::AppendMenuW(menu, MF_SEPARATOR, item.command, nullptr);
        else
            menu.Append(item.command, MenuText(item.text));
    }

    // Declared at function level, not inside the branch, because its handle must stay valid while
    // the menu is tracking.
    FolderMenuOwner temporary;
    HWND owner = static_cast<HWND>(FolderMenuWindow::Window());
    if (!owner && MakeOwner(temporary, nullptr))
        owner = temporary.Handle();
    if (!owner)
        return 0;

    // If the pointer cannot be read, the menu opens at (0, 0).
    POINT p = {0, 0};
    GetCursorPos(&p);
    unsigned chosen = menu.TrackPopup(owner, p.x, p.y, TPM_CENTERALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON);
    if (chosen == 0)
        return 0;
    std::string target = PathForCommand(model, chosen);
    // A bare drive passes this test, since PathForCommand answers "C:\", three bytes, for it.
    if (allowOpen && target.size() > 2) {
        // The shell may hand the request to extensions that need COM, so this comes before the
        // call.
        fw::EnsureOle();
        ShellExecuteW(GetDesktopWindow(), L"open", fw::Wide(target).c_str(), nullptr, nullptr,
                      SW_SHOWNORMAL);
    }
    return chosen;
}
