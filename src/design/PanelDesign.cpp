/*
 * Converts a panel design between its stored text, a line of comma-ended integers, and the
 * PanelDesign structure. Reading goes through SplitDesign, which accepts a text only with the
 * exact number of fields, and ParseDesign then forces the layout values into range; FormatDesign
 * writes the same fields back. The functions that normalise a text or exchange its colours work on
 * the split fields and join them again. Window corners are stored relative to the screen, sizes in
 * pixels. The shading functions at the end derive the 3D edge colours from the backgrounds.
 */
#include "design/PanelDesign.h"

#include "util/Globals.h"
#include "util/Mbcs.h"
#include "util/Numbers.h"

#include <climits>
#include <cstdint>

const char* const kSampleDesignText =
    "0,0,200,300,2,1,1,26,5,400,0,0,0,0,0,12,2,0,12632256,0,16777215,8421504,0,6356960,255,"
    "16777215,32896,0,8454016,0,16777215,32768,";

namespace {

constexpr int kUnusedFieldValue = 400;   // field 9: written, never read
constexpr int kNormalisedSideMin = 10, kNormalisedSideMax = 500;

int ClampToInt(long long v)
{
    return ClampInt(v, INT_MIN, INT_MAX);
}

// Every value, the last one included, gets a comma. IsValidDesign counts commas, so a line without
// the final one would be refused.
std::string JoinValues(const std::array<int, kDesignFieldCount>& values)
{
    std::string line;
    line.reserve(kDesignFieldCount * 9);
    for (int v : values) {
        line += std::to_string(v);
        line += ',';
    }
    return line;
}

} // namespace

// Only a comma completes a value, so text behind the last comma is dropped: "1,2,3" gives 1 and 2.
// Reading stops at maxValues, and a caller that must detect longer lines has to ask for more than
// it expects.
int SplitValueLine(const std::string& text, int maxValues, std::vector<int>& values)
{
    values.clear();
    size_t start = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n && int(values.size()) < maxValues; i += CharLength(text, i)) {
        if (text[i] == ',') {
            values.push_back(ParseInt(std::string_view(text).substr(start, i - start), Blanks::WhiteSpace));
            start = i + 1;
        }
    }
    return int(values.size());
}

namespace {

// a / b rounded to the nearest, halves toward zero; b > 0.
long long DivideRounded(long long a, long long b)
{
    long long q = a / b;
    const long long r = a % b;
    if (r > b / 2)
        ++q;
    else if (-r > b / 2)
        --q;
    return q;
}

} // namespace

// Ten-thousandths of the side: 100 pixels of 1920 give 521, and PixelsFromRelative turns 521 back
// into 100. A side below 1 counts as 1, which avoids a division by zero.
int RelativeFromPixels(int pixels, int side)
{
    const long long d = side < 1 ? 1 : side;
    return ClampToInt(DivideRounded((long long)pixels * 10000, d));
}

long long PixelsFromRelative(int relative, int side)
{
    const long long d = side < 1 ? 1 : side;
    return DivideRounded(d * relative, 10000);
}

// Checks only the number of fields, not their values. Counting may run past the expected number,
// so surplus fields are noticed, but it stops soon after.
bool IsValidDesign(const std::string& text)
{
    int commas = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n && commas < kDesignFieldCount + 2; i += CharLength(text, i)) {
        if (text[i] == ',')
            ++commas;
    }
    return commas == kDesignFieldCount;
}

bool SplitDesign(const std::string& text, std::array<int, kDesignFieldCount>& values)
{
    if (!IsValidDesign(text))
        return false;
    std::vector<int> split;
    if (SplitValueLine(text, kDesignFieldCount, split) != kDesignFieldCount)
        return false;
    for (int i = 0; i < kDesignFieldCount; ++i)
        values[i] = split[i];
    return true;
}

// Out is assigned only at the end, so a text that cannot be split leaves it untouched.
bool ParseDesign(const std::string& text, int screenWidth, int screenHeight, PanelDesign& out)
{
    std::array<int, kDesignFieldCount> v;
    if (!SplitDesign(text, v))
        return false;
    const long long w = screenWidth < 1 ? 1 : screenWidth;
    const long long h = screenHeight < 1 ? 1 : screenHeight;

    PanelDesign d;
    // The unclamped corner decides the far edges, so a window pushed past the
    // screen's edge keeps its size as far as the screen allows.
    const long long x = PixelsFromRelative(v[0], int(w));
    const long long y = PixelsFromRelative(v[1], int(h));
    const long long left = Clamp(x, 0, w - kDesignMinWidth);
    const long long top = Clamp(y, 0, h - kDesignMinHeight);
    d.left = int(left);
    d.top = int(top);
    d.right = int(Clamp(x + v[2], left + kDesignMinWidth, left + w));
    d.bottom = int(Clamp(y + v[3], top + kDesignMinHeight, top + h));

    d.buttonType = int(Clamp(v[4], 0, kButtonTypeMax));
    d.columns = int(Clamp(v[5], kColumnsMin, kColumnsMax));
    d.rows = int(Clamp(v[6], kRowsMin, kRowsMax));
    d.buttonHeight = int(Clamp(v[7], kButtonHeightMin, kButtonHeightMax));
    d.spacing = int(Clamp(v[8], 0, kSpacingMax));
    d.shape = int(Clamp(v[10], 0, kShapeMax));
    d.buttonFrame = int(Clamp(v[11], 0, 1));
    d.cornerPercent = int(Clamp(v[12], 0, kCornerPercentMax));
    d.titleBarHidden = v[13] != 0;
    d.panelForm = int(Clamp(v[14], 0, kPanelFormMax));
    d.stretch = int(Clamp(v[15], kStretchMin, kStretchMax));
    // Field 16 packs two settings: the last digit is the margin and the rest the panel frame. 12
    // is split into 2 and 1, each then clamped.
    d.margin = int(Clamp(v[16] % 10, kMarginMin, kMarginMax));
    d.panelFrame = int(Clamp(v[16] / 10, 0, 1));
    for (int i = 0; i < 15; ++i)
        d.colours[i] = ColourFromField(v[kDesignColourField + i]);
    out = d;
    return true;
}

bool ParseDesign(const std::string& text, PanelDesign& out)
{
    return ParseDesign(text, ScreenArea.width, ScreenArea.height, out);
}

// Values go out as they are, without range checks; ParseDesign clamps them on reading.
std::string FormatDesign(const PanelDesign& d, int screenWidth, int screenHeight)
{
    std::array<int, kDesignFieldCount> v;
    v[0] = RelativeFromPixels(d.left, screenWidth);
    v[1] = RelativeFromPixels(d.top, screenHeight);
    v[2] = ClampToInt((long long)d.right - d.left);
    v[3] = ClampToInt((long long)d.bottom - d.top);
    v[4] = d.buttonType;
    v[5] = d.columns;
    v[6] = d.rows;
    v[7] = d.buttonHeight;
    v[8] = d.spacing;
    v[9] = kUnusedFieldValue;
    v[10] = d.shape;
    v[11] = d.buttonFrame;
    v[12] = d.cornerPercent;
    v[13] = d.titleBarHidden ? 1 : 0;
    v[14] = d.panelForm;
    v[15] = d.stretch;
    // The counterpart of the split in ParseDesign. A margin of 10 or more would spill into the
    // frame digit.
    v[16] = ClampToInt((long long)d.margin + (long long)d.panelFrame * 10);
    for (int i = 0; i < 15; ++i)
        v[kDesignColourField + i] = ColourToField(d.colours[i]);
    return JoinValues(v);
}

std::string FormatDesign(const PanelDesign& design)
{
    return FormatDesign(design, ScreenArea.width, ScreenArea.height);
}

// Gives a design the fixed place and panel size used for comparing and listing, with one column
// and two rows. Other layout fields keep their values, unclamped. A text that cannot be split
// gives an empty string.
std::string NormaliseDesign(const std::string& text, bool deriveEdges, int width, int height)
{
    std::array<int, kDesignFieldCount> v;
    if (!SplitDesign(text, v))
        return std::string();
    v[0] = 0;
    v[1] = 0;
    v[2] = int(Clamp(width, kNormalisedSideMin, kNormalisedSideMax));
    v[3] = int(Clamp(height, kNormalisedSideMin, kNormalisedSideMax));
    v[5] = 1;
    v[6] = 2;
    if (deriveEdges) {
        ColourSet colours;
        for (int i = 0; i < 15; ++i)
            colours[i] = ColourFromField(v[kDesignColourField + i]);
        DeriveEdges(colours);
        for (int i = 0; i < 15; ++i)
            v[kDesignColourField + i] = ColourToField(colours[i]);
    }
    return JoinValues(v);
}

bool GetDesignColours(const std::string& text, ColourSet& out)
{
    std::array<int, kDesignFieldCount> v;
    if (!SplitDesign(text, v))
        return false;
    for (int i = 0; i < 15; ++i)
        out[i] = ColourFromField(v[kDesignColourField + i]);
    return true;
}

std::string ReplaceDesignColours(const std::string& text, const ColourSet& colours)
{
    std::array<int, kDesignFieldCount> v;
    if (!SplitDesign(text, v))
        return std::string();
    for (int i = 0; i < 15; ++i)
        v[kDesignColourField + i] = ColourToField(colours[i]);
    return JoinValues(v);
}

// Two darker shades, the colour itself and two lighter ones, worked out for each channel. With 5
// steps a channel of 192 gives 115, 153, 192, 204 and 217, fractions cut off. At least 3 steps
// keep the results within 0 ... 255.
std::array<Colour, 5> ShadesOf(Colour colour, int steps)
{
    const double n = double(Clamp(steps, 3, 6));
    std::array<Colour, 5> shades{};
    for (int channel = 0; channel < 3; ++channel) {
        const int shift = channel * 8;
        const double x = double((colour >> shift) & 0xFF);
        const double value[5] = {
            x - x * 2 / n, x - x * 1 / n, x, x + (255 - x) * 1 / n, x + (255 - x) * 2 / n,
        };
        for (int k = 0; k < 5; ++k)
            shades[k] |= Colour(int(value[k]) & 0xFF) << shift;
    }
    return shades;
}

Colour HighlightOf(Colour background)
{
    return ShadesOf(background, 5)[4];
}

Colour ShadowOf(Colour background)
{
    return ShadesOf(background, 5)[0];
}

// Only the backgrounds are read and only the edges written, so a second run changes nothing. A
// background of 0xC0C0C0 gives edges 0xD9D9D9 and 0x737373.
void DeriveEdges(ColourSet& colours)
{
    for (int g = 0; g < 3; ++g) {
        const Colour background = colours[g * kColourGroupSize + kGroupBackground];
        colours[g * kColourGroupSize + kGroupTopLeft] = HighlightOf(background);
        colours[g * kColourGroupSize + kGroupBottomRight] = ShadowOf(background);
    }
}

// The low 32 bits are kept as a signed number, so 0xFFFFFFFF is stored as -1 and ColourFromField
// restores it. Colours up to 0xFFFFFF keep their plain value.
int ColourToField(Colour colour)
{
    return int(std::int32_t(std::uint32_t(colour & 0xFFFFFFFFu)));
}

Colour ColourFromField(int value)
{
    return Colour(std::uint32_t(value));
}
