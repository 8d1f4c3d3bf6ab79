#pragma once
// The keyboard of the key box, apart from any window: the tables of
// characters its keys show, the layout of its 110 keys for a window size,
// hit-testing, and what a click on a key does. Portable, so that the tables,
// the layout arithmetic and the key actions are tested natively.
//
// A table is a name and a text of exactly 200 bytes: 100 cells of 2 bytes,
// one double-byte character, two single-byte characters ("ｶﾞ"), or one
// single-byte character and a space; a cell of two spaces is empty.
#include "util/Globals.h"

#include <string>
#include <vector>

constexpr int kModeKeyCount = 10;
constexpr int kCharKeyCount = 100;
constexpr int kTableCells = kCharKeyCount;
constexpr int kTableBytes = 2 * kTableCells;
constexpr int kKanjiPageCount = 58;
constexpr int kLevel1KanjiCount = 2965;
// Key numbers: character keys 1 ... 100, mode key n is kModeKeyStep * n.
constexpr int kModeKeyStep = 1000;

extern const char* const kKeyFontFace;    // "ＭＳ ゴシック"
extern const char* const kIndexTable;     // "漢"
extern const char* const kFirstTable;     // "Aa"

struct KeyTable {
    std::string name;
    std::string text;   // kTableBytes bytes
};

// Every table the key box knows: the seven of the mode keys ("Aa", "ｱｧ",
// "あ", "ア", "Ａ", "※", "漢") and then the 58 kanji pages in code order.
const std::vector<KeyTable>& KeyTables();
// The table of that name (exact comparison), or null.
const KeyTable* FindKeyTable(const std::string& name);
// Cell i (1 ... 100) of a table text, trailing half-width spaces removed;
// empty outside the text.
std::string TableCell(const std::string& text, int cell);
// The suffix digit of an index cell (1 ... 100): index cell + suffix names
// the kanji page it leads to.
char IndexSuffix(int cell);

// The sizes of one layout: keys of side `side` at a pitch of `pitch`, a
// margin around them and a gap between the mode row and the character rows.
struct KeyLayout {
    int points = 10;        // the key font's size
    int pitch = 24;
    int margin = 4;
    int gap = 1;
    int side = 23;
    int clientWidth = 0;    // the client area the keys need
    int clientHeight = 0;
};
// The candidate point sizes and their pitch (trunc(points x 2.4f)).
int KeyPitchFor(int points);
// The largest candidate whose pitch is at most a twelfth of the smaller
// screen side and at most (client width + client height) / 20 of the
// requested client size; the smallest when none is.
KeyLayout ChooseKeyLayout(int clientWidth, int clientHeight, int screenWidth, int screenHeight);

// What a key gives the target field.
enum class KeyEffect { None, Text, Space, Backspace, Clear };
struct KeyOutcome {
    KeyEffect effect = KeyEffect::None;
    std::string text;            // with KeyEffect::Text
    bool tableChanged = false;   // the character keys show another table
};

struct Key {
    ScreenRect rect;        // client coordinates
    std::string caption;
};

class KeyGrid {
public:
    KeyGrid();

    // Shows the named table on the character keys; a name that is not
    // registered changes nothing. True when another table is shown now.
    bool ShowTable(const std::string& name);
    const std::string& CurrentTable() const { return current_; }
    bool OnIndex() const;
    bool OnKanjiPage() const;

    void Arrange(const KeyLayout& layout);
    const KeyLayout& Layout() const { return layout_; }

    // n 1 ... 10, i 1 ... 100.
    const Key& ModeKey(int n) const;
    const Key& CharKey(int i) const;
    // The key number whose rectangle holds the client point, 0 for none.
    int KeyAt(int x, int y) const;
    ScreenRect KeyRect(int key) const;

    // The button went down on a key (0: none).
    void Press(int key) { pressed_ = key; }
    int Pressed() const { return pressed_; }
    // The button came up over keyUnder: the pressed key acts when it is the
    // same key. The pressed key is cleared either way.
    KeyOutcome Release(int keyUnder);
    // What a key does when clicked.
    KeyOutcome Act(int key);

private:
    KeyLayout layout_;
    Key modeKeys_[kModeKeyCount];
    Key charKeys_[kCharKeyCount];
    std::string current_;
    int pressed_ = 0;
};
