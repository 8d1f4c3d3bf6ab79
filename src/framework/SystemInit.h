#pragma once
// System services started the first time something needs them instead of at
// every start: under Wine loading the COM libraries and the common controls
// costs a start tens of milliseconds before its first window, and most runs
// never need them, or need them only later.
#include "framework/Win.h"

namespace fw {

// The thread's OLE apartment, which the shell's lookups and its execution
// of files want; started once, on the window thread. False when it could
// not be started (the caller goes on: the shell copes without one).
bool EnsureOle();
// Ends the apartment EnsureOle started (at exit).
void EndOle();

// The common control classes, before the first dialog that may hold them.
void EnsureCommonControls();

} // namespace fw
