#pragma once
// An ordered, owning list of buttons: a panel's buttons in display order,
// the frame's free buttons, or a temporary list of new buttons. Slot 0 is
// always empty; buttons sit in slots 1 ... Size() - 1, and a null slot may
// follow them (AppendCopy leaves one), where counting stops.
#include "buttons/ButtonRecord.h"

#include <string>
#include <vector>

class LineList;

// 180 slots including slot 0: a list holds at most 179 buttons.
constexpr int kButtonSlotLimit = 180;
constexpr int kButtonLimit = kButtonSlotLimit - 1;
// CountOfKind: every kind.
constexpr int kAnyKind = 9;

// Codes of Notify.
constexpr int kNotifyRepaintAll = 0;
constexpr int kNotifyRepaintEntry = 1;
constexpr int kNotifyRepaintPanelButtons = 2;
constexpr int kNotifyShow = 3;
constexpr int kNotifyOutline = 8632;
constexpr int kNotifyFlag = 12543;

// The size of a free button's window: the base size of its size kind (any
// kind outside 0 ... 7 counts as 6, 110 x 110), the width stretched by 1.0,
// 1.2, 1.5, 2.0 or 3.0 and truncated.
void FreeButtonSize(int sizeKind, int stretch, int& width, int& height);
// The stretch factor in tenths (10 for a stretch outside 0 ... 4).
int FreeStretchTenths(int stretch);

// Where buttons go: client coordinates of the panel they are dropped on, or
// screen coordinates for free buttons.
struct ButtonPoint {
    int x = 0, y = 0;
};

class ButtonList {
public:
    explicit ButtonList(int growBy = 50);
    ~ButtonList();
    ButtonList(const ButtonList&) = delete;
    ButtonList& operator=(const ButtonList&) = delete;

    // Slots including slot 0, always at least 1.
    int Size() const { return (int)slots_.size(); }
    // Deletes every record and leaves exactly slot 0.
    void Clear();

    ButtonRecord* ButtonAt(int index) const;
    int ButtonCount() const;
    int CountOfKind(int kind) const;
    int KindAt(int index) const;
    bool HasTopMenuButton() const;
    // First index whose target equals target, letter case ignored; with
    // null, the first panel button. 0 when none.
    int FindTarget(const char* target) const;
    int FindTarget(const std::string& target) const { return FindTarget(target.c_str()); }
    // The record shown by that (still existing) free button window.
    ButtonRecord* FindByWindow(const FreeButtonWindow* window) const;
    bool GetCaptionAndIcon(int index, std::string& caption, IconHandle& icon) const;
    // The same leaving an icon still owed unloaded (owed is then true).
    bool GetCaptionAndLoadedIcon(int index, std::string& caption, IconHandle& icon, bool& owed) const;
    // Slot of the record, 0 when not in the list.
    int IndexOf(const ButtonRecord* record) const;

    // Takes ownership on success. Refused (the caller keeps the record)
    // when there is none, its title is empty or the list has 180 slots.
    bool Add(ButtonRecord* record);
    // Add for a record the caller has just made, which no list can hold
    // yet: the same refusals, without looking for it among the slots (a
    // reader adding a panel's buttons one by one would otherwise compare
    // every pair).
    bool AddNew(ButtonRecord* record);
    // Add at index (1 ... Size(); Size() appends) under the same rules.
    bool InsertAt(int index, ButtonRecord* record);
    bool AppendCopy(const ButtonRecord* record);
    bool DeleteRange(int first, int last);
    void Move(int to, int from);
    // Gives up ownership of the record at index and closes its slot; null
    // when there is none.
    ButtonRecord* Detach(int index);
    bool Remove(ButtonRecord* record);
    // Drops the null slots behind slot 0.
    void RemoveEmptySlots();
    void SetColoursOfRange(int first, int last, const ButtonColours& colours);

    // The lines behind `header` (letter case ignored) up to an empty line or
    // one beginning with "[" are read and added; appends to what the list
    // holds. True also when nothing was read.
    bool LoadSection(const std::string& header, const LineList& lines, bool keepFreeColours);
    bool LoadSection(const std::string& header, const std::vector<std::string>& lines,
                     bool keepFreeColours);
    // header, one button line per record, one empty line.
    void SaveSection(const std::string& header, LineList& lines);
    void SaveSection(const std::string& header, std::vector<std::string>& lines);

    // Starts every file button (the start-up file), stopping when the user
    // presses a key or a mouse button.
    void RunAll(void* owner);
    bool DominantColours(int kind, ButtonColours& colours) const;
    int FirstIndexOfKindFrom(int kind) const;
    bool RemoveConflicts(ButtonList& newButtons, const std::string& excludedTarget, bool tell);
    int FindConflict(const ButtonRecord& candidate, const std::string& excludedTarget, bool tell) const;

    // Free buttons.
    void ShowAll();
    bool CloseFreeButtonOf(const std::string& target);
    bool SetColoursOfWindow(const FreeButtonWindow* window, const ButtonColours& colours);
    bool ChangeIconOfWindow(const FreeButtonWindow* window, const char* file, int index);
    void Notify(int code, int value);
    void RepaintMenuFunction(const std::string& name);
    // Moves every record of source here as a free button centred on point;
    // source is left with slot 0 only.
    bool AdoptAsFreeButtons(ButtonList* source, const ButtonPoint* point);

private:
    bool Refuses(const ButtonRecord* record) const;
    bool RefusesNew(const ButtonRecord* record) const;
    void Append(ButtonRecord* record);
    template <class Lines> bool LoadSectionOf(const std::string& header, const Lines& lines,
                                              bool keepFreeColours);

    std::vector<ButtonRecord*> slots_;
    int growBy_;
};

