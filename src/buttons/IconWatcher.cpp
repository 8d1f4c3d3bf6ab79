/*
 * Keeps one watcher pointer and tells it of each non-null icon reported.
 */
#include "buttons/ButtonIcon.h"

namespace {

IconWatcher* watcher = nullptr;

} // namespace

void SetIconWatcher(IconWatcher* w)
{
    watcher = w;
}

void TellIconGoing(IconHandle icon)
{
    if (watcher && icon)
        watcher->IconGoing(icon);
}
