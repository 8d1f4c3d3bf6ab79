#pragma once
// The menu-button page apart from its window: the five kinds of menu
// buttons with their controls, which kinds a new panel receives
// (NewPanelMenuButtons, eight "0"/"1" characters, character i for menu
// entry i + 1, character 0 always "1"), and where a kind's icon is drawn
// beside its check box. Portable, so the rules are tested natively.
#include "render/PixelRect.h"

#include <array>
#include <string>

struct MenuButtonKind {
    int entry;        // index in the menu entry table (1 ... 5)
    int checkBox;     // control ids on the page
    int restore;      // its "標準に戻す"
    bool draggable;   // the top menu cannot be dragged onto a panel
};

extern const std::array<MenuButtonKind, 5> kMenuButtonKinds;

// Whether a new panel receives the menu button of entry (1 ... 8).
bool NewPanelReceives(const std::string& newPanelMenuButtons, int entry);
// The value for the checked kinds: "10000000" with character i set for
// every checked entry i + 1 among 2 ... 5. The top menu is always there,
// whatever its check box shows.
std::string NewPanelMenuButtonsFor(const std::array<bool, 6>& checkedByEntry);

// The 32 x 32 icon of a kind, left of its check box (client coordinates):
// from 45 to 13 pixels left of the box, from 18 above to 14 below its
// vertical middle.
PixelRect MenuButtonIconRect(const PixelRect& checkBox);
