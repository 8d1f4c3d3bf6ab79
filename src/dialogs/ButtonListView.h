#pragma once
// The result list of the button search: a report list view with the
// columns "ﾀｲﾄﾙ", "実行ﾌｧｲﾙ" and "開くﾌｧｲﾙ", whose items its parent supplies
// on demand (an owner-data list: listing every button of every panel costs
// no more than listing a few). A right click on an item selects it and
// posts the parent kMsgResultRightClick (control id, item); a left press on
// the program or document column of the selected row does nothing; an item
// dragged out of the dialog posts kMsgListDragEnded.
#include "framework/Window.h"

#include <string>

class ButtonListView : public fw::Window {
public:
    // Takes over the dialog's list view and makes its columns.
    bool TakeOver(HWND listView);

    // The three column widths become a third of the client width each.
    void FitColumns();
    // count items, all redrawn, none selected.
    void SetCount(int count);
    int Selection() const;
    void Select(int item);

    // The parent's LVN_BEGINDRAG: drags the item's picture; a drop outside
    // the dialog posts kMsgListDragEnded.
    void DragItem(int item, POINT press);
    // LVN_GETDISPINFO: fills in the text of one column.
    static void AnswerText(NMHDR& header, const std::string& text);

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int HitColumn(POINT client, int* item) const;

    int dragPending_ = 0;
    int rightItem_ = -1;
};
