// How long the boxes a user opens take to show, from the call that opens
// them to the moment their modal loop first waits for input (everything is
// shown and painted by then): the key box, the input-history popup of a
// full multi-column list, the long-text box and the input-string dialog;
// and the modeless free-button design dialog from the call that opens it to
// its painted window (its sample comes at the first pause, reported apart).
// The design dialog's window is made at the first opening and shown again
// at the later ones, so the first opening is the one made from the
// template.
// The rule is 100 ms; each figure is the best of a few openings, the first
// opening (fonts and tables made) apart.
#include "framework/Win.h"

#include "BenchSupport.h"

#include "util/Globals.h"
#include "services/ScreenArea.h"
#include "buttons/ButtonList.h"
#include "dialogs/FreeButtonDesignDialog.h"
#include "fonts/FontChoice.h"
#include "framework/Dialog.h"
#include "freebutton/FreeButtonWindow.h"
#include "input/InputHistory.h"
#include "input/InputHistoryPopup.h"
#include "input/KeyBox.h"
#include "input/LongTextDialog.h"
#include "input/TextPromptDialog.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "buttons/ButtonRecord.h"

namespace {

constexpr int kRounds = 5;

using bench::Seconds;

// The design dialog's sample comes at the first pause after the dialog
// showed: how long after, in the best round. And the median of its later
// openings, as the machine's load spreads them.
double sampleAfter = 0;
double designMedian = 0;

using bench::Figures;

Figures Measure(const std::function<void()>& open, const std::function<void()>& close)
{
    return bench::BoxOwner::TimeBoxes(kRounds, open, close);
}

void Report(const char* what, const Figures& f)
{
    if (f.best < 0) {
        std::printf("%s: did not show\n", what);
        return;
    }
    std::printf("%s: %.1f ms to show (the first opening %.1f ms); rule 100 ms\n", what, f.best * 1000.0,
                f.first * 1000.0);
}

// The free buttons' side of the frame, as little as the dialog needs.
class FreeOwner : public FreeButtonOwner, public FreeButtonDesignHost {
public:
    explicit FreeOwner(HWND frame) : frame_(frame) {}
    HWND FrameWindow() const override { return frame_; }
    void WindowMade(FreeButtonWindow& w) override { live_.push_back(&w); }
    void WindowGone(FreeButtonWindow& w) override { live_.erase(std::remove(live_.begin(), live_.end(), &w), live_.end()); }
    bool FreeButtonExists(const FreeButtonWindow* w) const override
    {
        return w && std::find(live_.begin(), live_.end(), w) != live_.end() && IsWindow(w->Hwnd());
    }

private:
    HWND frame_;
    std::vector<const FreeButtonWindow*> live_;
};

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A free button of a real program (with its icon) and its design dialog,
// opened and closed a few times.
Figures MeasureFreeButtonDesign(HWND frame)
{
    FreeOwner owner(frame);
    ButtonList list;
    const std::string program = WindowsFolderSlash + "notepad.exe";
    ButtonRecord* record =
        ButtonRecord::CreateButton(false, false, kFileButton, "メモ帳", program.c_str(), nullptr, nullptr, 0, kShowNormal);
    if (!record || !list.Add(record)) {
        delete record;
        return Figures{-1, -1};
    }
    FreeButtonWindow* free = new FreeButtonWindow(owner);
    if (!free->Create(list, *record)) {
        delete free;
        return Figures{-1, -1};
    }
    record->freeButtonWindow = free;
    FreeButtonDesignDialog dialog(owner);
    Figures f;
    std::vector<double> later;
    for (int round = 0; round <= kRounds; ++round) {
        Pump();
        const double start = Seconds();
        if (!dialog.OpenFor(free))
            return Figures{-1, -1};
        RedrawWindow(dialog.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        GdiFlush();
        const double shown = Seconds();
        // The first pause: the sample is made and painted.
        if (dialog.RefreshRequested())
            dialog.Refresh();
        GdiFlush();
        const double took = shown - start, sample = Seconds() - shown;
        if (round == 0) {
            f.first = took;
        } else {
            later.push_back(took);
            if (took < f.best) {
                f.best = took;
                sampleAfter = sample;
            }
        }
        dialog.Close();
        Pump();
    }
    designMedian = bench::Median(later);
    // As at shutdown: the window goes before the free buttons.
    dialog.Destroy();
    free->Destroy();
    Pump();
    return f;
}

} // namespace

int main()
{
    bench::SetSystemFolders();
    RefreshUsableScreenArea();
    AppFontSelectSet().EnsureFonts();

    bench::BoxOwner owner(100, 100, 300, 80);
    HWND host = owner.Handle();
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 200,
                                24, host, (HMENU)100, GetModuleHandleW(nullptr), nullptr);
    if (!host || !edit) {
        std::printf("dialog bench: the host window could not be made\n");
        return 1;
    }

    Report("key box", Measure([&] { KeyBox::Open(host, edit); },
                              [] {
                                  if (KeyBox* box = KeyBox::Showing())
                                      box->End(IDCANCEL);
                              }));

    InputHistory names;
    names.Configure("[HISPANMAKE]", 50, 150, true, 30, "");
    for (int i = 1; i <= 51; ++i)
        names.Add("パネル名 " + std::to_string(i));
    Report("input-history popup (51 entries, columns)", Measure([&] { PickFromHistory(&names, host, edit); },
                                                                [] {
                                                                    if (InputHistoryPopup* p =
                                                                            InputHistoryPopup::Showing())
                                                                        p->End(IDCANCEL);
                                                                }));

    SetWindowTextW(edit, L"メインパネル");
    Report("long-text box", Measure([&] { OpenLongTextBox(host, edit, &names); },
                                    [] {
                                        if (LongTextDialog* box = LongTextDialog::Showing())
                                            box->End(IDCANCEL);
                                    }));

    TextPrompt prompt;
    prompt.caption = "デザインの名前を指定";
    prompt.history = &names;
    Report("input-string dialog", Measure([&] { AskForText(host, prompt); },
                                          [] {
                                              if (TextPromptDialog* d = TextPromptDialog::Showing())
                                                  d->End(IDCANCEL);
                                          }));

    // The free buttons' owner is the frame, off the screen as the program's.
    bench::BoxOwner offScreen(5100, 5100, 150, 25, L"Zentrova");
    HWND frame = offScreen.Handle();
    const Figures design = frame ? MeasureFreeButtonDesign(frame) : Figures{-1, -1};
    Report("free-button design dialog", design);
    if (design.best >= 0) {
        std::printf("  the median of the later openings %.1f ms\n", designMedian * 1000.0);
        std::printf("  its sample painted %.1f ms later, at the first pause\n", sampleAfter * 1000.0);
    }
    if (frame)
        DestroyWindow(frame);
    DestroyWindow(host);
    return 0;
}
