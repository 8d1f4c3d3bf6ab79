#include "buttons/ButtonIcon.h"

#include "framework/Win.h"
#include "util/Icons.h"

IconHandle LoadButtonIcon(const std::string& file, int index)
{
    return LoadIconFrom(file, index, true);
}

IconHandle LoadStandardIcon(int resourceId)
{
    if (resourceId <= 0)
        return nullptr;
    // Not shared (no LR_SHARED): the caller owns the icon and destroys it.
    return LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId), IMAGE_ICON, 0, 0,
                      LR_DEFAULTSIZE);
}

IconHandle CopyButtonIcon(IconHandle icon)
{
    return icon ? CopyIcon(static_cast<HICON>(icon)) : nullptr;
}

void DestroyButtonIcon(IconHandle icon)
{
    if (icon)
        DestroyIcon(static_cast<HICON>(icon));
}
