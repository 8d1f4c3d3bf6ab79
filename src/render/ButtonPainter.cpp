#include "framework/Win.h"

#include "render/ButtonPainter.h"

#include "buttons/ButtonIcon.h"
#include "fonts/FontChoice.h"
#include "framework/Gdi.h"
#include "render/CellGrid.h"
#include "render/Drawing.h"
#include "render/PartHost.h"
#include "render/PixelBlend.h"
#include "render/RenderServices.h"
#include "render/ScratchCanvas.h"
#include "util/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace {

// What a cell shows as its icon: the icon, or a ready picture of it.
struct Shown {
    HICON icon = nullptr;
    const std::uint32_t* pixels = nullptr;   // premultiplied, of the size drawn

    explicit operator bool() const { return icon || pixels; }
};

// Ready pictures of icons: a premultiplied 32-bit bitmap per icon and size,
// drawn with one alpha blend (or the same arithmetic in the canvas's memory)
// instead of the system's much slower icon drawing. The picture is made by drawing the icon once on black and once
// on white; the difference gives each pixel's coverage.
class IconPictures {
public:
    ~IconPictures() { Clear(); }

    // On the canvas when it is a 32-bit section: in its memory, cut to clip
    // (no clip region may be selected into the canvas then). Elsewhere
    // through the system.
    void Draw(HDC dc, HICON icon, int x, int y, int size, const RECT* clip = nullptr) {
        Draw(dc, icon, x, y, size, clip, true);
    }
    // Through the system always, so the dc's clip region holds.
    void DrawClippedByDc(HDC dc, HICON icon, int x, int y, int size) { Draw(dc, icon, x, y, size, nullptr, false); }

    // The same for an icon or a ready picture.
    void Draw(HDC dc, const Shown& shown, int x, int y, int size, const RECT* clip = nullptr) {
        if (shown.icon) Draw(dc, shown.icon, x, y, size, clip, true);
        else if (shown.pixels) DrawPixels(dc, shown.pixels, x, y, size, clip, true);
    }
    void DrawClippedByDc(HDC dc, const Shown& shown, int x, int y, int size) {
        if (shown.icon) Draw(dc, shown.icon, x, y, size, nullptr, false);
        else if (shown.pixels) DrawPixels(dc, shown.pixels, x, y, size, nullptr, false);
    }

    // Whether Draw on dc writes the canvas's memory itself (and so takes
    // its clip from the caller, not from the dc).
    bool DrawsDirectly(HDC dc, HICON icon, int size) {
        return icon && size > 0 && size <= 256 && dc == ScratchCanvasDc() && ScratchCanvasPixels() &&
               Find(icon, size);
    }
    bool DrawsDirectly(HDC dc, const Shown& shown, int size) {
        if (shown.icon) return DrawsDirectly(dc, shown.icon, size);
        return shown.pixels && size > 0 && size <= 256 && dc == ScratchCanvasDc() && ScratchCanvasPixels();
    }

    void Forget(HICON icon) {
        Deselect();
        for (auto it = pictures_.lower_bound({icon, 0}); it != pictures_.end() && it->first.first == icon;) {
            ages_.erase(it->second.age);
            it = pictures_.erase(it);
        }
    }

    void Clear() {
        Deselect();
        pictures_.clear();
        ages_.clear();
        source_.Reset();
    }

    // The least recently drawn pictures go first, one at a time, when the
    // pictures outgrow the room.
    void SetRoom(std::size_t room) {
        room_ = std::max<std::size_t>(room, 1);
        Shrink();
    }
    std::size_t Count() const { return pictures_.size(); }
    bool Holds(HICON icon, int size) const { return pictures_.count({icon, size}) != 0; }

private:
    struct Picture {
        fw::Bitmap bitmap;
        const std::uint32_t* bits = nullptr;   // size x size, top row first, premultiplied
    };

    void Draw(HDC dc, HICON icon, int x, int y, int size, const RECT* clip, bool direct) {
        if (!icon || size <= 0 || size > 256) return;
        const Picture* picture = Find(icon, size);
        if (!picture) {
            DrawIconEx(dc, x, y, icon, size, size, 0, nullptr, DI_NORMAL);
            return;
        }
        if (std::uint32_t* canvas = direct && dc == ScratchCanvasDc() ? ScratchCanvasPixels() : nullptr) {
            GdiFlush();   // what was drawn through the dc is in the memory
            PixelRect cut;
            if (clip) cut = PixelRect{clip->left, clip->top, clip->right, clip->bottom};
            BlendPremultiplied(canvas, kCanvasWidth, kCanvasHeight, picture->bits, size, x, y, clip ? &cut : nullptr);
            return;
        }
        HDC src = Source();
        if (!src) return;
        // A panel draws the same few pictures hundreds of times, and under
        // Wine selecting a bitmap costs a fair part of a draw: the last one
        // drawn stays selected.
        if (selected_ != picture->bitmap.Get()) {
            HGDIOBJ old = SelectObject(src, picture->bitmap);
            if (!old) return;
            if (!selected_) original_ = old;
            selected_ = picture->bitmap.Get();
        }
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, x, y, size, size, src, 0, 0, size, size, blend);
    }

    void DrawPixels(HDC dc, const std::uint32_t* pixels, int x, int y, int size, const RECT* clip, bool direct) {
        if (!pixels || size <= 0 || size > 256) return;
        if (std::uint32_t* canvas = direct && dc == ScratchCanvasDc() ? ScratchCanvasPixels() : nullptr) {
            GdiFlush();
            PixelRect cut;
            if (clip) cut = PixelRect{clip->left, clip->top, clip->right, clip->bottom};
            BlendPremultiplied(canvas, kCanvasWidth, kCanvasHeight, pixels, size, x, y, clip ? &cut : nullptr);
            return;
        }
        // Through the system (a round outline's region holds then): a
        // section of the picture for this one blend.
        Deselect();
        HDC src = Source();
        if (!src) return;
        void* bits = nullptr;
        fw::Bitmap section;
        if (!section.CreateSection32(src, size, size, &bits)) return;
        std::copy(pixels, pixels + static_cast<std::size_t>(size) * size, static_cast<std::uint32_t*>(bits));
        fw::SelectGuard select(src, section);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, x, y, size, size, src, 0, 0, size, size, blend);
    }

    // A picture is deleted, and the source DC drawn on, only with no
    // picture selected.
    void Deselect() {
        if (selected_ && source_.Get()) SelectObject(source_, original_);
        selected_ = nullptr;
        original_ = nullptr;
    }

    HDC Source() {
        if (!source_.Get()) source_.Create(nullptr);
        return source_;
    }

    const Picture* Find(HICON icon, int size) {
        const Key key{icon, size};
        auto it = pictures_.find(key);
        if (it != pictures_.end()) {
            ages_.splice(ages_.begin(), ages_, it->second.age);
            return &it->second.picture;
        }
        Picture made;
        if (!Make(icon, size, made)) return nullptr;
        ages_.push_front(key);
        Node& node = pictures_[key];
        node.picture = std::move(made);
        node.age = ages_.begin();
        Shrink();   // never the newest
        return &node.picture;
    }

    void Shrink() {
        while (pictures_.size() > room_ && ages_.size() > 1) {
            auto it = pictures_.find(ages_.back());
            if (it->second.picture.bitmap.Get() == selected_) Deselect();
            pictures_.erase(it);
            ages_.pop_back();
        }
    }

    bool Make(HICON icon, int size, Picture& out) {
        Deselect();
        HDC src = Source();
        if (!src) return false;
        void* onBlackBits = nullptr;
        void* onWhiteBits = nullptr;
        fw::Bitmap onBlack, onWhite;
        if (!onBlack.CreateSection32(src, size, size, &onBlackBits) ||
            !onWhite.CreateSection32(src, size, size, &onWhiteBits))
            return false;
        RECT all{0, 0, size, size};
        {
            fw::SelectGuard select(src, onBlack);
            FillRect(src, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            DrawIconEx(src, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        }
        {
            fw::SelectGuard select(src, onWhite);
            FillRect(src, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            DrawIconEx(src, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        }
        GdiFlush();
        unsigned* b = static_cast<unsigned*>(onBlackBits);
        const unsigned* w = static_cast<const unsigned*>(onWhiteBits);
        for (int i = 0; i < size * size; ++i) {
            const int cover = 255 - std::min(255, std::max(0, static_cast<int>((w[i] >> 8) & 0xFF) -
                                                               static_cast<int>((b[i] >> 8) & 0xFF)));
            b[i] = (b[i] & 0x00FFFFFF) | (static_cast<unsigned>(cover) << 24);
        }
        out.bitmap = std::move(onBlack);
        out.bits = static_cast<const std::uint32_t*>(onBlackBits);
        // A button's icon read from its file is painted from this picture
        // at the next start, before any icon is loaded.
        KeepButtonIconPicture(icon, size, out.bits);
        return true;
    }

    using Key = std::pair<HICON, int>;
    struct Node {
        Picture picture;
        std::list<Key>::iterator age;
    };
    std::map<Key, Node> pictures_;
    std::list<Key> ages_;   // most recently drawn first
    std::size_t room_ = 1024;
    fw::MemDC source_;
    HBITMAP selected_ = nullptr;
    HGDIOBJ original_ = nullptr;
};

// Icons that the button records give back are forgotten before they go.
class PictureForgetter : public IconWatcher {
public:
    void IconGoing(IconHandle icon) override { ForgetIconPicture(icon); }
};

IconPictures& Pictures() {
    static IconPictures pictures;
    // Never destroyed: icons may still be given back while the statics go.
    static PictureForgetter* forgetter = [] {
        PictureForgetter* f = new PictureForgetter;
        SetIconWatcher(f);
        return f;
    }();
    (void)forgetter;
    return pictures;
}

// The colours of one cell at one paint.
struct CellColours {
    COLORREF frame, face, text, topLeft, bottomRight;
    int pressOffset;
};

CellColours ChooseColours(const CellGrid& part, const GridCell& cell, int mode, int pressOffset,
                          COLORREF grayText) {
    CellColours c{};
    const bool pressed = cell.pressed;
    if (!pressed || part.shadowDepth > 0) {
        c.face = cell.faceColour;
        c.text = cell.textColour;
        c.topLeft = cell.topLeftColour;
        c.bottomRight = cell.bottomRightColour;
    } else if (mode == 2 && pressOffset == 0) {
        c.face = cell.faceColour ^ 0xFFFFFF;
        c.text = cell.textColour ^ 0xFFFFFF;
        c.topLeft = cell.pressedTopLeftColour;
        c.bottomRight = cell.pressedBottomRightColour;
    } else {
        c.face = cell.pressedFaceColour;
        c.text = cell.pressedTextColour;
        c.topLeft = cell.pressedTopLeftColour;
        c.bottomRight = cell.pressedBottomRightColour;
    }
    if (!part.enabled || !cell.enabled) c.text = grayText;
    if (part.useHostFace) c.face = part.HostFace();
    c.frame = cell.frameColour;
    c.pressOffset = pressed ? pressOffset : 0;
    return c;
}

// Selects the font the font service gives for a text rectangle of that
// height; answers the font's height for the shadow offset.
class FontScope {
public:
    FontScope(HDC dc, int rectHeight, int sizeStep, bool bold) : dc_(dc) {
        FontChoice& fonts = AppFontSelectSet();
        if (!fonts.HasFonts()) fonts.EnsureFonts();
        ButtonFont f = fonts.FontForButton(rectHeight, sizeStep, bold);
        height = f.height;
        if (f.font) old_ = SelectObject(dc, static_cast<HFONT>(f.font));
    }
    ~FontScope() {
        if (old_) SelectObject(dc_, old_);
    }
    int height = 0;

private:
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

// A scaled icon on its face, both cut to the face's outline by a clip
// region: the round outlines, and a square one where the icon is not
// blended in the canvas's memory.
void DrawScaledThroughRegion(HDC dc, const CellGrid& part, const Shown& icon, const RECT& face, int p, bool pressed,
                             COLORREF faceColour, int x, int y, int size) {
    const int B = part.frameWidth + part.edgeWidth;
    fw::Region clip;
    if (part.shape == 0) {
        clip.CreateRect(face.left + part.frameWidth, face.top + part.frameWidth, face.right - part.frameWidth,
                        face.bottom - part.frameWidth);
    } else {
        const int rb = pressed ? part.frameWidth : B;
        const int d = std::max(0, pressed ? p - 2 * part.frameWidth : p - 2 * B);
        if (part.shape == 1)
            clip.CreateElliptic(face.left + B, face.top + B, face.right - rb, face.bottom - rb);
        else
            clip.CreateRoundRect(face.left + B, face.top + B, face.right - rb, face.bottom - rb, d, d);
    }
    SelectClipRgn(dc, clip);
    {
        fw::Brush brush(faceColour);
        FillRect(dc, &face, brush);
    }
    // Drawn through the system, which honours the region.
    if (icon && size > 0) Pictures().DrawClippedByDc(dc, icon, x, y, size);
    SelectClipRgn(dc, nullptr);
}

// The caption's font is selected by the caller (once per paint: all cells
// have the same size); fontHeight is its height.
// iconAt gives what the cell shows as its icon at a size.
void DrawIconAndText(HDC dc, const CellGrid& part, const IconTextLayout& L, const std::string& text,
                     const std::function<Shown(int size)>& iconAt, const RECT& face, int po, int p, bool pressed,
                     COLORREF faceColour, COLORREF textColour, int fontHeight, const PixelCanvas* memory) {
    if (!L.valid) return;
    Shown icon;
    if (L.scaled) {
        int size = static_cast<int>(32.0f / L.scale);
        int x = face.left + static_cast<int>(L.scaledX / L.scale) + po;
        int y = face.top + static_cast<int>(L.scaledY / L.scale) + po;
        if (part.edgeWidth == 0) {
            const int faceHeight = std::max(1, static_cast<int>(face.bottom - face.top));
            const int k = static_cast<int>(std::log(static_cast<double>(faceHeight))) / 2;
            icon = iconAt(size - k);
            if (icon) {
                size -= k;
                x += k;
                y += k;
            }
        } else {
            icon = iconAt(size);
        }
        if (part.shape == 0 && (!icon || size <= 0 || Pictures().DrawsDirectly(dc, icon, size))) {
            // A square face's clip is a rectangle (ordered as a region's
            // corners are): the fill and the icon are cut to it without a
            // region selected into the canvas.
            const RECT inner{std::min(face.left + part.frameWidth, face.right - part.frameWidth),
                             std::min(face.top + part.frameWidth, face.bottom - part.frameWidth),
                             std::max(face.left + part.frameWidth, face.right - part.frameWidth),
                             std::max(face.top + part.frameWidth, face.bottom - part.frameWidth)};
            RECT filled;
            if (IntersectRect(&filled, &face, &inner)) {
                if (memory)
                    FillRectColour(*memory, filled, 0, faceColour);
                else
                    FillRectColour(dc, filled, 0, faceColour);
            }
            if (icon && size > 0) Pictures().Draw(dc, icon, x, y, size, &inner);
        } else {
            DrawScaledThroughRegion(dc, part, icon, face, p, pressed, faceColour, x, y, size);
        }
    } else if ((icon = iconAt(32))) {
        Pictures().Draw(dc, icon, face.left + L.naturalX + po, face.top + L.naturalY + po, 32);
    }
    if (L.hasText) {
        RECT t = ToRect(L.textRect);
        OffsetRect(&t, face.left + po, face.top + po);
        if (part.shape == 1) {
            const int cut = (t.right - t.left) / 10;
            t.left += cut;
            t.right -= cut;
        }
        DrawTextShadowed(dc, text, t, L.textFormat, 0, 0, textColour, 0xFFFFFF, fontHeight, part.textShadow);
    }
}

// What every cell of one paint of a button part shares: the canvas, the
// background and shadow colours, the frame and edge insets and the corner
// sizes of round shapes, and the caption's inset.
struct CellPaint {
    HDC canvas;
    // A square cell's fills and edges (all but the widest edges) are
    // written into the canvas's memory: through the dc each costs more than
    // its pixels. The round outlines are regions and stay with the dc.
    std::uint32_t* pixels;
    PixelCanvas memory;
    COLORREF background, shadow, grayText;
    int frame, edge;                 // insets of the frame and of the edge's inner side
    int corner, frameCorner, faceCorner;
    bool rounded;
    int textInset;
    int copyWidth, copyHeight;       // of the block copied onto the window
};

CellPaint PrepareCellPaint(const CellGrid& part, HDC canvas, int cw, int ch) {
    CellPaint paint{};
    paint.canvas = canvas;
    paint.pixels = part.shape == 0 ? ScratchCanvasPixels() : nullptr;
    paint.memory = PixelCanvas{paint.pixels, kCanvasWidth, kCanvasHeight};
    paint.background = part.HostFace();
    auto scaled = [](COLORREF c, int shift) { return ((((c >> shift) & 0xFF) * 4000) / 10000) << shift; };
    paint.shadow = scaled(paint.background, 0) | scaled(paint.background, 8) | scaled(paint.background, 16);
    paint.grayText = GetSystemButtonColours().grayText;
    paint.frame = part.frameWidth;
    paint.edge = part.frameWidth + part.edgeWidth;
    if (part.shape == 2) {
        const int percent = ClampInt(part.cornerPercent, 1, 100);
        const int q = std::min(cw, ch);
        paint.corner = std::min(std::max(q * percent / 100, 0), q);
        paint.frameCorner = std::min(std::max(paint.corner - 2 * paint.frame, 0), paint.corner);
        paint.faceCorner = std::min(std::max(paint.corner - 2 * paint.edge, 0), paint.corner);
    }
    paint.rounded = part.shape == 2;
    paint.textInset = part.iconLayout ? 0 : part.frameWidth + cw * part.iconCode / 100 + part.edgeWidth;
    paint.copyWidth = std::min(cw, kCanvasWidth - 8);
    paint.copyHeight = std::min(ch, kCanvasHeight - 8);
    return paint;
}

// What one cell shows: its caption and icon, from the part when the part
// supplies them, else from the cell.
struct CellShows {
    std::string caption;
    HICON icon = nullptr;
    bool supplied = false;
};

CellShows ContentOf(CellGrid& part, int index) {
    CellShows shows;
    void* iconHandle = nullptr;
    shows.supplied = part.CellContent(index, shows.caption, iconHandle);
    if (!shows.supplied) {
        const GridCell& cell = part.Cell(index);
        shows.caption = cell.caption;
        iconHandle = cell.HasIcon() ? cell.icon : nullptr;
    }
    if (iconHandle != reinterpret_cast<void*>(1)) shows.icon = static_cast<HICON>(iconHandle);
    return shows;
}

// The canvas under a cell's box, cleared to the background.
void ClearCellWork(const CellPaint& paint, HBRUSH backBrush, int cw, int ch) {
    RECT work{0, 0, cw + 10, ch + 10};
    if (paint.pixels) {
        GdiFlush();   // the last cell's copy has read the canvas
        FillRectColour(paint.memory, work, 0, paint.background);
    } else {
        FillRect(paint.canvas, &work, backBrush);
    }
}

// The shadow, frame and face of a cell whose canvas box is box and face
// rectangle face (moved by the press).
void FillCellFace(const CellGrid& part, const CellPaint& paint, bool pressed, const CellColours& c, const RECT& box,
                  const RECT& face, int mode) {
    HDC canvas = paint.canvas;
    const int d = part.shadowDepth;
    const RECT shadowRect{box.left + d, box.top + d, box.right, box.bottom};
    if (paint.pixels) {
        if (d > 0) FillRectColour(paint.memory, shadowRect, 0, paint.shadow);
        DrawFrameLines(paint.memory, face, 0, part.frameWidth, mode == 2 ? 1 : 0, c.frame);
        FillRectColour(paint.memory, face, part.frameWidth, c.face);
        return;
    }
    if (part.shape == 0) {
        if (d > 0) FillRectColour(canvas, shadowRect, 0, paint.shadow);
        DrawFrameLines(canvas, face, 0, part.frameWidth, mode == 2 ? 1 : 0, c.frame);
        FillRectColour(canvas, face, part.frameWidth, c.face);
        return;
    }
    const bool rounded = paint.rounded;
    const int r = paint.frame, s = paint.edge, p = paint.corner, dFrame = paint.frameCorner, dFace = paint.faceCorner;
    const RECT f{face.left, face.top, face.right + 1, face.bottom + 1};
    if (d > 0)
        FillRoundShape(canvas, rounded, shadowRect.left, shadowRect.top, shadowRect.right + 1, shadowRect.bottom + 1,
                       p, paint.shadow);
    FillRoundShape(canvas, rounded, f.left, f.top, f.right, f.bottom, p, c.frame);
    if (part.edgeWidth == 0) {
        FillRoundShape(canvas, rounded, f.left + r, f.top + r, f.right - r, f.bottom - r, dFrame, c.face);
    } else {
        FillRoundShape(canvas, rounded, f.left + r, f.top + r, f.right - r, f.bottom - r, dFrame, c.topLeft);
        if (!pressed) {
            FillRoundShape(canvas, rounded, f.left + s, f.top + s, f.right - r, f.bottom - r, dFrame, c.bottomRight);
            FillRoundShape(canvas, rounded, f.left + s, f.top + s, f.right - s, f.bottom - s, dFace, c.face);
        } else {
            FillRoundShape(canvas, rounded, f.left + s, f.top + s, f.right - r, f.bottom - r, dFrame, c.face);
        }
    }
}

// The cell's icon and caption (or its caption alone) on its face.
void DrawCellContent(CellGrid& part, const CellPaint& paint, int index, const CellShows& shows,
                     const CellColours& c, const RECT& face, int fontHeight) {
    const bool pressed = part.Cell(index).pressed;
    if (part.iconLayout) {
        // A supplied cell without its icon may show a stand-in.
        const auto iconAt = [&](int size) {
            Shown shown;
            shown.icon = shows.icon;
            if (!shown.icon && shows.supplied && size > 0) {
                const CellGrid::StandIn standIn = part.CellIconStandIn(index, size);
                shown.icon = standIn.icon == reinterpret_cast<void*>(1) ? nullptr : static_cast<HICON>(standIn.icon);
                shown.pixels = shown.icon ? nullptr : standIn.pixels;
            }
            return shown;
        };
        DrawIconAndText(paint.canvas, part, part.layoutInUse, shows.caption, iconAt, face, c.pressOffset,
                        paint.corner, pressed, c.face, c.text, fontHeight, paint.pixels ? &paint.memory : nullptr);
        return;
    }
    RECT t = face;
    if (part.shape == 1) {
        const int cut = (t.right - t.left) / 10;
        t.left += cut;
        t.right -= cut;
    }
    DrawTextShadowed(paint.canvas, shows.caption, t, part.textFormat, paint.textInset, c.pressOffset, c.text,
                     0xFFFFFF, fontHeight, part.textShadow);
}

// The raised or sunken edge, drawn over the content.
void DrawCellEdge(const CellGrid& part, const CellPaint& paint, const CellColours& c, const RECT& face) {
    if (paint.pixels) {
        GdiFlush();   // the caption went through the dc
        if (!Draw3DEdge(paint.memory, face, part.frameWidth, part.edgeWidth, c.topLeft, c.bottomRight))
            Draw3DEdge(paint.canvas, face, part.frameWidth, part.edgeWidth, c.topLeft, c.bottomRight);
    } else if (part.shape == 0) {
        Draw3DEdge(paint.canvas, face, part.frameWidth, part.edgeWidth, c.topLeft, c.bottomRight);
    }
}

// Composes one shown cell on the canvas and copies it onto dc.
void PaintOneCell(CellGrid& part, const CellPaint& paint, HDC dc, HBRUSH backBrush, int index, int cw, int ch,
                  int mode, int pressOffset, int fontHeight) {
    const GridCell& cell = part.Cell(index);
    const CellShows shows = ContentOf(part, index);
    const CellColours c = ChooseColours(part, cell, mode, pressOffset, paint.grayText);
    // The cell keeps its screen position modulo 8 on the canvas, so
    // patterned brushes line up with the window.
    const int ox = ((cell.rect.left % 8) + 8) % 8, oy = ((cell.rect.top % 8) + 8) % 8;
    ClearCellWork(paint, backBrush, cw, ch);
    const int d = part.shadowDepth;
    const RECT box{ox, oy, ox + cw, oy + ch};
    RECT face{box.left, box.top, box.right - d, box.bottom - d};
    if (d > 0 && cell.pressed) OffsetRect(&face, c.pressOffset, c.pressOffset);
    FillCellFace(part, paint, cell.pressed, c, box, face, mode);
    DrawCellContent(part, paint, index, shows, c, face, fontHeight);
    DrawCellEdge(part, paint, c, face);
    BitBlt(dc, cell.rect.left, cell.rect.top, paint.copyWidth, paint.copyHeight, paint.canvas, ox, oy, SRCCOPY);
}

}  // namespace

void SetIconPictureRoom(int pictures) {
    Pictures().SetRoom(pictures > 0 ? static_cast<std::size_t>(pictures) : 1);
}

int IconPicturesKept() {
    return static_cast<int>(Pictures().Count());
}

bool IconPictureKept(void* icon, int size) {
    return Pictures().Holds(static_cast<HICON>(icon), size);
}

void ForgetIconPicture(void* icon) {
    if (icon && icon != reinterpret_cast<void*>(1)) Pictures().Forget(static_cast<HICON>(icon));
}

void PaintPart(CellGrid& part, void* dcv, int index, bool all, const PixelRect& clip) {
    HDC dc = static_cast<HDC>(dcv);
    if (!dc || part.count < 1) return;
    if (part.host && part.host->state == kHostStateMinimised) return;
    HDC canvas = ScratchCanvasDc();
    if (!canvas) return;
    int cw = part.Cell(1).rect.Width(), ch = part.Cell(1).rect.Height();
    const int mode = part.PaintMode(cw, ch);
    if (mode == 10) return;
    if (!part.MarkDirty(index, all, clip)) return;
    SetBkMode(dc, TRANSPARENT);
    bool draw = true;
    if (mode == 1) {
        SetBkMode(canvas, TRANSPARENT);
        if (part.iconLayout) {
            part.layoutInUse = ComputeIconTextLayout(part, cw, ch);
            draw = part.layoutInUse.valid;
        }
    }
    if (draw) part.DrawCells(dc, all, clip, cw, ch);
    for (int i = 1; i <= part.count; ++i) part.Cell(i).dirty = false;
}

void CellsPaintCovers(CellGrid& part, const PixelRect& clip, std::vector<PixelRect>& out) {
    out.clear();
    // The same conditions under which PaintPart and DrawButtonCells draw.
    if (part.count < 1 || !part.shown || !ScratchCanvasDc()) return;
    if (part.host && part.host->state == kHostStateMinimised) return;
    if (!part.bounds.Intersects(clip)) return;
    int cw = part.Cell(1).rect.Width(), ch = part.Cell(1).rect.Height();
    if (part.PaintMode(cw, ch) != 1 || cw <= 0 || ch <= 0) return;
    if (part.iconLayout && !ComputeIconTextLayout(part, cw, ch).valid) return;
    const int copyW = std::min(cw, kCanvasWidth - 8), copyH = std::min(ch, kCanvasHeight - 8);
    for (int i = 1; i <= part.count; ++i) {
        const GridCell& cell = part.Cell(i);
        if (!cell.present || !cell.shown || !cell.rect.Intersects(clip)) continue;
        out.push_back({cell.rect.left, cell.rect.top, cell.rect.left + copyW, cell.rect.top + copyH});
    }
}

void DrawButtonCells(CellGrid& part, void* dcv, bool erase, int cw, int ch, int mode, int pressOffset) {
    HDC dc = static_cast<HDC>(dcv);
    HDC canvas = ScratchCanvasDc();
    if (!dc || !canvas || cw <= 0 || ch <= 0) return;
    const CellPaint paint = PrepareCellPaint(part, canvas, cw, ch);
    fw::Brush backBrush(paint.background);
    // Every cell has the size of cell 1, so every caption rectangle has the
    // same height and one font serves the whole paint.
    const int textHeight = part.iconLayout ? part.layoutInUse.textRect.Height() : ch - part.shadowDepth;
    FontScope font(canvas, textHeight, part.sizeStep, part.bold);
    for (int i = 1; i <= part.count; ++i) {
        GridCell& cell = part.Cell(i);
        if (!cell.dirty) continue;
        if (part.shown && cell.present && cell.shown) {
            PaintOneCell(part, paint, dc, backBrush, i, cw, ch, mode, pressOffset, font.height);
        } else if (erase) {
            const RECT cellOnDc = ToRect(cell.rect);
            FillRect(dc, &cellOnDc, backBrush);
        }
    }
}
