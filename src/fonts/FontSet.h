#pragma once
// Text sizes of a few dialog list controls: each slot (a control of a dialog)
// remembers a choice of small, normal or large (0, 1, 2), shown in the
// standard face at 10, 12 or 14 points. Kept in the "[FONTSET]" section.
#include "util/Messages.h"

#include <string>
#include <vector>

extern const char* const kFontSetHeader;   // "[FONTSET]"

constexpr int kFontSetChoiceCount = 3;
constexpr int kFontMenuFirstCommand = 40000;   // 40000 ... 40002
// The control's parent is told of a change by kFontSetChanging and
// kFontSetChanged (util/Messages.h).

// The program's slots.
constexpr int kFontSlotPanelList = 151;
constexpr int kFontSlotButtonSearch = 185;
constexpr int kFontSlotHistoryMulti = 1389;
constexpr int kFontSlotHistorySingle = 1390;

class FontSet {
public:
    // The slot's stored choice, or -1.
    int ChoiceOf(int slot) const;
    // The first choice whose point size is at least defaultPoints (2 when
    // none is), used when a slot has no stored choice.
    static int ChoiceForPoints(int defaultPoints);
    static int PointsOfChoice(int choice);     // 10, 12, 14
    // Point size of the slot's stored choice, or the default.
    int SlotSize(int slot, int defaultPoints) const;
    // Stores slot -> choice, replacing the slot's entry; false for a choice
    // outside 0 ... 2 or a slot the file could not hold.
    bool StoreChoice(int slot, int choice);

    // Settings-file lines (slot 0 unused), header "[FONTSET]"; Load empties
    // the list first and answers the number of entries kept.
    int Load(const std::string& header, const std::vector<std::string>& lines);
    void Save(const std::string& header, std::vector<std::string>& lines) const;
    int HeldLines() const;

    // Windows only (FontSetGdi.cpp): control and window are HWNDs.
    void ApplySlot(int slot, int defaultPoints, void* control);
    bool SetFont(int slot, int choice, void* control);
    void FontMenu(int slot, void* control, void* owner);
    // Routes a font-menu command (40000 ... 40002) to the last menu's slot.
    bool OnMenuCommand(unsigned command);

private:
    std::vector<int> entries_;   // slot * 100 + choice
    int menuSlot_ = 0;
    void* menuControl_ = nullptr;
};

FontSet& AppFontSet();
