#pragma once
// Diagnostics that never stop the program: a user's launcher must keep
// running, so a failed call or a broken invariant is written to the debugger
// output and the caller goes on with its own failure path.

namespace fw {

// Writes "where: error N (system text)" to the debugger output and answers
// the error code, so "return LogLastError(...) == 0" style checks stay short.
unsigned long LogLastError(const char* where);

// Writes one line (cp932 text) to the debugger output.
void DebugLine(const char* text);

void AssertFailed(const char* condition, const char* file, int line);

// Invariant checks fail loudly in the debugger output and count, so that a
// test can ask whether any invariant broke while it ran.
int AssertFailureCount();

} // namespace fw

#define FW_ASSERT(condition) \
    ((condition) ? (void)0 : ::fw::AssertFailed(#condition, __FILE__, __LINE__))
