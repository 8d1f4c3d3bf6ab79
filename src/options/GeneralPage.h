#pragma once
// The first tab, "一般": the general options of the frame. The page works
// on a copy taken each time it is shown; "新しい設定を適用" asks, then
// gives the copy to the frame and does what the changed options ask for at
// once (closing the other panels, redrawing the panel buttons).
#include "options/GeneralOptions.h"
#include "options/SettingsPage.h"

class GeneralPage : public SettingsPage {
public:
    explicit GeneralPage(SettingsSheet& sheet);

    const GeneralOptions& Working() const { return working_; }

protected:
    bool OnInit() override;
    bool OnSetActive() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool Exchange(bool save) override;

private:
    void Apply();
    void EnableMarkList();
    int CheckedRadio() const;

    GeneralOptions working_;
};
