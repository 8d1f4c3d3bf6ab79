#pragma once
// The look of a free button as eight values, and the rule by which one of
// them (or all) goes from one look into another when a design is applied.
// Portable, so that the rule is tested natively.

// The eight values of a free button's look. Ranges: shape 0..4 (rectangle,
// ellipse, rounded rectangle, capsule, pennant or hexagon), sizeKind 0..7
// (text small ... icon extra large), fontStep 1..5, frameWidth 0..2 (1 to 3
// pixels), relief 0..2 (flat, raised, sunken), stretch 0..4 (1.0 ... 3.0).
struct FreeButtonStyle {
    int shape = 2, sizeKind = 2, fontStep = 2, frameWidth = 1, relief = 1, stretch = 0;
    unsigned long backColour = 0x00FF00, textColour = 0x000000;

    // Every value into its range.
    FreeButtonStyle Clamped() const;
    bool operator==(const FreeButtonStyle& o) const;
    bool operator!=(const FreeButtonStyle& o) const { return !(*this == o); }
};

// The properties of a style by number, as the design dialog applies them
// one at a time; 0 is all of them.
enum FreeStyleProperty {
    kFreeAllProperties = 0,
    kFreeShape = 1,
    kFreeSizeKind,
    kFreeFontStep,
    kFreeFrameWidth,
    kFreeRelief,
    kFreeStretch,
    kFreeBackColour,
    kFreeTextColour,
};

// 0 (all) or one of the eight properties.
bool IsFreeStyleProperty(int property);
// The values of `from` that `property` names (all for 0, none for a number
// that names no property) go into `into`.
void TakeStyleProperties(FreeButtonStyle& into, const FreeButtonStyle& from, int property);
