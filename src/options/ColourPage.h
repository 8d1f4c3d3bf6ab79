#pragma once
// The fourth tab, "カラー": colour sets of fifteen colours (three groups of
// five) kept in the colour-set list, given to the current panel whole or
// group by group, made the standard colours of new panels; single buttons
// coloured by dragging the colour sample onto a button of any panel or a
// free button, or by clicking buttons on the panel click overlay. The
// colours being prepared sit in the "brush", picked slot by slot from the
// palette and the colour picker.
#include "options/SettingsPage.h"
#include "render/ButtonGroup.h"
#include "render/ColourPicker.h"
#include "render/PartHost.h"

#include "design/PanelDesign.h"

#include <array>

class PanelWindow;

class ColourPage : public SettingsPage {
public:
    explicit ColourPage(SettingsSheet& sheet);
    ~ColourPage() override;

    void CurrentPanelChanged() override;
    void DisplayRedrawn() override;
    bool TakeDroppedButton(const ButtonRecord& button) override;

    // The brush's five colours and its selected slot.
    std::array<unsigned long, 5> Brush() const;
    int Slot() const { return slot_; }
    // The three samples' colours, group 0, 1 and 2.
    ColourSet Samples() const;

protected:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnInit() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    void Arrange();
    bool BuildParts();
    void PlaceParts();
    void SetBrush(const std::array<unsigned long, 5>& colours, int slot);
    void RepaintParts();
    void Paint();
    void FillSetList(int select);
    void SetSamples(const ColourSet& colours);
    void EnablePanelButtons();
    void SetSelected();
    void ApplyGroup(int group);
    void LeftDown(int x, int y);
    void MouseMove(WPARAM keys, int x, int y);
    void DragBrush(int x, int y);
    void StopDrag();
    void OverlayClicked(int x, int y);
    void DrawSample(const DRAWITEMSTRUCT& item);
    void DrawSetItem(const DRAWITEMSTRUCT& item);

    PartHost host_;
    ButtonGroup palette_, brush_, drag_;
    PixelRect paletteAt_, brushAt_, dragAt_;
    bool built_ = false;
    int slot_ = 1;
    ColourGroup samples_[3];
    ColourPicker picker_;
    int dragPending_ = 0;
};
