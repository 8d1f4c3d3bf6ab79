/*
 * Holds the value rules of the design controls and the tests for typed names. Stored layout
 * numbers are mapped to list entries and radio buttons, with a fallback for values that match none
 * exactly, and StepHeight computes the next button height. A name is expected to be trimmed first,
 * then tested for characters, then against the design list.
 */
#include "options/DesignRules.h"

#include "design/ColourSetList.h"
#include "design/DesignList.h"
#include "design/PanelDesign.h"
#include "util/Mbcs.h"

#include <cstdlib>
#include <cstring>

const char* const kSpacingChoices[kSpacingChoiceCount] = {"0  ％", "1  ％", "2  ％", "3  ％", "4  ％",
                                                          "5  ％", "6  ％", "8  ％", "10 ％", "12 ％",
                                                          "14 ％", "16 ％", "18 ％", "20 ％"};
// Runs parallel to kSpacingChoices, and must stay ascending because SpacingChoiceFor takes the
// first value that is large enough: 13 finds index 10, the entry for 14.
const int kSpacingValues[kSpacingChoiceCount] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 16, 18, 20};

int SpacingChoiceFor(int spacing)
{
    for (int i = 0; i < kSpacingChoiceCount; ++i)
        if (kSpacingValues[i] >= spacing)
            return i;
    return -1;
}

int LeadingNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return -1;
    int value = 0;
    // The digit loop stops once the value reaches 100000, so the result is at most 999999 and
    // cannot overflow.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

HeightStep StepHeight(int height, bool larger)
{
    // The factors are single-precision constants: 0.9 acts as 0.8999999762,
    // so 40 becomes 35 and then 34, not 36.
    const float factor = larger ? 1.11f : 0.9f;
    const double product = (double)height * (double)factor;
    // The product is bounded before the cast, since converting a double outside the range of int
    // is undefined.
    int h = product > 1e6 ? 1000000 : product < -1e6 ? -1000000 : (int)product;
    // The beep is decided before clamping: 20 made smaller gives 17, which beeps and returns to
    // 20. Going up, 50 gives 55, no beep, and is then evened to 54.
    HeightStep step{h, h < 20 || h > 80};
    if (h < 20)
        h = 20;
    if (h > 80)
        h = 80;
    h -= h % 2;
    step.height = h < 20 ? 20 : h;
    return step;
}

int FormRadio(int form)
{
    return form == 0 ? 0 : form == 1 ? 1 : 2;
}

int TypeRadio(int type)
{
    return type >= 0 && type <= 2 ? type : 3;
}

int ShapeRadio(int shape, int rounding)
{
    if (shape == 0)
        return 0;
    if (shape == 1)
        return 1;
    return rounding == 100 ? 4 : rounding == 50 ? 3 : 2;
}

int StretchRadio(int stretch)
{
    return stretch <= 10 ? 0 : stretch <= 12 ? 1 : stretch <= 15 ? 2 : 3;
}

std::string TrimSpaces(const std::string& text)
{
    size_t start = 0, end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.substr(start, end - start);
}

bool AcceptableName(const std::string& trimmed)
{
    static const char kForbidden[] = "/:,.[];*?<>|\\\"";
    if (trimmed.empty())
        return false;
    for (size_t i = 0; i < trimmed.size();) {
        // Stepping by whole characters matters because the second byte of a cp932 character can
        // equal a forbidden one such as the backslash. A length of 0 still advances by one, so the
        // loop ends.
        const size_t length = CharLength(trimmed, i);
        if (length == 1 && (trimmed[i] == '\0' || std::strchr(kForbidden, trimmed[i])))
            return false;
        i += length ? length : 1;
    }
    return true;
}

bool DesignNameAcceptable(const std::string& name)
{
    return AcceptableName(name) && IsValidDesignName(name) && AppDesignList().Find(name) == 0;
}
