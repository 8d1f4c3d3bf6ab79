// Host stand-ins: no icons without Windows.
#include "util/Icons.h"

IconHandle LoadIconFrom(const std::string&, int, bool, bool* fromFileAlone)
{
    if (fromFileAlone)
        *fromFileAlone = false;
    return nullptr;
}

int IconSizeFor(int)
{
    // A fixed answer for any index; no icon is loaded at this size here.
    return 32;
}

int IconCount(const std::string&)
{
    return 0;
}

IconHandle CopyIconHandle(IconHandle)
{
    return nullptr;
}

// Nothing to release, since the functions here only hand out nullptr.
void DestroyIconHandle(IconHandle)
{
}
