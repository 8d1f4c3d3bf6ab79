#include "dialogs/FreeButtonDesignRules.h"

#include "res/FreeButtonDesignIds.h"

namespace {

struct ListInfo {
    int control;
    int property;
    std::vector<std::string> texts;
};

const ListInfo& Info(FreeDesignList list)
{
    static const ListInfo lists[kFreeDesignLists] = {
        {IDC_FD_SIZE, kFreeSizeKind,
         {"文字　小", "文字　中", "文字　大", "文字　特大", "アイコン　小", "アイコン　中", "アイコン　大",
          "アイコン　特大"}},
        {IDC_FD_SHAPE, kFreeShape, {"四角形", "円形", "角丸四角形", "四角丸々形", "三角六角形"}},
        {IDC_FD_FRAME, kFreeFrameWidth, {"１ pxl", "２ pxl", "３ pxl"}},
        {IDC_FD_RELIEF, kFreeRelief, {"フラット", "凸型", "凹型"}},
        {IDC_FD_STRETCH, kFreeStretch, {"標準", "１．２倍", "１．５倍", "２倍", "３倍"}},
        {IDC_FD_FONT, kFreeFontStep, {"小さい", "すこし小さい", "ふつう", "少し大きい", "大きい"}},
    };
    return lists[(int)list];
}

} // namespace

const std::vector<std::string>& FreeDesignListTexts(FreeDesignList list)
{
    return Info(list).texts;
}

int FreeDesignListControl(FreeDesignList list)
{
    return Info(list).control;
}

bool FreeDesignListOfControl(int controlId, FreeDesignList* list)
{
    for (int i = 0; i < kFreeDesignLists; ++i)
        if (Info((FreeDesignList)i).control == controlId) {
            if (list)
                *list = (FreeDesignList)i;
            return true;
        }
    return false;
}

int FreeDesignListProperty(FreeDesignList list)
{
    return Info(list).property;
}

int FreeDesignPickButtonProperty(int controlId)
{
    switch (controlId) {
    case IDC_FD_PICK_SHAPE: return kFreeShape;
    case IDC_FD_PICK_SIZE: return kFreeSizeKind;
    case IDC_FD_PICK_FONT: return kFreeFontStep;
    case IDC_FD_PICK_FRAME: return kFreeFrameWidth;
    case IDC_FD_PICK_RELIEF: return kFreeRelief;
    case IDC_FD_PICK_STRETCH: return kFreeStretch;
    case IDC_FD_PICK_BACK: return kFreeBackColour;
    case IDC_FD_PICK_TEXT: return kFreeTextColour;
    }
    return 0;
}

FreeButtonStyle FreeDesignStyleOf(const FreeDesignSelections& lists, unsigned long backColour,
                                  unsigned long textColour)
{
    auto at = [&](FreeDesignList list) {
        const int i = lists.index[(int)list];
        return i < 0 ? 0 : i;
    };
    FreeButtonStyle s;
    s.sizeKind = at(FreeDesignList::SizeKind);
    s.shape = at(FreeDesignList::Shape);
    s.frameWidth = at(FreeDesignList::FrameWidth);
    s.relief = at(FreeDesignList::Relief);
    s.stretch = at(FreeDesignList::Stretch);
    // The font list starts at step 1.
    s.fontStep = at(FreeDesignList::FontStep) + 1;
    s.backColour = backColour;
    s.textColour = textColour;
    return s.Clamped();
}

FreeDesignSelections FreeDesignSelectionsOf(const FreeButtonStyle& style)
{
    const FreeButtonStyle s = style.Clamped();
    FreeDesignSelections lists;
    lists.index[(int)FreeDesignList::SizeKind] = s.sizeKind;
    lists.index[(int)FreeDesignList::Shape] = s.shape;
    lists.index[(int)FreeDesignList::FrameWidth] = s.frameWidth;
    lists.index[(int)FreeDesignList::Relief] = s.relief;
    lists.index[(int)FreeDesignList::Stretch] = s.stretch;
    lists.index[(int)FreeDesignList::FontStep] = s.fontStep - 1;
    return lists;
}

int FreeDesignColourTarget(bool backChecked, bool textChecked, bool outlineChecked)
{
    if (backChecked)
        return kFreeBackColour;
    if (textChecked)
        return kFreeTextColour;
    if (outlineChecked)
        return kFreeOutlineColourPick;
    return 0;
}

void FreeDesignAllQuestion(int property, std::string& text, std::string& caption)
{
    if (property == kFreeAllProperties) {
        text = "このダイアログで現在設定しているデザインを、\n\n★すべての★　フリーボタンに適用します。\n\nよろしいですか";
        caption = "すべてのフリーボタンを同じデザインにする";
    } else {
        text = "選択したプロパティの設定状態だけを、\n\n★すべての★　フリーボタンに適用します。\n\nよろしいですか";
        caption = "すべてのフリーボタンに同じ設定を適用する";
    }
}
