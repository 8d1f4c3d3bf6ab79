/*
 * Appends timing lines to a file opened on first use; one static object holds it together with the
 * length of a counter tick.
 */
#include "framework/Timing.h"

#include "framework/Win.h"

#include <cstdio>

namespace fw {

namespace {

// Read once: the switch is a property of the run.
struct TimingFile {
    FILE* file = nullptr;
    double tick = 0;
    TimingFile()
    {
        wchar_t path[MAX_PATH + 1] = {};
        const DWORD n = GetEnvironmentVariableW(L"ZV_TIMING", path, MAX_PATH);
        if (n == 0 || n >= MAX_PATH)
            return;
        LARGE_INTEGER frequency{};
        if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0)
            return;
        // Seconds per tick: at 10,000,000 ticks a second, 123,000 ticks make 0.0123 s, written as
        // 12.3 ms.
        tick = 1.0 / (double)frequency.QuadPart;
        file = _wfopen(path, L"a");
    }
};

TimingFile& Timing()
{
    static TimingFile timing;
    return timing;
}

} // namespace

bool TimingOn()
{
    return Timing().file != nullptr;
}

double TimingSeconds()
{
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart * Timing().tick;
}

void TimingLine(const char* name, double seconds)
{
    FILE* file = Timing().file;
    if (!file)
        return;
    std::fprintf(file, "%-40s %8.1f ms\n", name ? name : "?", seconds * 1000.0);
    // Flushed after each line, so that a run that ends abruptly keeps the lines written so far.
    std::fflush(file);
}

} // namespace fw
