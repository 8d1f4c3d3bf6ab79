// How long the icon, menu-button and association pages and the program
// choice dialog take to show, from the call that opens them until every
// message they caused is handled (they are shown and painted by then): a
// page chosen in the settings sheet, the dialog until its modal loop
// first waits for input. Also how long the icon grid takes to fill from a
// folder of a thousand icon files (it fills a slice at a time and shows its
// first icons at once). The rule for windows is 100 ms; each figure is the
// best of a few openings, the first opening (fonts, icons, folder listings)
// apart.
#include "framework/Win.h"

#include "BenchSupport.h"

#include "WinFileSupport.h"
#include "wine/FrameworkTestSupport.h"
#include "wine/SettingsSheetSupport.h"
#include "dialogs/ProgramChoiceDialog.h"
#include "options/AssociationPage.h"
#include "options/IconPage.h"
#include "options/IconPagesHost.h"
#include "options/MenuButtonPage.h"
#include "options/SettingsSheet.h"
#include "res/IconPagesIds.h"
#include "services/ScreenArea.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kRounds = 5;

using bench::Seconds;

double opened = 0;

using bench::Figures;

class QuietPagesHost : public IconPagesHost {
public:
    bool GiveIconAt(POINT, const std::string&, int) override { return false; }
    bool GiveIconToCurrentPanel(POINT, const std::string&, int) override { return false; }
    bool CurrentPanelHasMenuButton(const std::string&) const override { return false; }
    bool AddMenuButtonToCurrentPanel(const std::string&) override { return false; }
    void RedrawMenuButtons(const std::string&) override {}
    bool DropButton(const ButtonRecord&) override { return false; }
};

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}


// From opened (open may set it later than its start) until every message
// the opening caused is handled.
Figures Measure(const std::function<bool()>& open, const std::function<void()>& close)
{
    Figures f;
    for (int round = 0; round <= kRounds; ++round) {
        opened = Seconds();
        if (!open())
            return Figures{-1, -1};
        Pump();
        const double took = Seconds() - opened;
        close();
        Pump();
        if (round == 0)
            f.first = took;
        else
            f.best = std::min(f.best, took);
    }
    return f;
}

void Report(const char* what, const Figures& f, const char* rule = "rule 100 ms")
{
    if (f.best < 0) {
        std::printf("%s: did not show\n", what);
        return;
    }
    std::printf("%s: %.1f ms (the first time %.1f ms); %s\n", what, f.best * 1000.0, f.first * 1000.0, rule);
}

} // namespace

int main()
{
    bench::SetSystemFolders();
    RefreshUsableScreenArea();
    InitCommonControls();

    testwin::StandInSettingsHost host;
    QuietPagesHost pagesHost;
    SettingsSheet sheet(host);
    IconPage* icons = new IconPage(sheet, pagesHost);
    sheet.InstallPage(SettingsTab::Associations, std::unique_ptr<SettingsPage>(new AssociationPage(sheet, pagesHost)));
    sheet.InstallPage(SettingsTab::Icons, std::unique_ptr<SettingsPage>(icons));
    sheet.InstallPage(SettingsTab::MenuButtons, std::unique_ptr<SettingsPage>(new MenuButtonPage(sheet, pagesHost)));
    // Each page is measured as a tab of the sheet, open already on its
    // general page: the page chosen, its window made and shown.
    const struct {
        const char* name;
        SettingsTab tab;
    } pages[] = {{"association page", SettingsTab::Associations},
                 {"icon page", SettingsTab::Icons},
                 {"menu-button page", SettingsTab::MenuButtons}};
    for (const auto& p : pages) {
        Report(p.name, Measure(
                           [&] {
                               if (!sheet.Open())
                                   return false;
                               Pump();
                               opened = Seconds();
                               sheet.SelectPage(int(p.tab));
                               return true;
                           },
                           [&] { sheet.Close(); }));
    }
    Report("the sheet itself on its general page", Measure([&] { return sheet.Open(); }, [&] { sheet.Close(); }),
           "for comparison");

    {
        bench::BoxOwner owner(100, 100, 300, 80);
        std::unique_ptr<ProgramChoiceDialog> dialog;
        Report("program choice dialog", bench::BoxOwner::TimeBoxes(
                                            kRounds,
                                            [&] {
                                                dialog.reset(new ProgramChoiceDialog);
                                                dialog->documentPath = WindowsFolder + "\\報告書.zvq";
                                                dialog->DoModal(owner.Handle());
                                            },
                                            [&] { dialog->End(IDCANCEL); }));
    }

    // The grid from a thousand icon files: the first icons at once, all of
    // them a slice at a time.
    const std::wstring folder = bench::MakeScratchFolder(L"zv icon bench");
    const std::string icon = testfiles::IconFileBytes(11);
    std::vector<std::string> files{std::string()};
    for (int i = 0; i < 1000; ++i) {
        const std::string path = fw::Narrow(folder) + "\\i" + std::to_string(1000 + i) + ".ico";
        testfiles::WriteWhole(path, icon);
        files.push_back(path);
    }
    if (sheet.Open()) {
        sheet.SelectPage(int(SettingsTab::Icons));
        Pump();
        IconGrid& grid = icons->Grid();
        const double start = Seconds();
        grid.ShowIcons(std::string(), nullptr, files);
        const double firstSlice = Seconds() - start;
        const int firstIcons = grid.Count();
        MSG msg;
        while (grid.Filling() && GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
        std::printf("icon grid, 1000 icon files: the first %d icons after %.1f ms, all %d after %.0f ms; "
                    "yardstick: the page stays answering (a slice is 25 ms)\n",
                    firstIcons, firstSlice * 1000.0, grid.Count(),
                    (Seconds() - start) * 1000.0);
        sheet.Close();
    }
    bench::RemoveFolder(folder);
    return 0;
}
