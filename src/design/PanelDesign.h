#pragma once
// A panel's look and place, and its one-line text form: 32 decimal integers,
// each followed by ",". The same line is kept in panel files, in the named
// design list and on the standard-design page. Portable: colours are
// COLORREF values 0x00BBGGRR held in plain unsigned integers.
#include "util/Numbers.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

using Colour = unsigned long;

// A colour read from a file: anything outside 0x000000 ... 0xFFFFFF is
// clamped into it.
inline Colour ClampColour(long long v)
{
    return Colour(Clamp(v, 0, 0xFFFFFF));
}

// Fifteen colours: three groups of five (frame, background, text, top-left
// edge, bottom-right edge); group n belongs to button kind n.
using ColourSet = std::array<Colour, 15>;
using ColourGroup = std::array<Colour, 5>;

constexpr int kDesignFieldCount = 32;
constexpr int kDesignColourField = 17;   // first colour field of the line
constexpr int kColourGroupSize = 5;
constexpr int kGroupFrame = 0, kGroupBackground = 1, kGroupText = 2,
              kGroupTopLeft = 3, kGroupBottomRight = 4;

// Field ranges (clamps applied when a line is read).
constexpr int kButtonTypeMax = 3;
constexpr int kColumnsMin = 1, kColumnsMax = 100;
constexpr int kRowsMin = 1, kRowsMax = 100;
constexpr int kButtonHeightMin = 16, kButtonHeightMax = 160;
constexpr int kSpacingMax = 20;
constexpr int kShapeMax = 2;
constexpr int kCornerPercentMax = 100;
constexpr int kPanelFormMax = 2;
constexpr int kStretchMin = 10, kStretchMax = 40;
constexpr int kMarginMin = 1, kMarginMax = 5;
// The smallest window the position rule leaves.
constexpr int kDesignMinWidth = 30, kDesignMinHeight = 15;

// The sample design ("基本デザイン 見本") as stored, before normalisation.
extern const char* const kSampleDesignText;

// The fields of a design line, with the window as an absolute rectangle.
// Colours are kept as read (not clamped); a negative value in the file is
// held as its 32-bit pattern and written back as the same negative number.
struct PanelDesign {
    int left = 0, top = 0, right = 200, bottom = 300;
    int buttonType = 0;      // 0 text, 1 icon, 2 icon beside text, 3 icon above text
    int columns = 1;
    int rows = 1;
    int buttonHeight = 26;
    int spacing = 5;         // percent of the button height
    int shape = 0;           // 0 square, 1 ellipse, 2 rounded rectangle
    int buttonFrame = 0;     // 1 = buttons have a frame line
    int cornerPercent = 0;
    bool titleBarHidden = false;
    int panelForm = 0;       // 0 button form, 1 menu form, 2 float form
    int stretch = 10;        // width stretch x 10
    int margin = 2;          // pixels between panel border and buttons
    int panelFrame = 0;      // 1 = the panel has an outer frame line
    ColourSet colours{};
};

// Screen-relative coordinates in 1/10000 of the usable area's side, both
// ways rounded to the nearest (halves toward zero), so a position written
// and read back is the same pixel on any screen up to 10000 pixels and a
// window does not creep towards the corner from one run to the next.
// Computed in 64 bits; a side below 1 counts as 1.
int RelativeFromPixels(int pixels, int side);
long long PixelsFromRelative(int relative, int side);

// Splits a value line at "," (stepping over double-byte characters) into at
// most maxValues integers, each after any white space and saturating at the
// int range; text behind the last comma is not a value.
// Answers the number of values.
int SplitValueLine(const std::string& text, int maxValues, std::vector<int>& values);

// Exactly 32 commas outside double-byte characters.
bool IsValidDesign(const std::string& text);

// Splits a valid line into its 32 integers; false (values untouched) for an
// invalid line.
bool SplitDesign(const std::string& text, std::array<int, kDesignFieldCount>& values);

// Reads a line with the field clamps and the position rule for a usable
// screen area of screenWidth x screenHeight. Fails, changing nothing, unless
// the line holds exactly 32 fields.
bool ParseDesign(const std::string& text, int screenWidth, int screenHeight, PanelDesign& out);
// The same against the current usable screen area (ScreenArea).
bool ParseDesign(const std::string& text, PanelDesign& out);

// The line for a design, field by field as held; the position relative to
// the given usable area.
std::string FormatDesign(const PanelDesign& design, int screenWidth, int screenHeight);
std::string FormatDesign(const PanelDesign& design);

// The design made position-free: fields 0 and 1 become 0, width and height
// clamp(.., 10..500), one column and two rows; with deriveEdges the 3D
// colours of every group are shaded from its background. "" when invalid.
std::string NormaliseDesign(const std::string& text, bool deriveEdges, int width, int height);

// Fields 17-31; false (out untouched) for an invalid line.
bool GetDesignColours(const std::string& text, ColourSet& out);
// Fields 0-16 as they were, then the given colours; "" when invalid.
std::string ReplaceDesignColours(const std::string& text, const ColourSet& colours);

// Shading rule. steps is clamped to 3..6; the five shades run from darkest
// (x - x*2/n) to lightest (x + (255-x)*2/n), the colour itself in the middle.
std::array<Colour, 5> ShadesOf(Colour colour, int steps);
Colour HighlightOf(Colour background);   // ShadesOf(background, 5)[4]
Colour ShadowOf(Colour background);      // ShadesOf(background, 5)[0]
// Recomputes top-left and bottom-right of all three groups from their
// backgrounds.
void DeriveEdges(ColourSet& colours);

// Colours as the text form writes them (a signed 32-bit number) and reads
// them back.
int ColourToField(Colour colour);
Colour ColourFromField(int value);
