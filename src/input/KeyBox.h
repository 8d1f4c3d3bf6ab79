#pragma once
// The key box: an on-screen keyboard for typing into a text field with the
// mouse alone. Each left click on a key acts on the field at once, through
// the field's own editing operations (so its undo keeps working); a right
// click closes the box. The box is modal over its owner. Between openings it
// keeps the table it showed last and its window rectangle ("[CKeyBox]").
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "input/KeyGrid.h"

#include <string>

class KeyBox : public fw::Dialog {
public:
    explicit KeyBox(HWND target);
    ~KeyBox() override;

    // Runs the box for the target field (an edit control); owner null takes
    // the field's top-level window. False, and no box, without a target
    // window or when the box could not be made.
    static bool Open(HWND owner, HWND target);
    // The box open now, or null.
    static KeyBox* Showing();
    // The table the next box starts with (the last one shown).
    static const std::string& LastTable();

    const KeyGrid& Grid() const { return grid_; }
    HWND Target() const { return target_; }

protected:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnInit() override;
    bool OnHelp() override;
    void OnDestroy() override;

private:
    void Relayout(bool fitWindow);
    void Paint();
    void DrawKey(HDC dc, const Key& key, bool pressed, bool grey) const;
    void RepaintKey(int key);
    void RepaintCharacterKeys();
    void ButtonDown(int x, int y);
    void ButtonUp(int x, int y);
    void Apply(const KeyOutcome& outcome);
    int CurrentModeKey() const;

    KeyGrid grid_;
    HWND target_;
    fw::Font font_;
    int fontPoints_ = 0;
    bool inSizeLoop_ = false;
    bool fitting_ = false;
};
