#pragma once
// What the Windows benchmarks share: the clock and the median, the timing of
// modal boxes, the system folders the program's globals hold, and a scratch
// folder of their own under the temp folder, removed with everything in it
// at the end.
#include "framework/Win.h"

#include "util/Globals.h"
#include "framework/Text.h"
#include "util/Path.h"

#include <shellapi.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Seconds on the performance counter.
inline double Seconds()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart / (double)frequency.QuadPart;
}

// The median of the values (the mean of the middle two for an even count);
// 0 for none.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The first opening of a window apart (it pays for what a run does once)
// and the best of the later ones; both -1 when it did not show.
struct Figures {
    double first = 0;
    double best = 1e30;
};

// The owner of modal boxes under measure: a box's modal loop tells its
// owner when it first runs out of messages (shown and painted), and the box
// is closed there. A plain popup of the given place, size and caption.
class BoxOwner {
public:
    BoxOwner(int x, int y, int width, int height, const wchar_t* caption = L"host")
    {
        static const bool registered = [] {
            WNDCLASSW wc = {};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.lpszClassName = kClass;
            return RegisterClassW(&wc) != 0;
        }();
        if (registered)
            hwnd_ = CreateWindowExW(0, kClass, caption, WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
    }
    ~BoxOwner()
    {
        if (hwnd_)
            DestroyWindow(hwnd_);
    }
    BoxOwner(const BoxOwner&) = delete;
    BoxOwner& operator=(const BoxOwner&) = delete;

    HWND Handle() const { return hwnd_; }

    // Seconds from the start of open (which shows a box over this window
    // and returns when it ended) until the box went idle, where close ended
    // it; -1 when it never went idle.
    static double TimeBox(const std::function<void()>& open, const std::function<void()>& close)
    {
        State().shownAfter = -1;
        State().close = close;
        State().opened = Seconds();
        open();
        State().close = nullptr;
        return State().shownAfter;
    }
    // rounds + 1 openings of a box.
    static Figures TimeBoxes(int rounds, const std::function<void()>& open, const std::function<void()>& close)
    {
        Figures f;
        for (int round = 0; round <= rounds; ++round) {
            const double shown = TimeBox(open, close);
            if (shown < 0)
                return Figures{-1, -1};
            if (round == 0)
                f.first = shown;
            else
                f.best = std::min(f.best, shown);
        }
        return f;
    }

private:
    static constexpr const wchar_t* kClass = L"ZentrovaBenchBoxOwner";
    struct Timing {
        double opened = 0;
        double shownAfter = -1;
        std::function<void()> close;
    };
    static Timing& State()
    {
        static Timing timing;
        return timing;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && State().close) {
            State().shownAfter = Seconds() - State().opened;
            auto close = State().close;
            State().close = nullptr;
            close();
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    HWND hwnd_ = nullptr;
};

// WindowsFolder, SystemFolder and their forms with a trailing backslash, as
// the program sets them up.
inline void SetSystemFolders()
{
    wchar_t buffer[MAX_PATH + 1];
    GetWindowsDirectoryW(buffer, MAX_PATH + 1);
    WindowsFolder = fw::Narrow(buffer);
    WindowsFolderSlash = WithTrailingBackslash(WindowsFolder);
    GetSystemDirectoryW(buffer, MAX_PATH + 1);
    SystemFolder = fw::Narrow(buffer);
    SystemFolderSlash = WithTrailingBackslash(SystemFolder);
}

// The temp folder's "<stem> <process id>", made (no trailing backslash).
inline std::wstring MakeScratchFolder(const std::wstring& stem)
{
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    std::wstring folder = fw::Wide(WithTrailingBackslash(fw::Narrow(temp))) + stem + L" " +
                          std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// The folder and everything in it.
inline void RemoveFolder(const std::wstring& folder)
{
    std::wstring from = folder;
    from.push_back(L'\0');   // the list of names ends in two nulls
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

} // namespace bench
