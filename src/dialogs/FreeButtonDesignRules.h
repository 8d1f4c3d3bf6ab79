#pragma once
// What the free-button design dialog's controls mean, apart from its
// window: the six lists' texts and what their selections stand for, which
// property each list and each "●" button applies, what a colour pick sets,
// and the question asked before a design goes to every free button.
// Portable, so that the rules are tested natively.
#include "freebutton/FreeButtonStyle.h"

#include <string>
#include <vector>

// The six lists in the order they are filled: size kind, shape, frame
// width, relief, stretch, font step.
enum class FreeDesignList { SizeKind, Shape, FrameWidth, Relief, Stretch, FontStep };
constexpr int kFreeDesignLists = 6;

// The texts of a list, by index.
const std::vector<std::string>& FreeDesignListTexts(FreeDesignList list);
// The control of a list and the list of a control (false: none).
int FreeDesignListControl(FreeDesignList list);
bool FreeDesignListOfControl(int controlId, FreeDesignList* list);
// The property a list's selection sets.
int FreeDesignListProperty(FreeDesignList list);
// The property of a "●" button, 0 for any other control.
int FreeDesignPickButtonProperty(int controlId);

// The six selections (indexes, -1 for none) in the order of FreeDesignList
// with the two colours, as a look (clamped: a list without selection
// stands for its first entry); and the selections that show a look.
struct FreeDesignSelections {
    int index[kFreeDesignLists] = {0, 0, 0, 0, 0, 0};
};
FreeButtonStyle FreeDesignStyleOf(const FreeDesignSelections& lists, unsigned long backColour,
                                  unsigned long textColour);
FreeDesignSelections FreeDesignSelectionsOf(const FreeButtonStyle& style);

// What a colour pick sets while a radio button of the group is checked:
// the background (kFreeBackColour), the text (kFreeTextColour) or the
// common outline of all free buttons (kFreeOutlineColourPick).
constexpr int kFreeOutlineColourPick = 100;
int FreeDesignColourTarget(bool backChecked, bool textChecked, bool outlineChecked);

// The OK/Cancel question before a design (property 0) or one property goes
// to every free button.
void FreeDesignAllQuestion(int property, std::string& text, std::string& caption);
