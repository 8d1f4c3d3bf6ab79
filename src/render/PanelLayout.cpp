/*
 * Works in two stages: a candidate LayoutMetrics is computed first, and StoreMetrics later makes
 * it the body's state. LayoutForWindowSize and GrowGridFor derive a grid from a window size and
 * pass it to ComputeLayout, which fills the candidate through TypeMetrics, shrinks or reshapes it
 * in FitOnWorkArea and trims empty rows and columns. Two members change before anything is stored:
 * TypeMetrics writes margin, and the two window-size methods write cellCount. ExtrasFor and
 * ComputeLayout read them, so they must be set first.
 */
#include "render/PanelLayout.h"

#include "util/Globals.h"
#include "util/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

bool TextLike(int type) { return type == 0 || type == 2; }

}  // namespace

int CeilCount(int n, int k) {
    n = std::max(n, 2);
    k = std::max(k, 1);
    return (n + k - 1) / k;
}

PanelLayout::PanelLayout() { current.count = cellCount; }

int PanelLayout::ScreenWidth() const { return screenWidth > 0 ? screenWidth : std::max(ScreenArea.width, 1); }
int PanelLayout::ScreenHeight() const { return screenHeight > 0 ? screenHeight : std::max(ScreenArea.height, 1); }

// The height is clamped last because its limits depend on type, shape and corner percent. margin
// is set even for a candidate that is later rejected, so the latest call decides what ExtrasFor
// uses.
void PanelLayout::TypeMetrics(LayoutMetrics& m, int height, int sh, int type, int cp, int frame, int sp, int form,
                              int st) {
    if (height < 0) height = buttonHeight;
    if (sh < 0) sh = shape;
    if (type < 0) type = buttonType;
    if (cp < 0) cp = cornerPercent;
    if (frame < 0) frame = buttonFrame;
    if (sp < 0) sp = spacing;
    if (form < 0) form = panelForm;
    if (st < 0) st = stretch;
    sh = Clamp(sh, 0, 2);
    type = Clamp(type, 0, 3);
    cp = Clamp(cp, 0, 100);
    frame = Clamp(frame, 0, 1);
    sp = Clamp(sp, 0, 20);
    form = Clamp(form, 0, 2);
    st = Clamp(st, 10, 40);
    if (type == 3 && sh == 1) sh = 2;

    float wf = 1.0f;
    int minH = 16, maxH = 80, code = 0;
    bool icon = true;
    switch (type) {
    case 0:
        wf = form == 1 ? 6.0f : 5.5f;
        minH = sh == 1 ? 18 : 16;
        maxH = 80;
        icon = false;
        code = sh == 1 ? 15 : 7;
        break;
    case 1: {
        const bool round = sh == 1 || (sh == 2 && cp > 50);
        wf = 1.0f;
        minH = round ? 22 : 18;
        maxH = 160;
        code = round ? 1020 : 1010;
        break;
    }
    case 2:
        wf = form == 1 ? 6.5f : (sh == 2 ? 5.5f : 5.0f);
        minH = sh == 1 ? 22 : 18;
        maxH = 90;
        code = sh == 1 ? 15100 : (sh == 2 ? 8100 : 5100);
        break;
    default:
        wf = 1.0f;
        minH = 26;
        maxH = 160;
        code = 12192;
        break;
    }
    // stretch counts tenths: 10 leaves the table's factor, 20 turns 5.0 into 10.0.
    wf = static_cast<float>(st * wf * 0.1);
    int add = 20;
    if (sh == 0) {
        cp = 0;
    } else if (sh == 1) {
        cp = 0;
        add = 30;
    } else {
        cp = Clamp(cp, 30, 100);
    }
    if (type == 1 || type == 2) code += add;

    m.buttonHeight = Clamp(height, minH, maxH);
    m.minHeight = minH;
    m.maxHeight = maxH;
    m.type = type;
    m.shape = sh;
    m.cornerPercent = cp;
    m.buttonFrame = frame;
    m.spacing = sp;
    m.widthFactor = wf;
    m.iconShown = icon;
    m.iconCode = code;
    m.form = form;
    m.stretch = st;

    const int k = form == 2 ? (TextLike(type) ? 10 : 15) : (TextLike(type) ? 10 : 22);
    margin = form == 2 ? Clamp(m.buttonHeight / k, 3, 5) : Clamp(m.buttonHeight / k, 2, 3);
}

void PanelLayout::ComputeSizes(LayoutMetrics& m) {
    m.columns = Clamp(m.columns, 1, 100);
    m.rows = Clamp(m.rows, 1, 100);
    // spacing is a percentage of the height, rounded down: 5 at height 21 gives a gap of 1. Three
    // columns of 105 then total 315 + 2 = 317; the outer gap is added by ExtrasFor.
    m.gap = m.spacing * m.buttonHeight / 100;
    m.buttonWidth = static_cast<int>(m.buttonHeight * m.widthFactor);
    m.totalWidth = m.buttonWidth * m.columns + m.gap * (m.columns - 1);
    m.totalHeight = m.buttonHeight * m.rows + m.gap * (m.rows - 1);
}

WindowExtras PanelLayout::ExtrasFor(int g) const {
    const int frame = panelFrame ? 2 : 1;
    WindowExtras e;
    // With border 2, gap 1, margin 2 and no panel frame this is (2 + 1 + 2) * 2 + 1 = 11.
    e.width = (border + g + margin) * 2 + frame;
    e.height = (titleBarShown ? captionHeight + border : 0) + margin * 2 + border * 2 + g * 2 + frame;
    return e;
}

// Each round takes one pixel off the height or adds one column or row, then measures again. If
// only one direction overflows, keepSize reshapes the grid and leaves the height alone; otherwise
// the buttons shrink first. On false, m stays as the last round left it. The 100 rounds can run
// out before the minimum height is reached: from 160 down to 18 takes 142 steps.
bool PanelLayout::FitOnWorkArea(bool keepSize, LayoutMetrics& m) const {
    for (int round = 0; round < 100; ++round) {
        ComputeSizes(m);
        const WindowExtras e = ExtrasFor(m.gap);
        const int availW = ScreenWidth() - e.width - 10;
        const int availH = ScreenHeight() - e.height - 10;
        const bool wide = m.totalWidth >= availW, high = m.totalHeight >= availH;
        if (!wide && !high) return true;
        if (wide && high) {
            if (m.buttonHeight <= m.minHeight) return false;
            --m.buttonHeight;
        } else if (high) {
            if (!keepSize && m.buttonHeight > m.minHeight) {
                --m.buttonHeight;
            } else if (m.columns < maxColumns) {
                ++m.columns;
                m.rows = CeilCount(m.count, m.columns);
            } else {
                return false;
            }
        } else {
            if (!keepSize && m.buttonHeight > m.minHeight) {
                --m.buttonHeight;
            } else if (m.rows < maxRows) {
                ++m.rows;
                m.columns = CeilCount(m.count, m.rows);
            } else {
                return false;
            }
        }
    }
    return false;
}

void PanelLayout::TrimGrid(int count, int& c, int& r) {
    c = Clamp(c, 1, 100);
    r = Clamp(r, 1, 100);
    // The longer side loses one wholly empty line at a time, so a grid that held count cells still
    // does: 7 cells in 3 columns and 4 rows leave 5 spare, more than a row, and end at 3 by 3.
    if (c < r) {
        while (r >= 2 && c * r - count >= c) --r;
    } else {
        while (c >= 2 && c * r - count >= r) --c;
    }
    // The loops above trim one direction only: 3 cells in 5 columns and 6 rows drop to one row
    // there, and to 3 columns here.
    if (r == 1)
        while (c > count && c > 2) --c;
    if (c == 1)
        while (r > count && r > 2) --r;
    if (c * r < 2) {
        c = 1;
        r = 2;
    }
}

void PanelLayout::ChooseGrid(int count, int width, int height, float wf, int& c, int& r) {
    count = Clamp(count, 1, kMaxCellCount);
    if (!(wf > 0.0f)) wf = 1.0f;
    // The wanted ratio of columns to rows, counted in buttons: 330 by 60 pixels with factor 5.0 is
    // 66 / 60 = 1.1, for which 7 cells get 3 columns and 3 rows.
    const double target = (std::max(width, 20) / static_cast<double>(wf)) / std::max(height, 20);
    double best = 10000.0;
    c = 1;
    r = CeilCount(count, 1);
    for (int k = 1; k <= count; ++k) {
        const int rr = CeilCount(count, k);
        const double error = std::fabs(target / (static_cast<double>(k) / rr) - 1.0);
        if (error < best) {
            best = error;
            c = k;
            r = rr;
        }
    }
    TrimGrid(count, c, r);
}

// Falls back in steps until something fits: the values asked for, then stretch 10, then the
// opposite keepSize rule, and last type 1 with shape 0 and no spacing. On false, m may hold a
// rejected candidate and must not be stored.
bool PanelLayout::ComputeLayout(LayoutMetrics& m, bool keepSize, int c, int r, int height, int sh, int type, int cp,
                                int frame, int sp, int form, int st) {
    if (c <= 0) c = columns;
    if (r <= 0) r = rows;
    if (cellCount < kMinCellCount || cellCount > kMaxCellCount) return false;
    const int count = cellCount;
    c = Clamp(c, 1, 10000);
    r = Clamp(r, 1, 10000);
    // A grid from a file or an old state may hold fewer cells than the
    // buttons need; the buttons beyond it would vanish.
    if (static_cast<long long>(c) * r < count) r = CeilCount(count, c);
    // count is at most 180, so a second row already brings the columns to 90 or fewer: 150 columns
    // and one row for 10 cells become 5 by 2.
    while (c > 100) {
        ++r;
        c = CeilCount(count, r);
    }
    while (r > 100) {
        ++c;
        r = CeilCount(count, c);
    }
    // A grid larger than any part can hold would only fail later: drop its
    // empty rows and columns first.
    if (c * r > 250) TrimGrid(count, c, r);

    auto start = [&](int h, int s, int t, int p, int sp2, int st2) {
        m = LayoutMetrics();
        m.columns = c;
        m.rows = r;
        m.count = count;
        TypeMetrics(m, h, s, t, p, frame, sp2, form, st2);
    };
    start(height, sh, type, cp, sp, st);
    bool ok = FitOnWorkArea(keepSize, m);
    if (!ok) {
        start(height, sh, type, cp, sp, 10);
        ok = FitOnWorkArea(keepSize, m);
    }
    // Continues from where the failed fit left m, so height already taken off stays off.
    if (!ok) {
        keepSize = !keepSize;
        ok = FitOnWorkArea(keepSize, m);
    }
    if (!ok) {
        keepSize = true;
        const int from = m.buttonHeight;
        // Called for the limits of the new type, since the loop needs its minHeight. The loop then
        // restarts from the original grid at each height.
        start(from, 0, 1, 50, 0, st);
        for (int h = std::max(from, m.minHeight); h >= m.minHeight && !ok; --h) {
            start(h, 0, 1, 50, 0, st);
            ok = FitOnWorkArea(keepSize, m);
        }
        if (!ok) return false;
    }
    // Fitting may have added columns or rows that leave others empty. Trimming changes the totals,
    // so the result has to pass the fit again.
    TrimGrid(count, m.columns, m.rows);
    if (!FitOnWorkArea(keepSize, m)) {
        keepSize = !keepSize;
        if (!FitOnWorkArea(keepSize, m)) return false;
        TrimGrid(count, m.columns, m.rows);
        if (!FitOnWorkArea(keepSize, m)) return false;
    }
    ComputeSizes(m);
    return m.columns * m.rows >= 2 && m.columns * m.rows <= 250;
}

// The comparison must come before the assignments. Columns and rows are not part of it, so a
// change of grid alone answers false.
bool PanelLayout::StoreMetrics(const LayoutMetrics& m) {
    const bool changed = m.buttonHeight != buttonHeight || m.buttonWidth != buttonWidth || m.type != buttonType ||
                         m.shape != shape || m.cornerPercent != cornerPercent || m.buttonFrame != buttonFrame ||
                         m.iconShown != iconShown || m.iconCode != iconCode || m.form != panelForm ||
                         m.stretch != stretch || m.spacing != spacing;
    current = m;
    columns = m.columns;
    rows = m.rows;
    buttonHeight = m.buttonHeight;
    buttonWidth = m.buttonWidth;
    buttonType = m.type;
    shape = m.shape;
    cornerPercent = m.cornerPercent;
    buttonFrame = m.buttonFrame;
    spacing = m.spacing;
    gap = m.gap;
    widthFactor = m.widthFactor;
    iconShown = m.iconShown;
    iconCode = m.iconCode;
    panelForm = m.form;
    stretch = m.stretch;
    if (panelForm == 1) {
        edgeWidth = 0;
        shadowDepth = 0;
    } else {
        const int k = TextLike(buttonType) ? 20 : 35;
        // At height 45 a type 2 button gets 45 / 20 = 2 and a type 1 button 45 / 35 = 1, unless
        // shape 1 sets 2 outright.
        edgeWidth = shape == 1 ? 2 : Clamp(buttonHeight / k, 1, 2);
        shadowDepth = panelForm == 2 ? Clamp(buttonHeight / (TextLike(buttonType) ? 8 : 12), 3, 5) : 0;
    }
    pressOffset = std::min(edgeWidth, 10);
    if (panelForm == 2 && buttonHeight > 20) pressOffset = 2;
    return changed;
}

void PanelLayout::DeriveFromDesign() {
    LayoutMetrics m;
    m.columns = columns;
    m.rows = rows;
    m.count = cellCount;
    TypeMetrics(m, -1, -1, -1, -1, -1, -1, -1, -1);
    ComputeSizes(m);
    widthFactor = m.widthFactor;
    gap = m.gap;
    buttonWidth = m.buttonWidth;
}

bool PanelLayout::LayoutForWindowSize(int windowWidth, int windowHeight, int count, LayoutMetrics& out) {
    if (count < 0) count = cellCount;
    if (count < kMinCellCount || count > kMaxCellCount) count = kMinCellCount;
    // ComputeLayout takes its count from this member, so it is set before the call and stays
    // changed even when no layout fits.
    cellCount = count;
    const WindowExtras e = ExtrasFor(gap);
    const int availW = static_cast<int>(std::max<long long>(static_cast<long long>(windowWidth) - e.width, 0));
    const int availH = static_cast<int>(std::max<long long>(static_cast<long long>(windowHeight) - e.height, 0));
    int nc = 1, nr = 2;
    ChooseGrid(count, availW, availH, widthFactor, nc, nr);
    const float wf = widthFactor > 0.0f ? widthFactor : 1.0f;
    // The mean of the height that fills the width and the one that fills the height: 330 by 60
    // with factor 5.0 in a 3 by 3 grid gives (22 + 20) / 2 = 21.
    const double h = (availW / static_cast<double>(wf) / nc + static_cast<double>(availH) / nr) * 0.5;
    const int height = static_cast<int>(std::min(h, 1000.0));
    return ComputeLayout(out, false, nc, nr, height, -1, -1, -1, -1, -1, -1, -1);
}

bool PanelLayout::GrowGridFor(int windowWidth, int windowHeight, int count, LayoutMetrics& out) {
    if (count < kMinCellCount || count > kMaxCellCount) count = kMinCellCount;
    cellCount = count;
    const WindowExtras e = ExtrasFor(gap);
    const int availW = static_cast<int>(std::max<long long>(static_cast<long long>(windowWidth) - e.width, 0));
    const int availH = static_cast<int>(std::max<long long>(static_cast<long long>(windowHeight) - e.height, 0));
    int nc = 1, nr = 2;
    ChooseGrid(count, availW, availH, widthFactor, nc, nr);
    // The height of -1 makes TypeMetrics take the stored buttonHeight instead of one derived from
    // the window.
    return ComputeLayout(out, false, nc, nr, -1, -1, -1, -1, -1, -1, -1, -1);
}

// The limits can make a round trip lossy: 100 doubles to 200, is cut to 160 and comes back as 80.
int PanelLayout::HeightForType(int height, int fromType, int toType) {
    long long h = height;
    if (fromType != toType) {
        if (TextLike(fromType) && !TextLike(toType)) h *= 2;
        else if (!TextLike(fromType) && TextLike(toType)) h /= 2;
    }
    return Clamp(h, 14, 160);
}

void PanelLayout::SetCaptionMetrics(int systemCaptionHeight, int systemFontHeight) {
    captionHeight = Clamp(systemCaptionHeight, 12, 50);
    const long long c = systemFontHeight < 0 ? -static_cast<long long>(systemFontHeight) : systemFontHeight;
    // The result is negative whatever sign came in. The smallest caption, 12, still allows a font
    // of 10, so the upper limit stays above 8.
    captionFontHeight = -Clamp(c, 8, captionHeight * 9 / 10);
}
