#pragma once
// The icon, menu-button and association pages and the program choice
// dialog under panel management: what the pages ask of the frame and the
// panels (IconPagesHost), and the program choice offered when a dropped
// document has no program (ProgramChooser).
#include "launch/ProgramChooser.h"
#include "options/IconPagesHost.h"

class PanelManager;
class PanelWindow;
class SettingsSheet;

class IconPagesWiring : public IconPagesHost, public ProgramChooser {
public:
    // The three pages take their tabs of the sheet (whose window must not
    // exist yet) and the program chooser is installed. The sheet must not
    // outlive this object.
    IconPagesWiring(PanelManager& manager, SettingsSheet& sheet);
    ~IconPagesWiring() override;

    // IconPagesHost.
    bool GiveIconAt(POINT screen, const std::string& file, int index) override;
    bool GiveIconToCurrentPanel(POINT client, const std::string& file, int index) override;
    bool CurrentPanelHasMenuButton(const std::string& name) const override;
    bool AddMenuButtonToCurrentPanel(const std::string& name) override;
    void RedrawMenuButtons(const std::string& name) override;
    bool DropButton(const ButtonRecord& button) override;

    // ProgramChooser: the dialog over the frame; a program made the default
    // reaches the association page when the sheet is open.
    std::string ChooseProgram(const std::string& document) override;

private:
    bool GiveIcon(PanelWindow& panel, POINT client, const std::string& file, int index);

    PanelManager& manager_;
    SettingsSheet& sheet_;
};
