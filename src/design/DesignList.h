#pragma once
// The named designs: entry 1 is the user's standard design (given to new
// panels), then the designs the user saved, newest first, then the sample
// and the fifteen built-in presets. Index 0 is never used. Only the entries
// before the sample belong to the user: only they are saved and deleted.
#include "design/PanelDesign.h"

#include <string>
#include <vector>

class ColourSetList;

extern const char* const kUserStandardDesignName;   // "ユーザー標準デザイン"
extern const char* const kSampleDesignName;         // "基本デザイン 見本"

constexpr int kDesignNameMaxBytes = 32;
constexpr int kBuiltInDesignCount = 16;             // the sample and 01 ... 15

// 1 to 32 bytes, no leading "[", none of . / \ : , ; * ? " < > | and no
// control character, not empty after trimming spaces. Double-byte
// characters are stepped over whole.
bool IsValidDesignName(const std::string& name);

class DesignList {
public:
    // Builds the list with the sample and the presets, normalised and shaded.
    DesignList();

    // The colour set list that receives the standard colours when the user's
    // standard design is added; none by default.
    void LinkColourSets(ColourSetList* colourSets) { colourSets_ = colourSets; }

    int Count() const { return int(names_.size()) - 1; }   // last index
    const std::string& NameAt(int index) const;            // "" outside 1..Count
    const std::string& ValueAt(int index) const;

    int Find(const std::string& name) const;        // ASCII case ignored; 0 = none
    int FindValue(const std::string& text) const;   // exact; 0 = none
    // Where the built-in entries begin. They are always the last sixteen, so
    // a user entry carrying a built-in name cannot move the boundary.
    int SampleIndex() const;
    std::string ValueOf(const std::string& name) const;

    // Index where the design landed, or -1 (invalid name or design, the
    // design equals entry 1, or the name is taken above entry 1).
    int Add(bool loading, const std::string& name, const std::string& text, bool deriveEdges);
    bool Delete(int index);               // user entries only
    bool IsDeletable(int index) const;    // 2 <= index < SampleIndex

    bool StandardColours(ColourSet& out) const;    // false without entry 1
    void SetStandardColours(const ColourSet& colours);
    std::string NewName() const;

    // Settings-file lines: slot 0 of the list is unused, lines are 1 ... n.
    // Load answers the number of designs taken from the section.
    int Load(const std::string& header, const std::vector<std::string>& lines);
    void Save(const std::string& header, std::vector<std::string>& lines) const;
    // Lines Save would write between header and closing empty line.
    int HeldLines() const;

private:
    void Insert(int index, const std::string& name, const std::string& value);

    std::vector<std::string> names_;
    std::vector<std::string> values_;
    ColourSetList* colourSets_ = nullptr;
};
