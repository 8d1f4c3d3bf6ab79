#pragma once
// Small things the panel dialogs share.
#include "framework/Win.h"

// Restores a minimised window, shows a hidden one, and brings it to the top.
void BringDialogBack(HWND hwnd);
// The program's icon in the small size as the window's icon.
void SetSmallProgramIcon(HWND hwnd);
