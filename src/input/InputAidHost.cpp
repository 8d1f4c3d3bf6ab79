/*
 * Hands out the installed host or, while the pointer is null, a built-in one whose rectangles
 * start as zeros, which the aid windows treat as nothing remembered.
 */
#include "input/InputAidHost.h"

#include "files/SettingsFile.h"

namespace {

class ForTheRun : public InputAidHost {
public:
    ScreenRect& RememberedRect(DialogRectId id) override { return rects_[int(id)]; }
    bool SortInputHistory() const override { return false; }

private:
    ScreenRect rects_[int(DialogRectId::Count)] = {};
};

InputAidHost* installed = nullptr;

} // namespace

void SetInputAidHost(InputAidHost* host)
{
    installed = host;
}

InputAidHost& InputAids()
{
    static ForTheRun standIn;
    return installed ? *installed : standIn;
}
