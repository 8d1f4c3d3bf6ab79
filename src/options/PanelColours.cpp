/*
 * Reads and changes a panel's colours, which live in two places: the colour groups of its body and
 * the buttons' own records. A ColourSet is a flat row of groups, and a button's kind, clamped by
 * KindGroup, picks its group. The setters write both places and then bring the display up to date,
 * either button by button or through ShowAllColours. Loops over buttons start at 1.
 */
#include "framework/Win.h"

#include "options/PanelColours.h"

#include "panel/PanelWindow.h"
#include "render/Drawing.h"

#include "buttons/ButtonRecord.h"

namespace {

ColourGroup GroupOf(const ColourSet& colours, int group)
{
    ColourGroup g{};
    for (int k = 0; k < kColourGroupSize; ++k)
        g[(size_t)k] = colours[(size_t)(group * kColourGroupSize + k)];
    return g;
}

ButtonColours AsButtonColours(const ColourGroup& g)
{
    ButtonColours c{};
    // Only the low 24 bits, the RGB part, are kept: 0x01FF8040 becomes 0xFF8040.
    for (size_t k = 0; k < c.size(); ++k)
        c[k] = g[k] & 0xFFFFFF;
    return c;
}

// Kinds outside the range from kMenuButton to kFileButton take the nearer end, so the result
// always names one of the groups used here.
int KindGroup(int kind)
{
    return kind < kMenuButton ? kMenuButton : kind > kFileButton ? kFileButton : kind;
}

// The cells show their buttons' colours again, the window is painted anew
// (background, frame, corner handle: group 0 colours them all).
void ShowAllColours(PanelWindow& panel)
{
    ButtonList& buttons = panel.Buttons();
    for (int i = 1; i < buttons.Size() && panel.body.ValidIndex(i); ++i) {
        if (const ButtonRecord* b = buttons.ButtonAt(i)) {
            const ButtonColours c = b->GetColours();
            panel.body.SetCellColours(i, (long)c[0], (long)c[1], (long)c[2], -1, -1, false);
        }
    }
    panel.body.SetCornerHandleColours(panel.active);
    if (panel.Visible()) {
        InvalidateRect(panel.Hwnd(), nullptr, TRUE);
        UpdateWindow(panel.Hwnd());
    }
}

} // namespace

// The body's groups are the starting point, and a kind for which DominantColours reports nothing
// keeps them. The merged set is written back to the body, yet panel.changed is not touched.
ColourSet ReadPanelColours(PanelWindow& panel)
{
    ColourSet colours = panel.body.colours;
    for (int kind = kMenuButton; kind <= kFileButton; ++kind) {
        ButtonColours dominant;
        if (!panel.Buttons().DominantColours(kind, dominant))
            continue;
        for (int k = 0; k < kColourGroupSize; ++k)
            colours[(size_t)(kind * kColourGroupSize + k)] = dominant[(size_t)k];
    }
    panel.body.SetColourGroups(colours);
    return colours;
}

void SetPanelColours(PanelWindow& panel, const ColourSet& colours)
{
    ButtonList& buttons = panel.Buttons();
    // The records must have their new colours before ShowAllColours runs, since it reads the cell
    // colours back from them.
    for (int i = 1; i < buttons.Size(); ++i)
        if (ButtonRecord* b = buttons.ButtonAt(i))
            b->SetColours(AsButtonColours(GroupOf(colours, KindGroup(b->kind))));
    panel.body.SetColourGroups(colours);
    panel.changed = true;
    ShowAllColours(panel);
}

void SetPanelGroup(PanelWindow& panel, int group, const ColourGroup& colours)
{
    group = KindGroup(group);
    ColourSet all = panel.body.colours;
    for (int k = 0; k < kColourGroupSize; ++k)
        all[(size_t)(group * kColourGroupSize + k)] = colours[(size_t)k];
    panel.body.SetColourGroups(all);
    const ButtonColours c = AsButtonColours(colours);
    ButtonList& buttons = panel.Buttons();
    bool any = false;
    for (int i = 1; i < buttons.Size(); ++i) {
        ButtonRecord* b = buttons.ButtonAt(i);
        if (!b || KindGroup(b->kind) != group)
            continue;
        any = true;
        // Menu buttons only have their records set here, as ShowAllColours shows them all at the
        // end; other kinds are recoloured one at a time.
        if (group == kMenuButton)
            b->SetColours(c);
        else
            panel.RecolourButton(i, c);
    }
    if (any)
        panel.changed = true;
    // Group 0 also colours the window itself.
    if (group == kMenuButton)
        ShowAllColours(panel);
}

bool ColourButtonAt(PanelWindow& panel, int x, int y, const std::array<unsigned long, 5>& colours)
{
    const int index = panel.ButtonAt(x, y);
    const ButtonRecord* b = index >= 1 ? panel.Buttons().ButtonAt(index) : nullptr;
    if (!b)
        return false;
    // A click on a menu button colours the whole menu group and the window with it, whereas any
    // other button is recoloured alone.
    if (b->kind == kMenuButton) {
        ColourGroup g{};
        for (size_t k = 0; k < g.size(); ++k)
            g[k] = colours[k];
        SetPanelGroup(panel, kMenuButton, g);
        return true;
    }
    panel.RecolourButton(index, colours);
    panel.changed = true;
    return true;
}

bool ApplyDesignWithColours(PanelWindow& panel, const std::string& design)
{
    ColourSet colours;
    // The colours are looked up first, so a design without them fails before the panel's design
    // line is set.
    if (!GetDesignColours(design, colours) || !panel.SetDesignLine(design))
        return false;
    SetPanelColours(panel, colours);
    return true;
}

void RenderPanelPicture(PanelWindow& panel, HDC dc)
{
    const PixelRect client = ToPixelRect(panel.ClientRect());
    // The background goes first, because the buttons are painted over it.
    panel.body.PaintPanelBackground(dc, client, client);
    panel.host.Paint(dc, client);
}
