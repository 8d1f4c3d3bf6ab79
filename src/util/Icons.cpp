#include "util/Icons.h"

#include "framework/SystemInit.h"
#include "framework/Text.h"
#include "framework/Win.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <map>

#include "util/FileIo.h"
#include "util/Mbcs.h"
#include "util/Path.h"

static bool HasIconFileName(const std::string& file)
{
    return ContainsNoCase(file, ".ico") || ContainsNoCase(file, ".exe") || ContainsNoCase(file, ".dll");
}

// The lower-case extension of the path's last component, without the dot.
static std::string LastExtension(const std::string& file)
{
    const std::size_t slash = FindLastChar(file, '\\');
    const std::string name = slash == kNoPos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');   // "." is never a trail byte
    return dot == std::string::npos ? std::string() : LowerAscii(name.substr(dot + 1));
}

// Whether the shell shows a file of this extension with the file's own
// first icon: its class names the file itself ("%1") as its icon and has
// no icon handler, or it has no class at all (the shell then knows only the
// blank document, and the file's own icon was always taken instead). Only
// for the extensions whose icons the extraction calls read (programs,
// libraries and their kin, icon files); the answer is kept for the run,
// like the shell keeps its own.
static bool ShowsOwnFirstIcon(const std::string& extension)
{
    static const char* const kExtractable[] = {"exe", "dll", "ico", "icl", "cpl", "scr", "ocx"};
    bool extractable = false;
    for (const char* e : kExtractable)
        extractable = extractable || extension == e;
    if (!extractable)
        return false;
    static std::map<std::string, bool> known;
    auto it = known.find(extension);
    if (it != known.end())
        return it->second;
    bool own = true;
    HKEY type = nullptr;
    const std::wstring dotted = L"." + fw::Wide(extension);
    if (AssocQueryKeyW(ASSOCF_NONE, ASSOCKEY_CLASS, dotted.c_str(), nullptr, &type) == S_OK && type) {
        wchar_t value[MAX_PATH] = {};
        DWORD bytes = sizeof value - sizeof(wchar_t);
        HKEY handler = nullptr;
        if (RegOpenKeyExW(type, L"shellex\\IconHandler", 0, KEY_READ, &handler) == ERROR_SUCCESS) {
            RegCloseKey(handler);
            own = false;
        } else if (RegGetValueW(type, L"DefaultIcon", nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                                nullptr, value, &bytes) == ERROR_SUCCESS) {
            std::wstring v = value;
            v.erase(std::remove(v.begin(), v.end(), L'"'), v.end());
            own = v == L"%1" || v == L"%1,0";
        } else {
            // A class without an icon of its own shows the icon of the
            // program that opens it.
            own = false;
        }
        RegCloseKey(type);
    }
    known[extension] = own;
    return own;
}

// The shell's large icon size, which its own lookup gives.
static int ShellIconSize()
{
    static const int size = [] {
        wchar_t value[16] = {};
        DWORD bytes = sizeof value - sizeof(wchar_t);
        int n = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop\\WindowMetrics", L"Shell Icon Size",
                         RRF_RT_REG_SZ, nullptr, value, &bytes) == ERROR_SUCCESS)
            n = _wtoi(value);
        return n >= 16 && n <= 256 ? n : GetSystemMetrics(SM_CXICON);
    }();
    return size;
}

// The icon with that index of a .ico file or a program or library image.
static HICON ExtractAt(const std::wstring& file, int index, int size)
{
    HICON icon = nullptr;
    UINT id = 0;
    const UINT got = PrivateExtractIconsW(file.c_str(), index, size, size, &icon, &id, 1, LR_DEFAULTCOLOR);
    if (got == 0 || got == 0xFFFFFFFF || !icon)
        return nullptr;
    return icon;
}

int IconSizeFor(int index)
{
    return index == 0 ? ShellIconSize() : GetSystemMetrics(SM_CXICON);
}

IconHandle LoadIconFrom(const std::string& file, int index, bool checkExists, bool* fromFileAlone)
{
    if (fromFileAlone)
        *fromFileAlone = false;
    if (index < 0 || file.empty())
        return nullptr;
    if (checkExists && !HasIconFileName(file) && !IsFolder(file, true, false, true)) {
        unsigned long attributes = 0;
        if (!fileio::Attributes(file, attributes))
            return nullptr;
    }
    std::wstring wide = fw::Wide(file);
    if (wide.empty())
        return nullptr;
    if (index == 0 && ShowsOwnFirstIcon(LastExtension(file))) {
        // The shell would give the file's own first icon, at its size: read
        // it straight from the file, at a fraction of the shell's cost.
        if (HICON icon = ExtractAt(wide, 0, ShellIconSize())) {
            if (fromFileAlone)
                *fromFileAlone = true;
            return icon;
        }
        // A program without icons shows the shell's program icon; a file
        // that is not there shows nothing.
        if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES)
            return nullptr;
    }
    if (index == 0) {
        fw::EnsureOle();
        SHFILEINFOW info = {};
        if (SHGetFileInfoW(wide.c_str(), 0, &info, sizeof info,
                           SHGFI_ICON | SHGFI_LARGEICON | SHGFI_SHELLICONSIZE) &&
            info.hIcon) {
            // Index 0 of the system image list is the blank document: the
            // shell knows nothing better, so the file's own first icon wins.
            if (info.iIcon != 0)
                return info.hIcon;
            DestroyIcon(info.hIcon);
        }
    }
    HICON icon = ExtractAt(wide, index, GetSystemMetrics(SM_CXICON));
    if (fromFileAlone)
        *fromFileAlone = icon && index > 0;
    return icon;
}

int IconCount(const std::string& file)
{
    if (!HasIconFileName(file))
        return 0;
    std::wstring wide = fw::Wide(file);
    if (wide.empty())
        return 0;
    INT_PTR count = (INT_PTR)ExtractIconW(GetModuleHandleW(nullptr), wide.c_str(), (UINT)-1);
    return count > 0 ? (int)count : 0;
}

IconHandle CopyIconHandle(IconHandle icon)
{
    return icon ? (IconHandle)CopyIcon((HICON)icon) : nullptr;
}

void DestroyIconHandle(IconHandle icon)
{
    if (icon)
        DestroyIcon((HICON)icon);
}
