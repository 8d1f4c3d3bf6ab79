#pragma once
// The arithmetic of the design page. Portable.
#include <string>

// The entries of the spacing list ("0  ％" ... "20 ％") and their numbers.
constexpr int kSpacingChoiceCount = 14;
extern const char* const kSpacingChoices[kSpacingChoiceCount];
extern const int kSpacingValues[kSpacingChoiceCount];

// The first entry whose number is at least spacing (-1 above 20).
int SpacingChoiceFor(int spacing);
// The leading number of an entry's text, or -1 when it has none.
int LeadingNumber(const std::string& text);

// "サイズを小さくする" (factor 0.9) and "サイズを大きくする" (1.11): the height
// times the single-precision factor, truncated; a result outside 20 ... 80
// is refused with a beep and clamped; then rounded down to an even number.
struct HeightStep {
    int height;
    bool beep;
};
HeightStep StepHeight(int height, bool larger);

// The radio buttons (indexes within their groups) that show the values.
int FormRadio(int form);                      // 0 button, 1 menu, 2 float
int TypeRadio(int type);                      // 0 ... 3
int ShapeRadio(int shape, int rounding);      // 0 square, 1 round, 2 ... 4 rounded 30/50/100
int StretchRadio(int stretch);                // 0 ... 3 for 10, 12, 15, 20

// Names typed for a design: blanks (spaces, tabs) trimmed at both ends.
std::string TrimSpaces(const std::string& text);
// Not blank and free of / : , . [ ] ; * ? < > | \ and the double quote
// (double-byte characters are taken whole).
bool AcceptableName(const std::string& trimmed);
// What a design may be saved under: an acceptable name that is a valid
// design name and that no entry of the design list has yet (ASCII case
// ignored).
bool DesignNameAcceptable(const std::string& name);
