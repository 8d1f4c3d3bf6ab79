#pragma once
// Property sheets and their pages. A page is a dialog whose PSN_*
// notifications arrive as bool virtuals; the answer to the sheet is set in
// one place.
#include "framework/Dialog.h"

#include <commctrl.h>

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
    explicit PropertySheet(const std::string& caption = std::string()) : caption_(caption) {}
    virtual ~PropertySheet();
    PropertySheet(const PropertySheet&) = delete;
    PropertySheet& operator=(const PropertySheet&) = delete;

    // The sheet does not own its pages.
    void AddPage(PropertyPage* page) { pages_.push_back(page); }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    void SetStartPage(int index) { startPage_ = index; }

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

protected:
    // Called by the sheet callback for PSCB_INITIALIZED.
    virtual void OnInitialized() {}

private:
    INT_PTR Show(HWND owner, bool modeless);
    static int CALLBACK SheetCallback(HWND hwnd, UINT message, LPARAM lParam);

    std::string caption_;
    std::wstring wideCaption_;
    std::vector<PropertyPage*> pages_;
    int startPage_ = 0;
    HWND hwnd_ = nullptr;
};

} // namespace fw
