#pragma once
// What a text field remembers of what was typed into it: its entries, most
// recent first, kept in a list section of the settings file, plus default
// entries the list always offers (after the user's own). Portable: the popup
// that shows a list is InputHistoryPopup.
#include <string>
#include <vector>

constexpr int kHistoryMaxEntriesLimit = 200;
constexpr int kHistoryMaxLengthLimit = 1000;
constexpr int kHistoryMaxDefaults = 50;

// The parts of a comma-separated defaults text, at most 50; a trailing comma
// ends the last part, empty parts stay (adding refuses them).
std::vector<std::string> SplitHistoryDefaults(const std::string& text);

class InputHistory {
public:
    InputHistory();

    // section: the settings-file header ("[HISFINDSW]"); maxEntries is
    // clamped to 1 ... 200 and maxLength to 1 ... 1000 bytes; widthHint 0
    // shows the popup in one column, above 0 in columns of about that many
    // ninths of a character. defaults: comma-separated texts.
    void Configure(const std::string& section, int maxEntries, int widthHint, bool ignoreCase, int maxLength,
                   const std::string& defaults);
    // The defaults as single texts (a path may hold a comma).
    void SetDefaults(std::vector<std::string> defaults);

    const std::string& Section() const { return section_; }
    int MaxEntries() const { return maxEntries_; }
    int WidthHint() const { return widthHint_; }
    bool IgnoreCase() const { return ignoreCase_; }
    int MaxLength() const { return maxLength_; }
    const std::vector<std::string>& Defaults() const { return defaults_; }

    int Count() const { return (int)entries_.size() - 1; }
    bool Empty() const { return Count() == 0; }
    // Entry 1 ... Count(); empty text outside.
    const std::string& Entry(int index) const;
    // Slot 0 unused.
    const std::vector<std::string>& Entries() const { return entries_; }

    // Refused (false) when the text is empty, begins with "[" or is longer
    // than MaxLength; an equal entry (by the list's comparison) is removed,
    // the last entries are dropped while more than MaxEntries are held, and
    // the text goes to the top. A full list so holds MaxEntries + 1 entries
    // right after an addition.
    bool Add(const std::string& text);
    // Removes the entry equal to the text; false when there is none.
    bool Remove(const std::string& text);
    // An entry equal to the text, by the list's comparison.
    bool Holds(const std::string& text) const;
    // Empty, then the defaults.
    void Reset();

    // Empties the list and takes the entries of its section (the header
    // compared with regard to case) in file order, each once, then appends
    // each default by the adding rule (so the defaults end the list in their
    // order).
    // Nothing happens, and false is answered, for a header of 2 bytes or
    // fewer.
    bool Load(const std::vector<std::string>& lines);
    // Appends the header, every entry and an empty line (nothing for a
    // header of 2 bytes or fewer).
    void Save(std::vector<std::string>& lines) const;

    // A chosen text as a field takes it: at most MaxLength bytes, never half
    // of a double-byte character.
    std::string CutToMaxLength(const std::string& text) const;

private:
    bool Append(const std::string& text);

    std::string section_;
    int maxEntries_ = 50;
    int widthHint_ = 100;
    bool ignoreCase_ = true;
    int maxLength_ = 100;
    std::vector<std::string> defaults_;
    std::vector<std::string> entries_;
};
