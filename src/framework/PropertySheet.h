#pragma once
// Property sheets and their pages. A page is a dialog whose PSN_*
// notifications arrive as bool virtuals; the answer to the sheet is set in
// one place.
#include "framework/Dialog.h"

#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace fw {

class PropertyPage : public Dialog {
public:
    explicit PropertyPage(int templateId) : Dialog(templateId) {}
    explicit PropertyPage(const DLGTEMPLATE* memoryTemplate) : Dialog(memoryTemplate) {}

    // The page description for PropertySheetW; lParam carries the object.
    PROPSHEETPAGEW Describe();
    // Enables the sheet's Apply button for this page.
    void SetModified(bool modified = true) const;
    HWND Sheet() const { return hwnd_ ? ::GetParent(hwnd_) : nullptr; }

protected:
    // true: the page may become active.
    virtual bool OnSetActive() { return true; }
    // true: the page may be left (its values are valid).
    virtual bool OnKillActive() { return Exchange(true); }
    // true: the values were applied; false keeps the sheet on the page.
    virtual bool OnApply() { return true; }
    virtual void OnReset() {}
    // true: the sheet may close on Cancel.
    virtual bool OnQueryCancel() { return true; }

    bool OnNotify(int id, NMHDR& header, LRESULT& result) override;
    // A page is never ended like a dialog: the sheet's buttons end it.
    void OnOK() override {}
    void OnCancel() override {}

    static INT_PTR CALLBACK PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

class PropertySheet {
public:
    explicit PropertySheet(const std::string& caption = std::string());
    virtual ~PropertySheet();
    PropertySheet(const PropertySheet&) = delete;
    PropertySheet& operator=(const PropertySheet&) = delete;

    // The sheet does not own its pages.
    void AddPage(PropertyPage* page) { pages_.push_back(page); }
    // Only before the window is made: the sheet takes the pages as they are then.
    void ReplacePage(int index, PropertyPage* page);
    int PageCount() const { return (int)pages_.size(); }
    PropertyPage* PageAt(int index) const;
    void SetCaption(const std::string& caption) { caption_ = caption; }
    void SetStartPage(int index) { startPage_ = index; }
    // A sheet whose pages carry every button they need: OK, Cancel and Apply
    // are hidden and disabled (so Enter presses none of them) and the sheet
    // ends below the tabs.
    void SetWithoutStandardButtons(bool without) { withoutButtons_ = without; }
    // The small icon of the sheet's caption (not owned).
    void SetSmallIcon(HICON icon) { smallIcon_ = icon; }

    // Answers PropertySheetW's result (>0 when changes were applied, 0 for
    // cancel, -1 on failure).
    INT_PTR DoModal(HWND owner);
    bool CreateModeless(HWND owner);
    // A modeless sheet closes itself after OK or Cancel; the owner's loop
    // calls this (from a filter or idle) to destroy the finished window.
    bool DestroyIfDone();
    void Destroy();

    HWND Handle() const { return hwnd_; }
    bool Exists() const { return hwnd_ && ::IsWindow(hwnd_); }
    int ActiveIndex() const;
    // The page shown now, null without a window.
    PropertyPage* ActivePage() const;
    bool SelectPage(int index) const;

protected:
    // Called by the sheet callback for PSCB_INITIALIZED, while the sheet is
    // made and before it shows.
    virtual void OnInitialized() {}
    // The sheet window's messages (of a modeless sheet) before its own
    // procedure sees them; true: handled, with result as the answer.
    virtual bool OnSheetMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }
    // WM_DESTROY of the sheet window: the window still exists.
    virtual void OnSheetDestroy() {}

private:
    class SheetWindow;
    INT_PTR Show(HWND owner, bool modeless);
    void Initialised(HWND hwnd);
    void HideStandardButtons();
    void Forget();
    static int CALLBACK SheetCallback(HWND hwnd, UINT message, LPARAM lParam);

    std::string caption_;
    std::wstring wideCaption_;
    std::vector<PropertyPage*> pages_;
    int startPage_ = 0;
    bool withoutButtons_ = false;
    HICON smallIcon_ = nullptr;
    HWND hwnd_ = nullptr;
    std::unique_ptr<SheetWindow> subclass_;
};

} // namespace fw
