#pragma once
// A stand-in for the program under the settings sheet: no frame, no panels,
// its own options, and a record of the menus and help topics the pages ask
// for. Shared by the sheet's tests and benchmarks.
#include "files/SettingsFile.h"
#include "options/SettingsHost.h"

#include <array>
#include <string>
#include <vector>

namespace testwin {

class StandInSettingsHost : public SettingsHost {
public:
    HWND FrameWindow() const override { return nullptr; }
    PanelWindow* CurrentPanel() const override { return nullptr; }
    PanelWindow* PanelOfWindow(HWND) const override { return nullptr; }
    FrameSettings& Settings() override { return settings; }
    void CloseOtherPanels(PanelWindow*) override {}
    void RedrawPanelButtons() override {}
    void RedrawPanels() override {}
    void ShowMainMenu(const std::string& text) override { menus.push_back(text); }
    bool ColourFreeButton(HWND, const std::array<unsigned long, 5>&) override { return false; }
    void OpenHelp(const std::string& topic) override { topics.push_back(topic); }

    FrameSettings settings;
    std::vector<std::string> menus, topics;
};

} // namespace testwin
