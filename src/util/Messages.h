#pragma once
// The program's own window messages, all in the application range above
// 0x400, each with one name and one value; a window that speaks a new one
// adds it here. Portable: plain unsigned values, compared with the
// message numbers of the Windows code.

// To a panel window from its part host (render/PartHost.h).
constexpr unsigned kMsgCellReleased = 0x464;      // wParam part key, lParam cell index
constexpr unsigned kMsgTitleCellClicked = 0x465;  // wParam title-bar cell 2 ... 12
// wParam kDragResized (100) or 101 moved, lParam a const PixelRect* in
// screen coordinates, valid until the next drag.
constexpr unsigned kMsgWindowDragged = 0x466;

// To the frame.
constexpr unsigned kMsgPanelsReordered = 0x479;   // the order of the open panels changed
constexpr unsigned kMsgColoursChanged = 0x47A;    // a colour page changed something: refresh the dialogs
constexpr unsigned kMsgIconChanged = 0x47B;       // wParam the menu entry whose icon changed
constexpr unsigned kMsgPanelLookChanged = 0x482;  // the look of a visible panel changed
// wParam the icon's index in its file, lParam the file's text: an icon
// item dropped on a button, or to be set on the button under the pointer
// in the current panel (sent by the settings pages' icon lists).
constexpr unsigned kMsgIconDropped = 0x483;
constexpr unsigned kMsgSetIconUnderPointer = 0x486;
constexpr unsigned kMsgClosePanel = 0x48D;        // lParam the panel, or 0; quits after the last
// To the owner of a popup menu before it shows: wParam the menu's id,
// lParam the menu; the answer 0 keeps it from showing.
constexpr unsigned kMsgPreparePopup = 0x496;

// To the dialog that opened the button menu for one of its list items: a
// confirmed command (wParam list index, lParam command).
constexpr unsigned kMsgButtonCommandConfirmed = 0x47E;

// To a panel window from itself: Enter or Space, as a click on cell 1.
constexpr unsigned kMsgKeyActivation = 0x48C;

// To the panel-list dialog: a panel was activated (wParam 1).
constexpr unsigned kMsgPanelListActivated = 0x4A1;

// To the dialog that holds a list whose items can be dragged out (the panel
// list, the button search), wParam the control id, lParam the item: a drag
// of the item ended outside the dialog; a right click on a list box item;
// a right click on an item of the search's result list.
constexpr unsigned kMsgListDragEnded = 0x4A0;
constexpr unsigned kMsgListRightClick = 0x54B;
constexpr unsigned kMsgResultRightClick = 0x591;

// To the parent of a control with a font menu (fonts/FontSet.h), wParam the
// slot, lParam the point size: sent before a change (a non-zero answer
// cancels it) and posted after it.
constexpr unsigned kFontSetChanging = 1194;
constexpr unsigned kFontSetChanged = 1195;
