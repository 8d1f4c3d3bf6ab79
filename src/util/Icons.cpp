#include "util/Icons.h"

#include "framework/Text.h"
#include "framework/Win.h"

#include <shellapi.h>

#include "util/FileIo.h"
#include "util/Mbcs.h"
#include "util/Path.h"

static bool HasIconFileName(const std::string& file)
{
    return ContainsNoCase(file, ".ico") || ContainsNoCase(file, ".exe") || ContainsNoCase(file, ".dll");
}

IconHandle LoadIconFrom(const std::string& file, int index, bool checkExists)
{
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
    if (index == 0) {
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
    HICON icon = ExtractIconW(GetModuleHandleW(nullptr), wide.c_str(), (UINT)index);
    // 1 means "not a file with icons".
    if (!icon || icon == (HICON)1)
        return nullptr;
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
