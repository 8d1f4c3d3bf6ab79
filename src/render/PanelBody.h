#pragma once
// The part that shows a panel's buttons. It turns the design and the number
// of buttons into button sizes, a grid and the size of the panel window
// (PanelLayout does the arithmetic), keeps that layout valid when the
// window is resized, the design changes or buttons come and go, always
// keeping the whole panel on the usable screen area, and fills its cells'
// captions, icons and colours from the panel's buttons.
//
// The panel window owns one PanelBody, one TitleBar and one CornerHandle in
// its PartHost (AddPanelParts configures all three) and calls:
//   creation     AttachButtons, SetDesign (from the panel file), then
//                LayoutFromRect(window, nullptr, -1, true)
//   WM_ERASEBKGND PaintPanelBackground(dc, client, clipBox, the cells the
//                paint will draw: CellsPaintCovers)
//   kMsgWindowDragged (resized) LayoutFromRect(window, &rect, -1, true);
//                (moved) just move the window and update windowRect
//   menus        ChangeLook, ApplyDesign, ToggleTitleBar, TogglePanelFrame,
//                SetFontStep, ToggleBold
//   buttons      InsertButtons, DeleteButtons, ButtonCountChanged
//   activation   SetCornerHandleColours(active)
// Operations on a window that is missing, minimised or maximised do nothing
// and answer false. Windows are opaque handles (HWND) here.
#include "buttons/ButtonList.h"
#include "render/ButtonGroup.h"
#include "design/PanelDesign.h"
#include "render/PanelLayout.h"
#include "util/Messages.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CornerHandle;
class PartHost;
class TitleBar;

// Fields of a panel's look to change (the design line's fields of the same
// names); a field not given keeps its value.
struct DesignFields {
    std::optional<int> buttonHeight, shape, buttonType, cornerPercent, buttonFrame, spacing, panelForm, stretch;
};

class PanelBody : public ButtonGroup {
public:
    PanelBody();
    ~PanelBody() override;

    // The panel's button array (not owned). Element 1 is the top-menu button.
    void AttachButtons(ButtonList* array) { buttons = array; }

    // Design text and record. ReadDesign fails, changing nothing, for a
    // line that is not a valid design; both record that the colour groups
    // are set.
    bool ReadDesign(const std::string& text);
    void SetDesign(const PanelDesign& design);
    std::string WriteDesign() const;
    PanelDesign GetDesign() const;
    // Reads a valid design with one column and row (the button count
    // decides the grid later).
    void InitialiseDesign(const std::string& text);
    // A named design for an existing panel: title bar first, then the look
    // in one relayout; position, size and grid stay. Beeps and answers false
    // for an invalid text. The caller applies the colours.
    bool ApplyDesign(void* window, const std::string& text);
    ColourGroup GetColourGroup(int group) const;   // 0..2
    void SetColourGroups(const ColourSet& colours);
    // Groups from the first button of each kind (a panel whose design never
    // set them).
    void SetColourGroupsFromButtons();

    // Layout. The metrics come from PanelLayout::ComputeLayout.
    bool ComputeLayout(LayoutMetrics& out, bool keepSize, int columns, int rows, int height = -1, int shape = -1,
                       int type = -1, int cornerPercent = -1, int buttonFrame = -1, int spacing = -1,
                       int form = -1, int stretch = -1);
    bool ApplyLayout(void* window, const PixelRect& rect, const LayoutMetrics& metrics, bool redraw);
    // After the user resized the window, and whenever the layout must be
    // rebuilt from a window rectangle (null: the window's own, else
    // windowRect). count < 0 keeps the cell count.
    bool LayoutFromRect(void* window, const PixelRect* rect, int count, bool redraw);
    bool RelayoutCurrent(void* window);
    // The stored grid holds fewer cells than the buttons: it grows to count
    // cells in the rectangle's shape, the buttons keep the design's height.
    bool GrowGrid(void* window, const PixelRect& rect, int count);
    // Fields not given keep their values. A new type converts the height.
    bool ChangeLook(void* window, const DesignFields& change);
    void SetTitleBarShown(void* window, bool shown, bool resize);
    void ToggleTitleBar(void* window) { SetTitleBarShown(window, !layout.titleBarShown, true); }
    void TogglePanelFrame(void* window);
    void CaptionMetricsChanged(void* window);
    void SetFontStep(void* window, int step);   // 1..5, 3 normal
    void ToggleBold(void* window);

    // newCount is the new element count (buttons + 1), first the first
    // changed index; repaints only what changed when it can.
    bool ButtonCountChanged(void* window, int newCount, int first);
    // Inserts the list's records (from index 1) grouped by kind at the drop
    // point's cell or at the end of their kind; the list is emptied (records
    // beyond the 179-button capacity are destroyed). last: the last index
    // inserted.
    bool InsertButtons(void* window, ButtonList& list, const ButtonPoint* point, int& last);
    // index < 1 removes every panel button; out: the index to make current.
    bool DeleteButtons(void* window, int index, int& out);
    // A sample panel laid out inside rect (the standard-design page).
    void LayoutPreview(const std::string& design, const PixelRect& rect, TitleBar* titleBar);

    // The caption and icon of button index.
    // The icon of a button read from a line is loaded only when needed:
    // until then its picture from the icon cache stands in.
    bool CellContent(int index, std::string& text, void*& icon) override;
    StandIn CellIconStandIn(int index, int size) override;
    // Loads icons the panels wait for (buttons painted without them) for
    // about budgetMs, each button repainted as its icon comes; true while
    // more are waiting. The message loop calls it in its idle time; a
    // panel that starts waiting posts itself a message to end a rest.
    static bool LoadAwaitedIcons(int budgetMs);
    // Tells the painter about icons that changed since the last paint.
    void DrawCells(void* dc, bool erase, const PixelRect& clip, int cellWidth, int cellHeight) override;
    // Group 0's background around the buttons, the outer frame or black
    // edge, and the margin's 3D edge. The background is left out under
    // paintedCells (CellsPaintCovers: the cells the coming paint draws
    // whole) when they form a grid.
    void PaintPanelBackground(void* dc, const PixelRect& client, const PixelRect& fill,
                              const std::vector<PixelRect>* paintedCells = nullptr) const;
    // Face and text of the corner handle: the title colour pair when the
    // panel is active, group 0 otherwise; edges derived and exchanged.
    void SetCornerHandleColours(bool active);

    TitleBar* TitleBarPart() const;
    CornerHandle* CornerHandlePart() const;

    PanelLayout layout;
    ButtonList* buttons = nullptr;
    bool coloursSet = false;
    PixelRect windowRect{0, 0, 200, 300};
    ColourSet colours{};
    // Called after buttons were added or removed, for the panel window to
    // record the change.
    std::function<void()> onButtonsChanged;

private:
    void ForgetChangedIcons();
    void ReadCaptionMetrics();
    void PlaceCornerHandle();
    void ApplyCellColours();
    PixelRect CurrentWindowRect(void* window) const;
    // Steps of ButtonCountChanged; the client area measured width x height
    // before the move.
    void MoveKeepingPixels(void* window, int width, int height);
    void InvalidateResizedEdges(void* window, int width, int height, const PixelRect& oldWindow);

    std::vector<void*> paintedIcons_;   // the icon each cell showed last
    std::set<int> awaited_;             // cells painted without the icon they wait for
    bool wakePosted_ = false;
};

// Adds and configures the three parts of a panel window with their
// built-in strings: title bar 103, panel body 102, corner handle 105.
bool AddPanelParts(PartHost& host, void* window, TitleBar& titleBar, PanelBody& body, CornerHandle& handle);
