/*
 * Brings the eight values of a look into range, compares two looks, and copies one value or all
 * eight between them; copying does not clamp, so FreeButtonWindow::SetStyle clamps before and
 * after it.
 */
#include "freebutton/FreeButtonStyle.h"

namespace {

int Clamp(int v, int lo, int hi)
{
    // Needs lo <= hi. With 0 and 4, a 7 becomes 4 and a -1 becomes 0.
    return v < lo ? lo : (v > hi ? hi : v);
}

unsigned long ClampColour(unsigned long c)
{
    // Unsigned, so only the top needs a check.
    return c > 0xFFFFFF ? 0xFFFFFF : c;
}

} // namespace

FreeButtonStyle FreeButtonStyle::Clamped() const
{
    FreeButtonStyle s = *this;
    s.shape = Clamp(shape, 0, 4);
    s.sizeKind = Clamp(sizeKind, 0, 7);
    s.fontStep = Clamp(fontStep, 1, 5);
    s.frameWidth = Clamp(frameWidth, 0, 2);
    s.relief = Clamp(relief, 0, 2);
    s.stretch = Clamp(stretch, 0, 4);
    s.backColour = ClampColour(backColour);
    s.textColour = ClampColour(textColour);
    return s;
}

bool FreeButtonStyle::operator==(const FreeButtonStyle& o) const
{
    // Compares the values as stored: shapes 9 and 4 differ here, though both clamp to 4.
    return shape == o.shape && sizeKind == o.sizeKind && fontStep == o.fontStep && frameWidth == o.frameWidth &&
           relief == o.relief && stretch == o.stretch && backColour == o.backColour && textColour == o.textColour;
}

bool IsFreeStyleProperty(int property)
{
    // Relies on the numbers running without a gap from 0 to 8; a property added at the end needs
    // this bound moved.
    return property >= kFreeAllProperties && property <= kFreeTextColour;
}

void TakeStyleProperties(FreeButtonStyle& into, const FreeButtonStyle& from, int property)
{
    if (!IsFreeStyleProperty(property))
        return;
    const bool all = property == kFreeAllProperties;
    if (all || property == kFreeShape) into.shape = from.shape;
    if (all || property == kFreeSizeKind) into.sizeKind = from.sizeKind;
    if (all || property == kFreeFontStep) into.fontStep = from.fontStep;
    if (all || property == kFreeFrameWidth) into.frameWidth = from.frameWidth;
    if (all || property == kFreeRelief) into.relief = from.relief;
    if (all || property == kFreeStretch) into.stretch = from.stretch;
    if (all || property == kFreeBackColour) into.backColour = from.backColour;
    if (all || property == kFreeTextColour) into.textColour = from.textColour;
}
