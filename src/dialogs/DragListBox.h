#pragma once
// A list box of a dialog whose items can be dragged out of it: a left press
// on an item and a move start the list drag of the drag service; a drop
// outside the dialog posts the dialog kMsgListDragEnded (control id, item).
// A right press and release on the same item selects it and posts
// kMsgListRightClick.
#include "framework/Window.h"

#include <string>
#include <vector>

class DragListBox : public fw::Window {
public:
    // Takes over the dialog's list box.
    bool TakeOver(HWND listBox) { return Subclass(listBox); }
    // The items anew, none selected, drawn once at the end. The box is let
    // go of while it is filled: every message to a control taken over
    // passes its subclass chain, which costs a property look-up or two each
    // time (under Wine a call to its server), and a few hundred names made
    // the list take a good part of a second.
    void Fill(const std::vector<std::string>& items);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int ItemAt(int x, int y, RECT* rect = nullptr) const;

    int dragPending_ = 0;
    int pressedItem_ = -1;
    int rightItem_ = -1;
};
