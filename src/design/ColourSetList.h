#pragma once
// Named colour sets for the colour page: 50 slots of an id and fifteen
// colours. Slots 0 ... LastUser() are the user's sets (slot 0 is the current
// standard colours), the 21 built-in sets follow. Colours here are always
// kept within 0 ... 0xFFFFFF.
#include "design/PanelDesign.h"

#include <string>
#include <vector>

class DesignList;

constexpr int kColourSetSlots = 50;
constexpr int kBuiltInColourSets = 21;
// As many user sets as Insert can make room for, so a full list survives a
// restart whole.
constexpr int kMaxUserColourSets = kColourSetSlots - kBuiltInColourSets;
constexpr int kFirstUserColourSetId = 100;

// Built-in set i (0 ... 20) with its 3D colours shaded from the backgrounds.
ColourSet BuiltInColourSet(int index);

class ColourSetList {
public:
    // Ready for use before the settings file is read: slot 0 holds built-in
    // set 0 as the standard colours, the built-in sets follow.
    ColourSetList();

    // The design list whose entry 1 follows the standard colours; none by
    // default.
    void LinkDesigns(DesignList* designs) { designs_ = designs; }

    int LastUsed() const { return lastUsed_; }
    int LastUser() const { return lastUser_; }

    ColourSet Standard() const;
    // Entry 1 of the design list takes the colours, then Insert (0, colours).
    void SetStandard(const ColourSet& colours);
    // Five colours of slot 0 from index first (0, 5 or 10: group 0, 1 or 2;
    // other values are taken to the nearest group).
    ColourGroup GroupOfStandard(int first) const;

    bool Insert(int position, const ColourSet& colours);
    bool DeleteById(int id);

    bool ColoursById(int id, ColourSet& out) const;
    int IdAt(int slot) const;        // -1 outside 0 ... LastUsed
    int SlotOfId(int id) const;      // -1 when no slot has it
    bool BackgroundsById(int id, std::array<Colour, 3>& out) const;
    ColourSet ColoursAt(int slot) const;   // zeros outside 0 ... LastUsed

    // Settings-file lines (slot 0 unused). Load answers the number of user
    // sets read from the section.
    int Load(const std::string& header, const std::vector<std::string>& lines);
    void Save(const std::string& header, std::vector<std::string>& lines) const;
    // Lines Save would write between header and closing empty line.
    int HeldLines() const { return lastUser_ + 1; }

private:
    struct Slot {
        int id = 0;
        ColourSet colours{};
    };
    int NewId() const;
    void AppendBuiltIns();
    void RemoveSlot(int slot);

    Slot slots_[kColourSetSlots];
    int lastUsed_ = -1;
    int lastUser_ = -1;
    DesignList* designs_ = nullptr;
};

// The application's two lists, linked to each other on first use.
DesignList& AppDesignList();
ColourSetList& AppColourSetList();
