/*
 * Turns failures into lines of debugger output and lets execution continue. A failed assertion is
 * formatted, sent through DebugLine and counted in a process-wide atomic that code here only ever
 * raises, so a caller interested in one stretch of work compares AssertFailureCount before and
 * after it.
 */
#include "framework/Debug.h"

#include "framework/Text.h"
#include "framework/Win.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace fw {

namespace {
std::atomic<int> assertFailures{0};
}

unsigned long LogLastError(const char* where)
{
    // Read before anything else, since the calls below may overwrite the thread's last error; it
    // is put back at the end for callers that query it again.
    DWORD code = GetLastError();
    wchar_t* message = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::wstring line = Wide(where ? where : "?");
    wchar_t number[32];
    swprintf(number, 32, L": error %lu ", (unsigned long)code);
    line += number;
    if (message) {
        line += message;
        LocalFree(message);
    }
    // System messages normally end in a line break already, so one is added only when missing.
    if (line.empty() || line.back() != L'\n')
        line += L"\r\n";
    OutputDebugStringW(line.c_str());
    SetLastError(code);
    return code;
}

void DebugLine(const char* text)
{
    std::wstring line = Wide(text ? text : "");
    line += L"\r\n";
    OutputDebugStringW(line.c_str());
}

void AssertFailed(const char* condition, const char* file, int line)
{
    ++assertFailures;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "assertion failed: %s (%s:%d)", condition ? condition : "",
                  file ? file : "", line);
    DebugLine(buffer);
}

int AssertFailureCount()
{
    return assertFailures;
}

} // namespace fw
