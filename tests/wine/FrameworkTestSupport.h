#pragma once
// Helpers for the Wine-run tests of real windows: dialog templates built in
// memory, finding the windows a modal loop shows, and running code from
// inside such a loop.
#include "framework/Win.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace testwin {

// A DLGTEMPLATE with items, laid out as the dialog manager reads it.
class DialogTemplate {
public:
    DialogTemplate(const std::wstring& caption, DWORD style, short cx, short cy)
    {
        Align(4);
        Dword(style | DS_SETFONT);
        Dword(0);  // extended style
        countAt_ = data_.size();
        Word(0);   // item count, filled in by Add
        Word(10);
        Word(10);
        Word((WORD)cx);
        Word((WORD)cy);
        Word(0);   // no menu
        Word(0);   // the default class
        Text(caption);
        Word(9);
        Text(L"MS Shell Dlg");
    }
    // cls: 0x0080 button, 0x0081 edit, 0x0082 static, 0x0083 list box,
    // 0x0085 combo box.
    void Add(WORD cls, WORD id, DWORD style, short x, short y, short cx, short cy,
             const std::wstring& text = std::wstring())
    {
        Align(4);
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Word((WORD)x);
        Word((WORD)y);
        Word((WORD)cx);
        Word((WORD)cy);
        Word(id);
        Word(0xFFFF);
        Word(cls);
        Text(text);
        Word(0);  // no creation data
        WORD count;
        memcpy(&count, &data_[countAt_], 2);
        ++count;
        memcpy(&data_[countAt_], &count, 2);
    }
    const DLGTEMPLATE* Get()
    {
        storage_.assign((data_.size() + 3) / 4, 0);
        memcpy(storage_.data(), data_.data(), data_.size());
        return reinterpret_cast<const DLGTEMPLATE*>(storage_.data());
    }

private:
    void Align(size_t n)
    {
        while (data_.size() % n)
            data_.push_back(0);
    }
    void Word(WORD w)
    {
        data_.push_back((uint8_t)(w & 0xFF));
        data_.push_back((uint8_t)(w >> 8));
    }
    void Dword(DWORD d)
    {
        Word((WORD)(d & 0xFFFF));
        Word((WORD)(d >> 16));
    }
    void Text(const std::wstring& s)
    {
        for (wchar_t c : s)
            Word((WORD)c);
        Word(0);
    }
    std::vector<uint8_t> data_;
    std::vector<uint32_t> storage_;
    size_t countAt_ = 0;
};

inline std::wstring ClassOf(HWND hwnd)
{
    wchar_t cls[64] = {};
    GetClassNameW(hwnd, cls, 64);
    return cls;
}

inline std::wstring TextOf(HWND hwnd)
{
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return text;
}

// The first visible top-level window of this thread with that class.
inline HWND FindThreadWindow(const wchar_t* cls)
{
    struct Search {
        const wchar_t* cls;
        HWND found;
    } search{cls, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            Search* s = reinterpret_cast<Search*>(lp);
            if (IsWindowVisible(hwnd) && ClassOf(hwnd) == s->cls) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The text of a message box (its static with id 0xFFFF).
inline std::wstring MessageBoxText(HWND box)
{
    HWND text = GetDlgItem(box, 0xFFFF);
    return text ? TextOf(text) : std::wstring();
}

// Runs the action from a timer as soon as a visible window of the class
// shows up in this thread (inside a modal loop that blocks the test), at
// most for timeoutMs; then the modal call returns. If the window never
// appears the action is called with null, and must then not block.
class WhenWindowAppears {
public:
    WhenWindowAppears(const wchar_t* cls, std::function<void(HWND)> action, int timeoutMs = 5000)
        : cls_(cls), action_(std::move(action)), ticksLeft_(timeoutMs / 20)
    {
        current_ = this;
        timer_ = SetTimer(nullptr, 0, 20, &WhenWindowAppears::Tick);
    }
    ~WhenWindowAppears()
    {
        if (timer_)
            KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    bool Fired() const { return fired_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        WhenWindowAppears* self = current_;
        if (!self || self->fired_)
            return;
        HWND found = FindThreadWindow(self->cls_);
        if (!found && --self->ticksLeft_ > 0)
            return;
        self->fired_ = true;
        KillTimer(nullptr, self->timer_);
        self->timer_ = 0;
        self->action_(found);
    }
    static inline WhenWindowAppears* current_ = nullptr;
    const wchar_t* cls_;
    std::function<void(HWND)> action_;
    int ticksLeft_;
    UINT_PTR timer_ = 0;
    bool fired_ = false;
};

// A script of steps run from a timer while the test is blocked in a modal
// loop (or several nested ones): each step's action runs once its ready
// test holds; actions only queue input or look at state, they never block in
// a loop of their own. A step that is not ready within its time fails the
// script, which then runs the give-up action (closing what is open, so the
// modal calls return).
class Steps {
public:
    using Ready = std::function<bool()>;
    using Action = std::function<void()>;

    Steps& Then(const std::string& name, Ready ready, Action action, int timeoutMs = 5000)
    {
        steps_.push_back(Step{name, std::move(ready), std::move(action), timeoutMs});
        return *this;
    }
    Steps& Do(const std::string& name, Action action)
    {
        return Then(name, [] { return true; }, std::move(action));
    }
    void OnGiveUp(Action giveUp) { giveUp_ = std::move(giveUp); }
    void Start()
    {
        current_ = this;
        next_ = 0;
        waitedMs_ = 0;
        timer_ = SetTimer(nullptr, 0, kTickMs, &Steps::Tick);
    }
    ~Steps()
    {
        if (timer_)
            KillTimer(nullptr, timer_);
        if (current_ == this)
            current_ = nullptr;
    }
    bool Done() const { return next_ == steps_.size(); }
    // The step that never became ready, empty when none failed.
    const std::string& Failed() const { return failed_; }

private:
    struct Step {
        std::string name;
        Ready ready;
        Action action;
        int timeoutMs;
    };
    static constexpr int kTickMs = 20;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        Steps* self = current_;
        // An action may send input that a nested loop dispatches while the
        // action still runs; the timer must not step in meanwhile.
        if (!self || self->busy_ || self->Done() || !self->failed_.empty())
            return;
        self->busy_ = true;
        Step& step = self->steps_[self->next_];
        if (step.ready()) {
            self->waitedMs_ = 0;
            ++self->next_;
            step.action();
        } else if ((self->waitedMs_ += kTickMs) > step.timeoutMs) {
            self->failed_ = step.name;
            if (self->giveUp_)
                self->giveUp_();
        }
        if (self->Done() || !self->failed_.empty()) {
            KillTimer(nullptr, self->timer_);
            self->timer_ = 0;
        }
        self->busy_ = false;
    }

    static inline Steps* current_ = nullptr;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int waitedMs_ = 0;
    Action giveUp_;
    std::string failed_;
    UINT_PTR timer_ = 0;
    bool busy_ = false;
};

// Dispatches what is queued, for a while (lets posted work happen).
inline void Pump(int ms = 50)
{
    DWORD until = GetTickCount() + (DWORD)ms;
    MSG msg;
    do {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while ((int)(until - GetTickCount()) > 0);
}

} // namespace testwin
