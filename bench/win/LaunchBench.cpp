// Registering buttons and resolving shortcuts, per item, against the shell
// calls that the work cannot do without, in the same run:
//   - a drop of a folder's 179 files onto an empty panel (178 are taken)
//     against the shell's program lookup and icon for each file;
//   - resolving 1000 shortcuts into buttons against loading each shortcut,
//     reading its path and looking up its program.
// Each figure is the best of a few rounds.
#include "BenchSupport.h"

#include "util/Globals.h"
#include "services/MessageBoxes.h"
#include "launch/BulkRegistration.h"
#include "buttons/ButtonList.h"
#include "launch/Launch.h"
#include "launch/Resolve.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "util/Path.h"

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 3;
// One more than the 178 files a drop takes, so the last file written is left over from the drop;
// the shortcuts below still point to it.
constexpr int kFiles = 179;
constexpr int kShortcuts = 1000;

using bench::Seconds;

// Runs prepare and work kRounds times and keeps the shortest time of work alone. The clock starts
// after prepare returns, so resetting state costs the figure nothing. The huge starting value
// makes the first round's time replace it.
double Best(const std::function<void()>& prepare, const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < kRounds; ++i) {
        prepare();
        double start = Seconds();
        work();
        best = std::min(best, Seconds() - start);
    }
    return best;
}

void SetUpGlobals()
{
    bench::SetSystemFolders();
    InstallLaunchingHost();
    SetMessageBoxHook([](BoxKind, const std::string&, const std::string&) { return true; });
}

bool Touch(const std::string& path)
{
    HANDLE file = CreateFileW(fw::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    WriteFile(file, "text\r\n", 6, &written, nullptr);
    CloseHandle(file);
    return true;
}

// Writes a shell link to target as the file lnk. COM must already be initialised on the calling
// thread. The answer is true only if the save itself succeeded.
bool MakeShortcut(const std::string& lnk, const std::string& target)
{
    IShellLinkW* link = nullptr;
    bool ok = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   (void**)&link))) {
        IPersistFile* file = nullptr;
        // The interface is asked for only after the path was set, so file is non-null, and owed a
        // Release, only inside this block.
        if (SUCCEEDED(link->SetPath(fw::Wide(target).c_str())) &&
            SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file))) {
            ok = SUCCEEDED(file->Save(fw::Wide(lnk).c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    return ok;
}

// The shell's own work for one file button: its program and its icon.
void ShellLookup(const std::wstring& file, const std::wstring& folder)
{
    wchar_t program[MAX_PATH + 1] = {};
    FindExecutableW(file.c_str(), folder.c_str(), program);
    SHFILEINFOW info = {};
    // With SHGFI_ICON the caller owns the icon handle. It is destroyed here, or 178 handles would
    // pile up in each round.
    if (SHGetFileInfoW(program, 0, &info, sizeof info, SHGFI_ICON | SHGFI_LARGEICON) && info.hIcon)
        DestroyIcon(info.hIcon);
}

// The yardstick for one shortcut: load it, turn its item list into a path and find the program for
// that path. Any step that fails just ends the work for that link, and whatever was obtained is
// still released.
void ShellShortcut(const std::wstring& lnk, const std::wstring& folder)
{
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                (void**)&link)))
        return;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file))) {
        if (SUCCEEDED(file->Load(lnk.c_str(), STGM_READ))) {
            wchar_t target[MAX_PATH + 1] = {};
            PIDLIST_ABSOLUTE items = nullptr;
            // GetIDList can succeed and yet give no list, hence the second test. The list belongs
            // to the caller and goes back through CoTaskMemFree.
            if (SUCCEEDED(link->GetIDList(&items)) && items) {
                SHGetPathFromIDListW(items, target);
                CoTaskMemFree(items);
            }
            wchar_t program[MAX_PATH + 1] = {};
            FindExecutableW(target, folder.c_str(), program);
        }
        file->Release();
    }
    link->Release();
}

// The files are of a type the shell knows, opened by Notepad (a fresh Wine
// prefix associates nothing with ".txt").
void RegisterType(bool on)
{
    if (!on) {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"ZvBench.Doc");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".zvbench");
        return;
    }
    // Both the program and the %1 placeholder are quoted, so paths with spaces stay single
    // arguments.
    std::wstring command = L"\"" + fw::Wide(FindInSystemFolders("notepad.exe")) + L"\" \"%1\"";
    HKEY key;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, L".zvbench", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
        // The size is in bytes and includes the terminator: 11 characters and the null make 12, at
        // 2 bytes each 24. It must change with the text.
        RegSetValueExW(key, nullptr, 0, REG_SZ, (const BYTE*)L"ZvBench.Doc", 24);
        RegCloseKey(key);
    }
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, L"ZvBench.Doc\\shell\\open\\command", 0, nullptr, 0, KEY_WRITE,
                        nullptr, &key, nullptr) == ERROR_SUCCESS) {
        RegSetValueExW(key, nullptr, 0, REG_SZ, (const BYTE*)command.c_str(),
                       (DWORD)((command.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
}

// Takes both times in seconds for the whole batch. For 178 items, 0.0356 s against 0.0178 s prints
// 200.0 us, 100.0 us and ratio 2.00. A shell time of zero prints ratio 0.00 instead of dividing by
// it.
void Report(const char* what, int items, double ours, double shell)
{
    std::printf("%s: %.1f us per item, the shell's own calls %.1f us per item, ratio %.2f\n", what,
                ours * 1e6 / items, shell * 1e6 / items, shell > 0 ? ours / shell : 0.0);
}

} // namespace

int main()
{
    // Has to come before MakeShortcut and ShellShortcut, which create shell link objects on this
    // thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    SetUpGlobals();
    RegisterType(true);

    const std::wstring wideFolder = bench::MakeScratchFolder(L"zv launch bench");
    const std::string folder = fw::Narrow(wideFolder);

    // Entry 0 is an empty placeholder, so the real files run from index 1 to kFiles and the loops
    // over them start at 1.
    std::vector<std::string> files{std::string()};
    for (int i = 1; i <= kFiles; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "\\文書 %03d.zvbench", i);
        files.push_back(folder + name);
        if (!Touch(files.back())) {
            std::printf("launch bench: cannot write %s\n", folder.c_str());
            return 1;
        }
    }

    // A drop of the folder's files onto an empty panel.
    ButtonList panelButtons;
    PanelArraySink panel(&panelButtons, "bench.ixx");
    int registered = 0;
    double ours = Best(
        [&] {
            // Each round starts again from a list holding only the menu button; otherwise the
            // drops would add up over the rounds. The sink was given this list's address, so the
            // list is emptied, not replaced.
            panelButtons.Clear();
            panelButtons.Add(ButtonRecord::CreateButton(true, false, kMenuButton, kTopMenuTitle, kTopMenuTitle,
                                                    nullptr, nullptr, 0, kShowNormal));
        },
        [&] {
            DropPaths(panel, ButtonPoint(), files);
            // The menu button put in by the preparation is not a dropped file, so it is
            // subtracted.
            registered = panelButtons.ButtonCount() - 1;
        });
    // Covers only as many files as the drop takes, so both times are divided by the same number of
    // items.
    double shell = Best([] {}, [&] {
        for (int i = 1; i <= kMaxFilesPerDrop; ++i)
            ShellLookup(fw::Wide(files[i]), wideFolder);
    });
    if (registered != kMaxFilesPerDrop)
        std::printf("launch bench: %d of %d dropped files registered\n", registered, kMaxFilesPerDrop);
    Report("launch: drop of a folder's 179 files onto an empty panel", kMaxFilesPerDrop, ours, shell);

    // Resolving shortcuts.
    std::vector<std::string> links;
    for (int i = 0; i < kShortcuts; ++i) {
        std::string lnk = folder + "\\近道 " + std::to_string(i) + ".lnk";
        // Goes round the files, skipping entry 0: i = 0 gives files[1], i = 178 gives files[179]
        // and i = 179 gives files[1] again.
        if (!MakeShortcut(lnk, files[1 + i % kFiles])) {
            std::printf("launch bench: cannot make shortcuts\n");
            return 1;
        }
        links.push_back(lnk);
    }
    int resolved = 0;
    // The count is reset before each round, so the check below sees the last round's count and not
    // a sum over all rounds.
    ours = Best([&] { resolved = 0; }, [&] {
        for (const std::string& lnk : links) {
            ResolvedFile r;
            resolved += ResolveFileButton("", lnk, false, false, &r) ? 1 : 0;
        }
    });
    shell = Best([] {}, [&] {
        for (const std::string& lnk : links)
            ShellShortcut(fw::Wide(lnk), wideFolder);
    });
    // A shortfall is only printed: the figures are still divided by the full count, and the exit
    // code stays 0.
    if (resolved != kShortcuts)
        std::printf("launch bench: %d of %d shortcuts resolved\n", resolved, kShortcuts);
    Report("launch: resolving 1000 shortcuts", kShortcuts, ours, shell);

    bench::RemoveFolder(wideFolder);
    // The file type has to stay registered until the last lookup is timed, since both sides find
    // their program through it.
    RegisterType(false);
    CoUninitialize();
    return 0;
}
