/*
 * Fills a list box with the panel names, converted to wide text; a null box is left alone.
 */
#include "buttons/MenuEntryTable.h"

#include "framework/Text.h"
#include "framework/Win.h"

void MenuEntryTable::ListPanels(void* listBox) const
{
    HWND box = static_cast<HWND>(listBox);
    if (!box)
        return;
    SendMessageW(box, LB_RESETCONTENT, 0, 0);
    for (const std::string& name : PanelNames())
        SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fw::Wide(name).c_str()));
}
