#include "util/Shell.h"

#include "framework/SystemDll.h"
#include "framework/SystemInit.h"
#include "framework/Text.h"
#include "framework/Win.h"

#include <shellapi.h>
#include <shlobj.h>
#include <commdlg.h>

#include "util/Mbcs.h"
#include "util/Path.h"

std::string FindProgram(const std::string& file, const std::string& folder)
{
    if (file.empty())
        return std::string();
    std::wstring wideFile = fw::Wide(file), wideFolder = fw::Wide(folder);
    // The shell goes by the extension, which a short name cuts to three
    // letters: it is asked with the long name (which cp932 may not hold).
    if (ContainsChar(file, '~')) {
        wchar_t full[MAX_PATH + 1] = {};
        DWORD n = GetLongPathNameW(wideFile.c_str(), full, MAX_PATH + 1);
        if (n > 0 && n <= MAX_PATH)
            wideFile.assign(full, n);
    }
    fw::EnsureOle();
    for (int attempt = 0; attempt < 2; ++attempt) {
        wchar_t found[MAX_PATH + 1] = {};
        INT_PTR result = (INT_PTR)FindExecutableW(wideFile.c_str(),
                                                  wideFolder.empty() ? nullptr : wideFolder.c_str(),
                                                  found);
        found[MAX_PATH] = L'\0';
        std::string program;
        if (result > 32 && found[0])
            return fw::NarrowPath(found, program) ? program : std::string();
    }
    if (IsFolder(file))
        return FindInSystemFolders("explorer.exe");
    return std::string();
}

int ShellOpen(void* owner, const std::string& file, const std::string& parameters,
              const std::string& folder, int showCommand)
{
    if (file.empty())
        return 0;
    std::wstring wideFile = fw::Wide(file), wideParameters = fw::Wide(parameters),
                 wideFolder = fw::Wide(folder);
    if (wideFile.empty())
        return 0;
    fw::EnsureOle();
    INT_PTR result = (INT_PTR)ShellExecuteW((HWND)owner, L"open", wideFile.c_str(),
                                            wideParameters.empty() ? nullptr : wideParameters.c_str(),
                                            wideFolder.empty() ? nullptr : wideFolder.c_str(),
                                            showCommand);
    return (int)result;
}

void OpenInExplorer(bool folderWithoutTree, void* owner, const std::string& path)
{
    std::string explorer = FindInSystemFolders("explorer.exe");
    if (explorer.size() <= 2)
        return;
    if (!FileExists(path)) {
        const std::string missing = "ファイルが存在しません。";
        InformUser(path.empty() ? missing : path + "\n\n" + missing);
        return;
    }
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    ShellOpen(owner, explorer, ExplorerParameters(folderWithoutTree, path, IsFolder(path)),
              std::string(), SW_SHOWNORMAL);
    SetCursor(previous);
}

// The dialog's answer (one full path, or a folder followed by names) in
// cp932. A name without a cp932 form becomes the short form of its whole
// path, which CollectChosenFiles takes as it is; a file that has none is
// left out and its text goes to refused.
static std::vector<std::string> ChosenPieces(const std::vector<std::wstring>& wide, LineList* refused)
{
    std::vector<std::string> pieces;
    std::string text;
    auto refuse = [&](const std::string& lossy) {
        if (refused)
            refused->Add(lossy);
    };
    if (wide.empty())
        return pieces;
    if (wide.size() == 1) {
        if (fw::NarrowPath(wide[0], text))
            pieces.push_back(text);
        else
            refuse(text);
        return pieces;
    }
    std::string folder;
    const bool folderNamed = fw::NarrowPath(wide[0], folder);
    const std::wstring base = wide[0].back() == L'\\' ? wide[0] : wide[0] + L"\\";
    pieces.push_back(folder);
    for (std::size_t i = 1; i < wide.size(); ++i) {
        if (!folderNamed) {
            // Its files then have no short form either; the folder would
            // also become the dialog's next start.
            fw::NarrowExact(base + wide[i], text);
            refuse(text);
        } else if (fw::NarrowExact(wide[i], text) || fw::NarrowPath(base + wide[i], text))
            pieces.push_back(text);
        else
            refuse(text);
    }
    // The folder alone would read as one chosen file.
    if (pieces.size() == 1)
        pieces.clear();
    return pieces;
}

// "desc|pattern|desc|pattern|" as the dialog's NUL-separated pairs; a trail
// byte 0x7C (as in −) is not a separator.
static std::wstring FilterPairs(const std::string& filter)
{
    std::string pairs = filter;
    for (std::size_t i = 0; i < pairs.size(); i = NextChar(pairs, i))
        if (pairs[i] == '|')
            pairs[i] = '\0';
    std::wstring wide = fw::Wide(pairs);
    wide.push_back(L'\0');
    wide.push_back(L'\0');
    return wide;
}

int ChooseFiles(void* owner, bool multiple, int n, const std::string& title,
                const std::string& initialFolder, const std::string& filter, int filterIndex,
                std::string& folder, LineList& paths, LineList* refused)
{
    ResetLines(paths, 200);
    if (refused)
        ResetLines(*refused, 20);
    if (n < 1)
        return 0;
    const DWORD kBufferChars = 10000;
    std::wstring buffer(kBufferChars + 2, L'\0');
    std::wstring wideTitle = fw::Wide(title), wideFolder = fw::Wide(initialFolder);
    std::wstring wideFilter = FilterPairs(filter);

    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = (HWND)owner;
    ofn.lpstrFilter = filter.empty() ? nullptr : wideFilter.c_str();
    ofn.nFilterIndex = filterIndex < 0 ? 0 : (DWORD)filterIndex;
    ofn.lpstrFile = &buffer[0];
    ofn.nMaxFile = kBufferChars;
    ofn.lpstrInitialDir = wideFolder.empty() ? nullptr : wideFolder.c_str();
    ofn.lpstrTitle = wideTitle.empty() ? nullptr : wideTitle.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                (multiple ? OFN_ALLOWMULTISELECT : 0);
    // comdlg32 (and what it brings) is loaded with the first file dialog,
    // not at every start.
    using OpenFileDialog = BOOL(WINAPI*)(LPOPENFILENAMEW);
    static const OpenFileDialog openFileDialog =
        fw::SystemFunction<OpenFileDialog>(L"comdlg32.dll", "GetOpenFileNameW");
    fw::EnsureOle();
    if (!openFileDialog || !openFileDialog(&ofn))
        return 0;

    std::vector<std::wstring> wide;
    for (std::size_t at = 0; at < kBufferChars && buffer[at];) {
        std::size_t end = buffer.find(L'\0', at);
        wide.push_back(buffer.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::string> pieces = ChosenPieces(wide, refused);
    std::string chosenFolder;
    int count = CollectChosenFiles(pieces, n, chosenFolder, paths);
    if (count > 0)
        folder = chosenFolder;
    return count;
}

std::string SelectProgram(void* owner, std::string& folder)
{
    HWND window = (HWND)owner;
    if (window && !(IsWindow(window) && IsWindowVisible(window)))
        window = nullptr;
    std::string chosenFolder;
    LineList paths;
    if (ChooseFiles(window, false, 1, "実行ファイルの選択", folder, "実行ファイル (*.exe)|*.exe|", 1,
                    chosenFolder, paths) < 1)
        return std::string();
    folder = chosenFolder;
    return paths[1];
}

std::string ChooseFolder(void* owner, std::string* refused)
{
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring title = fw::Wide("フォルダの選択");
    BROWSEINFOW info = {};
    info.hwndOwner = (HWND)owner;
    info.lpszTitle = title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    std::string chosen;
    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
    if (list) {
        wchar_t path[MAX_PATH + 1] = {};
        if (SHGetPathFromIDListW(list, path) && !fw::NarrowPath(path, chosen)) {
            if (refused)
                *refused = chosen;
            chosen.clear();
        }
        CoTaskMemFree(list);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return chosen;
}

std::string ReadUserRegistryText(const std::string& key, const std::string& valueName)
{
    const std::size_t kMaxBytes = 990;
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, fw::Wide(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return std::string();
    std::wstring name = fw::Wide(valueName);
    DWORD type = 0, size = 0;
    std::string text;
    if (RegQueryValueExW(handle, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size <= (kMaxBytes + 1) * sizeof(wchar_t) * 2) {
        // The stored data need not end with a NUL: keep room for one.
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        DWORD got = size;
        if (RegQueryValueExW(handle, name.c_str(), nullptr, &type, (BYTE*)&data[0], &got) ==
                ERROR_SUCCESS &&
            got <= size) {
            data.resize(got / sizeof(wchar_t));
            std::size_t end = data.find(L'\0');
            if (end != std::wstring::npos)
                data.resize(end);
            // The value is a folder's path (the desktop's): one without a
            // cp932 form is answered by its short form, or not at all.
            if (!fw::NarrowPath(data, text))
                text.clear();
            if (text.size() > kMaxBytes)
                text.clear();
        }
    }
    RegCloseKey(handle);
    return text;
}
