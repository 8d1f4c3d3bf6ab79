#include "design/PanelDesign.h"

#include "util/Globals.h"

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
    return int(ClampRange(v, INT_MIN, INT_MAX));
}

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

long long ClampRange(long long v, long long lo, long long hi)
{
    if (hi < lo)
        return lo;
    return v < lo ? lo : (v > hi ? hi : v);
}

int DesignAtoi(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        if (v <= (long long)INT_MAX + 1)
            v = v * 10 + (*p - '0');
        ++p;
    }
    return ClampToInt(negative ? -v : v);
}

int DesignAtoi(const std::string& text)
{
    return DesignAtoi(text.c_str());
}

std::size_t Cp932CharLength(const std::string& text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    const unsigned char c = (unsigned char)text[pos];
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (!lead || pos + 1 >= text.size())
        return 1;
    const unsigned char t = (unsigned char)text[pos + 1];
    const bool trail = (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
    return trail ? 2 : 1;
}

bool SameTextNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size();) {
        const std::size_t n = Cp932CharLength(a, i);
        if (n == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
        } else {
            char x = a[i], y = b[i];
            if (x >= 'A' && x <= 'Z')
                x = char(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z')
                y = char(y - 'A' + 'a');
            if (x != y)
                return false;
        }
        i += n;
    }
    return true;
}

int SplitValueLine(const std::string& text, int maxValues, std::vector<int>& values)
{
    values.clear();
    size_t start = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n && int(values.size()) < maxValues; i += Cp932CharLength(text, i)) {
        if (text[i] == ',') {
            values.push_back(DesignAtoi(text.substr(start, i - start)));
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

bool IsValidDesign(const std::string& text)
{
    int commas = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n && commas < kDesignFieldCount + 2; i += Cp932CharLength(text, i)) {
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
    const long long left = ClampRange(x, 0, w - kDesignMinWidth);
    const long long top = ClampRange(y, 0, h - kDesignMinHeight);
    d.left = int(left);
    d.top = int(top);
    d.right = int(ClampRange(x + v[2], left + kDesignMinWidth, left + w));
    d.bottom = int(ClampRange(y + v[3], top + kDesignMinHeight, top + h));

    d.buttonType = int(ClampRange(v[4], 0, kButtonTypeMax));
    d.columns = int(ClampRange(v[5], kColumnsMin, kColumnsMax));
    d.rows = int(ClampRange(v[6], kRowsMin, kRowsMax));
    d.buttonHeight = int(ClampRange(v[7], kButtonHeightMin, kButtonHeightMax));
    d.spacing = int(ClampRange(v[8], 0, kSpacingMax));
    d.shape = int(ClampRange(v[10], 0, kShapeMax));
    d.buttonFrame = int(ClampRange(v[11], 0, 1));
    d.cornerPercent = int(ClampRange(v[12], 0, kCornerPercentMax));
    d.titleBarHidden = v[13] != 0;
    d.panelForm = int(ClampRange(v[14], 0, kPanelFormMax));
    d.stretch = int(ClampRange(v[15], kStretchMin, kStretchMax));
    d.margin = int(ClampRange(v[16] % 10, kMarginMin, kMarginMax));
    d.panelFrame = int(ClampRange(v[16] / 10, 0, 1));
    for (int i = 0; i < 15; ++i)
        d.colours[i] = ColourFromField(v[kDesignColourField + i]);
    out = d;
    return true;
}

bool ParseDesign(const std::string& text, PanelDesign& out)
{
    return ParseDesign(text, ScreenArea.width, ScreenArea.height, out);
}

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
    v[16] = ClampToInt((long long)d.margin + (long long)d.panelFrame * 10);
    for (int i = 0; i < 15; ++i)
        v[kDesignColourField + i] = ColourToField(d.colours[i]);
    return JoinValues(v);
}

std::string FormatDesign(const PanelDesign& design)
{
    return FormatDesign(design, ScreenArea.width, ScreenArea.height);
}

std::string NormaliseDesign(const std::string& text, bool deriveEdges, int width, int height)
{
    std::array<int, kDesignFieldCount> v;
    if (!SplitDesign(text, v))
        return std::string();
    v[0] = 0;
    v[1] = 0;
    v[2] = int(ClampRange(width, kNormalisedSideMin, kNormalisedSideMax));
    v[3] = int(ClampRange(height, kNormalisedSideMin, kNormalisedSideMax));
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

std::array<Colour, 5> ShadesOf(Colour colour, int steps)
{
    const double n = double(ClampRange(steps, 3, 6));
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

void DeriveEdges(ColourSet& colours)
{
    for (int g = 0; g < 3; ++g) {
        const Colour background = colours[g * kColourGroupSize + kGroupBackground];
        colours[g * kColourGroupSize + kGroupTopLeft] = HighlightOf(background);
        colours[g * kColourGroupSize + kGroupBottomRight] = ShadowOf(background);
    }
}

int ColourToField(Colour colour)
{
    return int(std::int32_t(std::uint32_t(colour & 0xFFFFFFFFu)));
}

Colour ColourFromField(int value)
{
    return Colour(std::uint32_t(value));
}
