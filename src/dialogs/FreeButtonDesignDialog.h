#pragma once
// The design dialog of the free buttons ("フリーボタンのデザイン設定"): a
// working look composed with six lists and a colour picker, shown at once on
// a sample free button inside the dialog, and applied, whole or one
// property at a time, to the free button the dialog works for (its target)
// or, after a question, to every free button. It also sets the outline
// colour that every free button but the current one wears.
//
// One object lives for the whole run, and so does its window (modeless,
// without owner) once made: closing hides it, and the next opening shows it
// again set up from its free button as a new one would be, because making
// its forty-odd controls and painting them the first time costs more than a
// user should wait for. While it is open it follows the free button the
// user activates, and it closes when the last free button goes.
#include "framework/Dialog.h"
#include "freebutton/FreeButtonStyle.h"
#include "render/ColourPicker.h"

#include <functional>

class FreeButtonWindow;

// What the dialog asks of the program.
class FreeButtonDesignHost {
public:
    virtual ~FreeButtonDesignHost() = default;
    // The free button is still one with a window (not gone, nor going).
    virtual bool FreeButtonExists(const FreeButtonWindow* freeButton) const = 0;
};

class FreeButtonDesignDialog : public fw::Dialog {
public:
    explicit FreeButtonDesignDialog(FreeButtonDesignHost& host);
    ~FreeButtonDesignDialog() override;

    // Opens the window for the free button, or shows the one that is open
    // (its target stays). False without a free button.
    bool OpenFor(FreeButtonWindow* freeButton);
    // Shown for a free button (closing hides the window).
    bool IsOpen() const { return open_ && Exists(); }
    // A free button became the active window: while the window is open it
    // becomes the target (the lists keep the working look). Answers whether
    // there is a target.
    bool SetTarget(FreeButtonWindow* freeButton);
    // A free button went; count are left. The target is given up (it may
    // be the one that went), and at 0 the window closes.
    void FreeButtonRemoved(int count);
    // Raised when the window was made: the idle loop calls Refresh once,
    // which loads the target again and makes the sample.
    bool RefreshRequested() const { return refreshRequest_; }
    void Refresh();
    // Hides the window; the next opening shows it again.
    void Close();
    // Destroys the window, at shutdown.
    void Destroy();

    FreeButtonWindow* Target() const { return target_; }
    FreeButtonWindow* Sample() const { return sample_; }
    // The look the lists and the two colours hold now.
    FreeButtonStyle WorkingDesign() const;
    unsigned long OutlineColour() const { return outlineColour_; }

protected:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    void OnOK() override { Close(); }
    void OnCancel() override { Close(); }
    bool OnHelp() override;
    void OnDestroy() override;

private:
    // The surface the sample is painted on.
    class Preview : public ChildPane {
    public:
        std::function<void(HDC)> paint;

    protected:
        LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    };

    bool TargetAlive() const;
    // What a new window and a shown-again one both get from the target:
    // place, lists, colours, enabled commands, the sample to come.
    void Prepare();
    // The window that was hidden, set up as a new one.
    void Reopen();
    // What closing leaves: no sample, the target unmarked.
    void Withdraw();
    FreeButtonWindow* LiveSample();
    // Lists, swatches and the sample (made when there is none) from the
    // target; withSample false leaves the sample as it is.
    void LoadFromTarget(bool withSample = true);
    void ApplyDialogValues(bool toAll, int property, bool toSample);
    void ColourPicked(unsigned long colour);
    void ShowApplyMenu(int property);
    void ListChanged(int controlId);
    void Paint(HDC dc);
    void PaintPreview(HDC dc);
    void RepaintPreview();
    void InvalidateSwatches();
    // The commands that need a target are greyed without one.
    void EnableTargetCommands();
    void FitPicker();
    void DropSample();

    FreeButtonDesignHost& host_;
    FreeButtonWindow* target_ = nullptr;
    FreeButtonWindow* sample_ = nullptr;
    int pendingProperty_ = 0;
    bool initialising_ = false;
    bool open_ = false;
    bool refreshRequest_ = false;
    unsigned long backColour_ = 0x00FF00, textColour_ = 0x000000;
    unsigned long outlineColour_ = 0x606060;
    ColourPicker picker_;
    Preview preview_;
    RECT previewRect_{0, 0, 0, 0};
    RECT backSwatch_{0, 0, 0, 0}, textSwatch_{0, 0, 0, 0}, outlineSwatch_{0, 0, 0, 0};
};
