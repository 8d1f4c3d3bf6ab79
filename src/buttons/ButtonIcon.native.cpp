// Host stand-ins for icons: a handle is a small heap object, so a leaked or
// twice-destroyed icon shows up under AddressSanitizer.
#include "buttons/ButtonIcon.h"
#include "buttons/ButtonStandIns.h"

#include "util/Mbcs.h"

#include <set>

namespace {

struct FakeIcon {
    std::string source;
};

std::set<std::string> allowedFiles;
int liveIcons = 0;

IconHandle Make(const std::string& source)
{
    ++liveIcons;
    return new FakeIcon{source};
}

} // namespace

void StandInAllowIconFile(const std::string& file)
{
    allowedFiles.insert(LowerAscii(file));
}

void StandInForbidIconFiles()
{
    allowedFiles.clear();
}

int StandInLiveIcons()
{
    return liveIcons;
}

IconHandle LoadButtonIcon(const std::string& file, int index)
{
    if (index < 0 || !allowedFiles.count(LowerAscii(file)))
        return nullptr;
    return Make(file + "," + std::to_string(index));
}

IconHandle LoadStandardIcon(int resourceId)
{
    return resourceId > 0 ? Make("#" + std::to_string(resourceId)) : nullptr;
}

IconHandle CopyButtonIcon(IconHandle icon)
{
    return icon ? Make(static_cast<FakeIcon*>(icon)->source) : nullptr;
}

void DestroyButtonIcon(IconHandle icon)
{
    if (!icon)
        return;
    --liveIcons;
    delete static_cast<FakeIcon*>(icon);
}

// Every handle here is an icon of its own, so the stand-ins keep no store.
void ForgetButtonIconSource(const std::string&, int) {}

bool ButtonIconAtHand(const std::string&, int)
{
    return false;
}

void KeepButtonIconPicture(IconHandle, int, const std::uint32_t*) {}

int ButtonIconHolders(IconHandle icon)
{
    return icon ? 1 : 0;
}
