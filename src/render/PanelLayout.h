#pragma once
// The arithmetic of a panel's body: from the design (button type, height,
// shape, spacing, form, stretch, frames, title bar) and the number of
// buttons to button sizes, a grid of columns and rows and the size of the
// panel window, always fitted to the usable screen area. Portable and free
// of windows, so every rule is tested natively. PanelBody applies the
// results to its cells and its window.
//
// Every value may come from a file or from an odd screen: nothing here
// divides by zero, overflows or clamps into an inverted range.

// One computed layout.
struct LayoutMetrics {
    int totalWidth = 0, totalHeight = 0;   // of the button area
    int columns = 1, rows = 1, count = 2;
    int buttonHeight = 21, buttonWidth = 135;
    int minHeight = 16, maxHeight = 80;
    int type = 2, shape = 0, cornerPercent = 0, buttonFrame = 0;
    int spacing = 5, gap = 0;
    float widthFactor = 5.0f;
    bool iconShown = false;
    int iconCode = 0;
    int form = 0, stretch = 10;
};

// The window size around a button area.
struct WindowExtras {
    int width = 0, height = 0;
};

constexpr int kPanelBorder = 2;
constexpr int kMinCellCount = 2;
constexpr int kMaxCellCount = 180;

// ceil(max(n, 2) / max(k, 1)).
int CeilCount(int n, int k);

// The layout state a panel body keeps: the design fields, the derived
// values and the current metrics.
class PanelLayout {
public:
    // Design fields.
    int panelFrame = 0;
    int buttonType = 2;
    int columns = 1, rows = 1;
    int buttonHeight = 21;
    int buttonWidth = 135;
    int spacing = 5;
    int buttonFrame = 0;
    int shape = 0;
    int cornerPercent = 0;
    bool titleBarShown = true;
    int panelForm = 0;
    int stretch = 10;
    int margin = 2;
    // Derived and fixed values.
    int cellCount = 2;           // buttons + 1, kept in 2..180
    int border = kPanelBorder;
    int maxColumns = 100, maxRows = 100;
    int gap = 0;
    float widthFactor = 5.0f;
    bool iconShown = true;
    int iconCode = 0;
    int captionHeight = 18;
    int captionFontHeight = -12;
    int shadowDepth = 0, edgeWidth = 1, pressOffset = 1;
    // The usable screen area the layout must fit (ScreenArea by default).
    int screenWidth = 0, screenHeight = 0;

    PanelLayout();

    // Type table and adjustments; negative values take the body's own.
    // Writes the margin into the body at once.
    void TypeMetrics(LayoutMetrics& m, int height, int shape, int type, int cornerPercent, int buttonFrame,
                     int spacing, int form, int stretch);
    static void ComputeSizes(LayoutMetrics& m);
    WindowExtras ExtrasFor(int gap) const;
    bool FitOnWorkArea(bool keepSize, LayoutMetrics& m) const;
    static void TrimGrid(int count, int& columns, int& rows);
    static void ChooseGrid(int count, int width, int height, float widthFactor, int& columns, int& rows);
    // columns and rows <= 0, other values < 0: the current ones.
    bool ComputeLayout(LayoutMetrics& out, bool keepSize, int columns, int rows, int height, int shape,
                       int type, int cornerPercent, int buttonFrame, int spacing, int form, int stretch);
    // Stores the metrics and the values derived from them (edge width,
    // shadow depth, press offset). Answers whether the look changed.
    bool StoreMetrics(const LayoutMetrics& m);
    // The width factor, gap and button width that the stored design fields
    // give. A design read from a file brings only those fields; the values
    // derived from them belong to the design before it is laid out.
    void DeriveFromDesign();
    // The grid and button height that fill a window rectangle of the given
    // size with count cells; false when no layout fits.
    bool LayoutForWindowSize(int windowWidth, int windowHeight, int count, LayoutMetrics& out);
    // A grid of the window's shape for count cells that keeps the current
    // button height (lower only where the usable area forces it): a stored
    // grid too small for its buttons grows without the buttons growing.
    bool GrowGridFor(int windowWidth, int windowHeight, int count, LayoutMetrics& out);
    // The button height after a change of type: doubled from text-like to
    // icon-like types, halved back, kept in 14..160.
    static int HeightForType(int height, int fromType, int toType);
    // The caption height and the caption font height from the system's
    // caption height and font height (0 when unknown).
    void SetCaptionMetrics(int systemCaptionHeight, int systemFontHeight);
    // The first button's top-left corner in the window.
    int ButtonAreaLeft() const { return margin + gap + panelFrame + border; }
    int ButtonAreaTop() const { return ButtonAreaLeft() + (titleBarShown ? border + captionHeight : 0); }
    // The window size for the current metrics.
    int WindowWidth(const LayoutMetrics& m) const { return m.totalWidth + ExtrasFor(m.gap).width; }
    int WindowHeight(const LayoutMetrics& m) const { return m.totalHeight + ExtrasFor(m.gap).height; }

    LayoutMetrics current;   // the metrics last stored

private:
    int ScreenWidth() const;
    int ScreenHeight() const;
};
