#pragma once
// The module whose resources the program uses, and loaders for them.
#include "framework/Win.h"

#include <string>

namespace fw {

// The program's module; set once at start-up, the process image otherwise.
HINSTANCE Instance();
void SetInstance(HINSTANCE instance);

// A string-table entry as cp932; empty when the entry is missing.
std::string LoadResourceString(unsigned id);

// An icon resource at the given size (0: the system's large icon size); the
// caller owns it (DestroyIcon). Null when missing.
HICON LoadIconResource(int id, int cx = 0, int cy = 0);

} // namespace fw
