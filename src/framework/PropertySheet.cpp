/*
 * Builds property sheets from page objects and runs them modally or modelessly. Show collects the
 * page descriptions and calls PropertySheetW; during that call the sheet callback finds the object
 * through sheetBeingMade, and Initialised records, subclasses and adjusts the window before it
 * shows. Page messages enter through PageProc, which ties window and object together at
 * WM_INITDIALOG, and the sheet's notifications end in the page's virtuals. A modeless sheet is
 * also registered with App until it is destroyed. The sheet keeps plain pointers to its pages, so
 * they must outlive its window.
 */
#include "framework/PropertySheet.h"

#include "framework/App.h"
#include "framework/Debug.h"
#include "framework/Resource.h"
#include "framework/SystemInit.h"
#include "framework/Text.h"
#include "framework/Timing.h"

namespace fw {

PROPSHEETPAGEW PropertyPage::Describe()
{
    PROPSHEETPAGEW page = {};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_DEFAULT;
    page.hInstance = Instance();
    // pResource and pszTemplate share storage; PSP_DLGINDIRECT tells the sheet to read a template
    // in memory instead of a resource id.
    if (memoryTemplate_) {
        page.dwFlags |= PSP_DLGINDIRECT;
        page.pResource = memoryTemplate_;
    } else {
        page.pszTemplate = MAKEINTRESOURCEW(templateId_);
    }
    page.pfnDlgProc = &PropertyPage::PageProc;
    page.lParam = reinterpret_cast<LPARAM>(this);
    return page;
}

void PropertyPage::SetModified(bool modified) const
{
    // A page's window is made when the page is first needed; before that there is no sheet to tell
    // and the call does nothing.
    HWND sheet = Sheet();
    if (sheet)
        ::SendMessageW(sheet, modified ? PSM_CHANGED : PSM_UNCHANGED, (WPARAM)hwnd_, 0);
}

bool PropertyPage::OnNotify(int id, NMHDR& header, LRESULT& result)
{
    // Only the sheet's own notifications: a control's NM_* must not be taken
    // for a PSN_* code.
    if (header.hwndFrom != Sheet())
        return false;
    switch (header.code) {
    case PSN_SETACTIVE:
        // -1 refuses the activation, and the sheet goes on to another page.
        result = OnSetActive() ? 0 : -1;
        return true;
    case PSN_KILLACTIVE:
        // The answer is inverted: TRUE keeps the page active. By default a failed Exchange(true)
        // therefore holds the user on the page.
        result = OnKillActive() ? FALSE : TRUE;
        return true;
    case PSN_APPLY:
        // The refusal keeps the sheet open and leaves the user on the page that was showing when
        // the button was pressed, which need not be this one.
        result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return true;
    case PSN_RESET:
        OnReset();
        result = 0;
        return true;
    case PSN_QUERYCANCEL:
        // Inverted as well: TRUE stops the cancel.
        result = OnQueryCancel() ? FALSE : TRUE;
        return true;
    }
    return false;
}

INT_PTR CALLBACK PropertyPage::PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Dialog* self;
    if (message == WM_INITDIALOG) {
        // For a page, lParam points to the sheet's page description, and the object is in that
        // structure's own lParam. Later messages find it in DWLP_USER.
        const PROPSHEETPAGEW* page = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        self = page ? reinterpret_cast<Dialog*>(page->lParam) : nullptr;
        if (self) {
            // Set before Dispatch so that the page's initialisation can already use its window
            // handle.
            static_cast<PropertyPage*>(self)->hwnd_ = hwnd;
            ::SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
        }
    } else {
        self = reinterpret_cast<Dialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    }
    // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no object yet and get
    // the default handling.
    if (!self)
        return FALSE;
    if (message == WM_INITDIALOG) {
        // The page's controls were made before this; the section is the
        // page's own initialisation.
        TimedSection timed("property page initialised");
        return Dispatch(self, hwnd, message, wParam, lParam);
    }
    return Dispatch(self, hwnd, message, wParam, lParam);
}

namespace {
// PropertySheetW's callback carries no user data; the sheet being made is
// the one in this slot (sheets are made on the one UI thread).
PropertySheet* sheetBeingMade = nullptr;

// The sheet's own command ids for its standard buttons.
constexpr int kApplyButton = 0x3021;
}

// Takes over the sheet window's procedure so that the sheet object sees its
// messages first.
class PropertySheet::SheetWindow : public Window {
public:
    explicit SheetWindow(PropertySheet& sheet) : sheet_(sheet) {}

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The last message of the window: the default procedure finishes with the handle before
        // Forget clears it.
        if (message == WM_NCDESTROY) {
            LRESULT answer = DefaultProc(message, wParam, lParam);
            sheet_.Forget();
            return answer;
        }
        // After this hook WM_DESTROY still goes through OnSheetMessage and, unless handled there,
        // the default procedure.
        if (message == WM_DESTROY)
            sheet_.OnSheetDestroy();
        LRESULT result = 0;
        if (sheet_.OnSheetMessage(message, wParam, lParam, result))
            return result;
        return DefaultProc(message, wParam, lParam);
    }

private:
    PropertySheet& sheet_;
};

PropertySheet::PropertySheet(const std::string& caption) : caption_(caption) {}

PropertySheet::~PropertySheet()
{
    // The derived part is already gone here, so overrides of OnSheetDestroy and OnSheetMessage no
    // longer run. A derived class that needs them must call Destroy in its own destructor.
    Destroy();
}

void PropertySheet::ReplacePage(int index, PropertyPage* page)
{
    if (page && index >= 0 && index < (int)pages_.size())
        pages_[(size_t)index] = page;
}

PropertyPage* PropertySheet::PageAt(int index) const
{
    return index >= 0 && index < (int)pages_.size() ? pages_[(size_t)index] : nullptr;
}

INT_PTR PropertySheet::Show(HWND owner, bool modeless)
{
    if (pages_.empty())
        return -1;
    std::vector<PROPSHEETPAGEW> pages;
    pages.reserve(pages_.size());
    for (PropertyPage* page : pages_)
        pages.push_back(page->Describe());
    // Kept in a member because a modeless sheet lives on after Show returns.
    wideCaption_ = Wide(caption_);
    PROPSHEETHEADERW header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_NOCONTEXTHELP | (modeless ? PSH_MODELESS : 0) |
                     (withoutButtons_ ? PSH_NOAPPLYNOW : 0);
    header.hwndParent = owner;
    header.hInstance = Instance();
    header.pszCaption = wideCaption_.c_str();
    header.nPages = (UINT)pages.size();
    // An index out of range falls back to the first page: with three pages, 3 becomes 0.
    header.nStartPage = (startPage_ >= 0 && (size_t)startPage_ < pages.size()) ? startPage_ : 0;
    header.ppsp = pages.data();
    header.pfnCallback = &PropertySheet::SheetCallback;
    EnsureCommonControls();
    // A modal sheet keeps PropertySheetW running until it closes, and a page may open another
    // sheet meanwhile. Restoring the previous value gives the slot back to the outer sheet.
    PropertySheet* previous = sheetBeingMade;
    sheetBeingMade = this;
    INT_PTR result;
    {
        // The sheet, its tabs and its first page, shown.
        TimedSection timed("property sheet made");
        result = ::PropertySheetW(&header);
    }
    sheetBeingMade = previous;
    return result;
}

int CALLBACK PropertySheet::SheetCallback(HWND hwnd, UINT message, LPARAM lParam)
{
    // Other callback messages are ignored; only at this one is the window there to work on.
    if (message == PSCB_INITIALIZED && sheetBeingMade)
        sheetBeingMade->Initialised(hwnd);
    return 0;
}

void PropertySheet::Initialised(HWND hwnd)
{
    TimedSection timed("property sheet initialised");
    // Must come first: hiding the buttons and OnInitialized rely on the handle.
    hwnd_ = hwnd;
    subclass_.reset(new SheetWindow(*this));
    // Without the subclass the sheet still works, but OnSheetMessage, OnSheetDestroy and Forget
    // are not called.
    if (!subclass_->Subclass(hwnd))
        subclass_.reset();
    if (withoutButtons_)
        HideStandardButtons();
    if (smallIcon_)
        ::SendMessageW(hwnd, WM_SETICON, ICON_SMALL, (LPARAM)smallIcon_);
    OnInitialized();
}

void PropertySheet::HideStandardButtons()
{
    // The sheet is not shown yet: one batch hides the buttons that are
    // there to see (one by one they cost several milliseconds each).
    HWND buttons[4] = {};
    int count = 0;
    for (int id : {IDOK, IDCANCEL, IDHELP, kApplyButton}) {
        if (HWND button = ::GetDlgItem(hwnd_, id)) {
            ::EnableWindow(button, FALSE);
            // Tests the button's own style. IsWindowVisible would say no for every button, as the
            // sheet itself is still hidden.
            if (::GetWindowLongPtrW(button, GWL_STYLE) & WS_VISIBLE)
                buttons[count++] = button;
        }
    }
    // DeferWindowPos answers null on failure; the batch is then lost, so the loop stops and
    // EndDeferWindowPos is skipped.
    if (HDWP batch = count ? ::BeginDeferWindowPos(count) : nullptr) {
        for (int i = 0; i < count && batch; ++i)
            batch = ::DeferWindowPos(batch, buttons[i], nullptr, 0, 0, 0, 0,
                                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (batch)
            ::EndDeferWindowPos(batch);
    }
    HWND tab = (HWND)::SendMessageW(hwnd_, PSM_GETTABCONTROL, 0, 0);
    RECT tabRect, client, window;
    if (!tab || !::GetWindowRect(tab, &tabRect) || !::GetClientRect(hwnd_, &client) ||
        !::GetWindowRect(hwnd_, &window))
        return;
    ::MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&tabRect), 2);
    // The same margin below the tabs as beside them.
    const int wanted = tabRect.bottom + tabRect.left;
    // The window is only ever made shorter. With the tabs' left edge at 7, their bottom at 300 and
    // a client height of 340, wanted is 307 and the window loses 33 pixels.
    if (wanted <= 0 || wanted >= client.bottom)
        return;
    ::SetWindowPos(hwnd_, nullptr, 0, 0, window.right - window.left,
                   (window.bottom - window.top) - (client.bottom - wanted),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PropertySheet::Forget()
{
    if (hwnd_)
        App::RemoveModeless(hwnd_);
    hwnd_ = nullptr;
}

INT_PTR PropertySheet::DoModal(HWND owner)
{
    if (Exists())
        return -1;
    INT_PTR result = Show(owner, false);
    hwnd_ = nullptr;
    // The window is gone and none of its messages is running, so the subclass object can be freed
    // here.
    subclass_.reset();
    return result;
}

bool PropertySheet::CreateModeless(HWND owner)
{
    if (Exists())
        return false;
    // Frees the object that Destroy left behind for the previous window.
    subclass_.reset();
    INT_PTR result = Show(owner, true);
    // A modeless sheet answers its window handle on success. On failure the callback may already
    // have recorded a window, which is destroyed here.
    if (result == 0 || result == -1) {
        if (hwnd_ && ::IsWindow(hwnd_))
            ::DestroyWindow(hwnd_);
        hwnd_ = nullptr;
        return false;
    }
    hwnd_ = reinterpret_cast<HWND>(result);
    App::AddModeless(hwnd_, true);
    return true;
}

bool PropertySheet::DestroyIfDone()
{
    if (!Exists())
        return false;
    // After OK or Cancel a modeless sheet reports no current page; that is the sign that it is
    // finished.
    if (::SendMessageW(hwnd_, PSM_GETCURRENTPAGEHWND, 0, 0) != 0)
        return false;
    Destroy();
    return true;
}

void PropertySheet::Destroy()
{
    if (hwnd_) {
        HWND hwnd = hwnd_;
        App::RemoveModeless(hwnd);
        // The window may already have gone, for instance together with its owner.
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
        hwnd_ = nullptr;
    }
    // The subclass object stays until the next window: Destroy may run
    // inside one of its messages.
}

PropertyPage* PropertySheet::ActivePage() const
{
    if (!Exists())
        return nullptr;
    HWND page = (HWND)::SendMessageW(hwnd_, PSM_GETCURRENTPAGEHWND, 0, 0);
    if (!page)
        return nullptr;
    // Compares window handles, so a page whose window has not been made cannot match.
    for (PropertyPage* p : pages_)
        if (p && p->Handle() == page)
            return p;
    return nullptr;
}

bool PropertySheet::SelectPage(int index) const
{
    // The current page can refuse to be left through PSN_KILLACTIVE, which also gives false.
    return Exists() && index >= 0 && index < (int)pages_.size() &&
           ::SendMessageW(hwnd_, PSM_SETCURSEL, (WPARAM)index, 0) != FALSE;
}

int PropertySheet::ActiveIndex() const
{
    if (!Exists())
        return -1;
    HWND tab = (HWND)::SendMessageW(hwnd_, PSM_GETTABCONTROL, 0, 0);
    // Asks the tab control for its selected tab, counted from 0; without a tab control the answer
    // is -1.
    return tab ? (int)::SendMessageW(tab, TCM_GETCURSEL, 0, 0) : -1;
}

} // namespace fw
