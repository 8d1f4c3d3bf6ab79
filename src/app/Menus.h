#pragma once
// The popup-menu mechanism of panel management: loading a menu resource,
// the pruning rules of the main popup (128), the panel menu (227) and the
// design popup (179), the state of their items while they are open, and the
// shape table of the design popup. PanelManager's ShowPopupMenu,
// PreparePopup, UpdateMenuState and RunCommand are implemented in Menus.cpp.
#include "framework/Win.h"

#include <string>
#include <vector>

// One shape command of the design popup: button type, outline, corner %.
struct ShapeCommand {
    int id;
    int type, shape, cornerPercent;
};
// The shape command of an id, or null.
const ShapeCommand* FindShapeCommand(int id);

// Stretch (x10) and spacing (%) of their commands; -1 for other ids.
int StretchOfCommand(int id);
int SpacingOfCommand(int id);
int FormOfCommand(int id);

// Removes a command and, when the item above it is a separator, that too.
void RemoveWithSeparatorAbove(HMENU menu, UINT id);
// Removes the separator right above a command (the command stays).
void RemoveSeparatorAbove(HMENU menu, UINT id);
// Of two adjacent separators the second goes; also a leading or a trailing one.
void CollapseSeparators(HMENU menu);

// The items of the panel menu, as the builder lays them out: names in
// order, an empty name for the separator, the number of items before a
// column break (0: none) given the column height.
struct PanelMenuItem {
    std::string name;   // empty: separator
    bool columnBreak = false;
};
// visible: titles of the visible panels from the current one backwards;
// history: the panel history from the newest. maxItems is clamped to
// 12 ... 48, columnHeight to at least 1. The menu already holds its one
// fixed item.
std::vector<PanelMenuItem> PanelMenuItems(const std::vector<std::string>& visible,
                                          const std::vector<std::string>& history, int maxItems,
                                          int columnHeight);
// The column height of the panel menu for a screen height and the height
// of one menu item.
int PanelMenuColumnHeight(int screenHeight, int itemHeight);
