#pragma once
// The colour operations the settings pages call on a panel: its fifteen
// colours as it shows them, all fifteen or one group given to it, one
// button coloured, a named design applied with its colours, and the
// panel's picture drawn into a device context (for the click overlay).
#include "framework/Win.h"

#include "design/PanelDesign.h"

#include <array>
#include <string>

class PanelWindow;

// Starts from the design's colour groups; the group of each kind that has
// buttons on the panel is replaced by the five colours most of its buttons
// have (on a tie the set met first). The design takes the result.
ColourSet ReadPanelColours(PanelWindow& panel);
// Every button takes the group of its kind, the design all fifteen; the
// panel is repainted.
void SetPanelColours(PanelWindow& panel, const ColourSet& colours);
// Only the buttons of kind group (0 menu and the window, 1 panel, 2 file)
// and the design's group change.
void SetPanelGroup(PanelWindow& panel, int group, const ColourGroup& colours);
// The panel or file button under the client point takes the five colours
// alone; a menu button makes every menu button and the design's group 0
// take them. false when no button is there.
bool ColourButtonAt(PanelWindow& panel, int x, int y, const std::array<unsigned long, 5>& colours);
// A named design for the panel: its look, then its colours. false when the
// panel refused it (an invalid design, a window that is not usable).
bool ApplyDesignWithColours(PanelWindow& panel, const std::string& design);
// The panel's client area as the panel paints it.
void RenderPanelPicture(PanelWindow& panel, HDC dc);
