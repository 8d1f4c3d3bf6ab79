/*
 * Opens the standard font dialog as a real window, works its controls through window messages and
 * compares the result with the application's font set. The fixture is also the owner the dialog
 * reports to: its counters show which notices were given, and its rectangle is where the dialog
 * leaves its place and looks for it again. The tests change the one font set the whole process
 * shares, so the face and scale step are saved before a test and restored after it. Messages are
 * pumped after an opening, before the window is examined.
 */
#include "FrameworkTestSupport.h"

#include "services/Placement.h"
#include "dialogs/StandardFontDialog.h"
#include "fonts/FontFaceList.h"
#include "fonts/FontChoice.h"
#include "framework/ComboBox.h"
#include "framework/ListBox.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "res/FontDialogIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string TextOf(HWND hwnd)
{
    return fw::WindowRef(hwnd).Text();
}

// Walks the direct children in their z-order, which in a dialog follows the order of the template.
// The texts can therefore be compared with an ordered list.
std::vector<std::string> StaticTexts(HWND dialog)
{
    std::vector<std::string> texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (testwin::ClassOf(child) == L"Static")
            texts.push_back(TextOf(child));
    return texts;
}

LOGFONTW DescriptionOf(HFONT font)
{
    // Zeroed first, so a handle that is no font gives an empty face name and height 0 instead of
    // stray stack contents.
    LOGFONTW lf = {};
    GetObjectW(font, sizeof lf, &lf);
    return lf;
}

// Turns a pixel height back into points, the reverse of height = points * dpi / 72. At 96 dpi 14
// points become 19 pixels, and MulDiv(19, 72, 96) rounds 14.25 back to 14. The sign is dropped
// because a negative lfHeight only marks a character height.
int PointsOf(const LOGFONTW& lf)
{
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return MulDiv(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 72, dpi);
}

// Picks an item of a list as the user does: the selection, then its
// notification to the dialog.
void ChooseFace(HWND dialog, int index)
{
    HWND faces = GetDlgItem(dialog, IDC_FONT_FACES);
    SendMessageW(faces, CB_SETCURSEL, index, 0);
    // CB_SETCURSEL sent by a program raises no CBN_SELCHANGE, so without this line the dialog
    // would not learn of the new choice.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FONT_FACES, CBN_SELCHANGE), (LPARAM)faces);
}

// The list box counterpart of ChooseFace. LB_SETCURSEL is just as silent, so the notification is
// again sent by hand.
void ChooseScale(HWND dialog, int index)
{
    HWND scales = GetDlgItem(dialog, IDC_FONT_SCALES);
    SendMessageW(scales, LB_SETCURSEL, index, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FONT_SCALES, LBN_SELCHANGE), (LPARAM)scales);
}

// The dialog the opener makes, over the application's font set, with its
// rectangle kept here and the hooks counted. The font set is put back
// afterwards.
class FontDialog : public ::testing::Test, public StandardFontOwner {
protected:
    HWND FontDialogOwner() override { return nullptr; }
    // Hands out the fixture's own rectangle by reference. A test can read what closing stored
    // there and can set it before the next opening.
    ScreenRect& FontDialogRect() override { return rect; }
    void StandardFontChanged() override { ++redraws; }
    void TellSettingsSheetFont() override { ++sheetNotices; }
    void RefreshFontLists() override { ++listRefreshes; }

    void SetUp() override
    {
        savedFace_ = AppFontSelectSet().FaceName();
        savedStep_ = AppFontSelectSet().ScaleStep();
        SetStandardFontOwner(this);
        // Keeps the order of FontFaceNames(), which need not be the order in the combo box. The
        // tests therefore look up a face's index with FindExact.
        for (const std::string& name : FontFaceNames())
            if (IsUsableFontFace(name))
                usableFaces.push_back(name);
    }
    void TearDown() override
    {
        // The dialog is closed while this object is still registered, because closing writes the
        // window's place through the owner. Taking the owner away first would leave it nowhere to
        // write.
        CloseStandardFontDialog();
        SetStandardFontOwner(nullptr);
        AppFontSelectSet().CreateFonts(savedFace_);
        AppFontSelectSet().SetScaleStep(savedStep_);
    }

    HWND Open()
    {
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. Callers check the returned handle themselves.
        EXPECT_TRUE(OpenStandardFontDialog(nullptr));
        testwin::Pump(20);
        return StandardFontDialogWindow();
    }

    ScreenRect rect;
    // The framework builds a new fixture for each test, so these start at 0 every time and a test
    // can compare absolute counts.
    int redraws = 0, sheetNotices = 0, listRefreshes = 0;
    std::vector<std::string> usableFaces;

private:
    std::string savedFace_;
    int savedStep_ = kDefaultFontScaleStep;
};

} // namespace

TEST_F(FontDialog, OpensWithItsTextsAndTheCurrentSettings)
{
    ASSERT_FALSE(usableFaces.empty()) << "the display offers no typeface";
    const std::string current = usableFaces.back();
    ASSERT_TRUE(AppFontSelectSet().CreateFonts(current));
    // Face and step are set before Open, as the test is about what the dialog picks up from the
    // font set when it is made.
    AppFontSelectSet().SetScaleStep(2);

    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_EQ("標準のフォントを設定", TextOf(dialog));
    EXPECT_EQ("フォントを設定", TextOf(GetDlgItem(dialog, IDOK)));
    EXPECT_EQ("閉　じ　る", TextOf(GetDlgItem(dialog, IDCANCEL)));
    EXPECT_EQ((std::vector<std::string>{"フォント名", "標準のフォントサイズ"}), StaticTexts(dialog));
    HWND sample = GetDlgItem(dialog, IDC_FONT_SAMPLE);
    EXPECT_EQ("FontSample フォントサンプル　書体見本", TextOf(sample));
    EXPECT_TRUE(GetWindowLongPtrW(sample, GWL_STYLE) & ES_READONLY);

    fw::ListBox scales(GetDlgItem(dialog, IDC_FONT_SCALES));
    // A caption's index is the scale step it stands for: step 2, set above, must show the third
    // caption as selected.
    const std::vector<std::string> captions = {"小さい", "かなり小さい", "すこし小さい", "ふつう",
                                               "すこし大きい", "かなり大きい", "大きい"};
    // Fatal on purpose: the loop below runs to the list's own count and would index past the
    // captions if the list were longer.
    ASSERT_EQ((int)captions.size(), scales.Count());
    for (int i = 0; i < scales.Count(); ++i)
        EXPECT_EQ(captions[i], scales.ItemText(i)) << i;
    EXPECT_EQ(2, scales.Selection());

    // Every usable offered face once, in sorted order, the current one chosen.
    fw::ComboBox faces(GetDlgItem(dialog, IDC_FONT_FACES));
    // Equal counts, together with every usable face being found below, leave no room for extra
    // entries in the list.
    ASSERT_EQ((int)usableFaces.size(), faces.Count());
    for (int i = 1; i < faces.Count(); ++i)
        EXPECT_LE(lstrcmpiW(fw::Wide(faces.ItemText(i - 1)).c_str(), fw::Wide(faces.ItemText(i)).c_str()), 0)
            << faces.ItemText(i - 1) << " before " << faces.ItemText(i);
    for (const std::string& name : usableFaces)
        EXPECT_GE(faces.FindExact(name), 0) << name;
    ASSERT_GE(faces.Selection(), 0);
    EXPECT_EQ(current, faces.ItemText(faces.Selection()));

    // Nothing to set yet; the sample shows the face at 14 points.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    const LOGFONTW lf = DescriptionOf((HFONT)SendMessageW(sample, WM_GETFONT, 0, 0));
    EXPECT_EQ(current, fw::Narrow(lf.lfFaceName));
    EXPECT_EQ(kFontSamplePoints, PointsOf(lf));
    // The counters only go up, so a sum of 0 means that none of the three notices was sent by
    // opening alone.
    EXPECT_EQ(0, redraws + sheetNotices + listRefreshes);
}

TEST_F(FontDialog, ChosenFaceAndScaleReachTheFontSet)
{
    if (usableFaces.size() < 2)
        GTEST_SKIP() << "the display offers fewer than two typefaces";
    ASSERT_TRUE(AppFontSelectSet().CreateFonts(usableFaces[0]));
    AppFontSelectSet().SetScaleStep(kDefaultFontScaleStep);
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    HWND setButton = GetDlgItem(dialog, IDOK);

    // Enter while the button is off sets nothing.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)setButton);
    // The command went straight to the dialog, past the disabled button. The handler itself has to
    // notice that there is nothing to set.
    EXPECT_EQ(0, redraws);

    fw::ComboBox faces(GetDlgItem(dialog, IDC_FONT_FACES));
    const int other = faces.FindExact(usableFaces[1]);
    ASSERT_GE(other, 0);
    // Fetched before the new choice, since the control gives only its present font and the old
    // handle is needed for the release check.
    HFONT before = (HFONT)SendDlgItemMessageW(dialog, IDC_FONT_SAMPLE, WM_GETFONT, 0, 0);
    ChooseFace(dialog, other);
    const std::string chosen = faces.ItemText(other);
    HFONT sampleFont = (HFONT)SendDlgItemMessageW(dialog, IDC_FONT_SAMPLE, WM_GETFONT, 0, 0);
    EXPECT_EQ(chosen, fw::Narrow(DescriptionOf(sampleFont).lfFaceName));
    // GetObjectType answers 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(0u, GetObjectType(before)) << "the previous sample font is released";
    EXPECT_TRUE(IsWindowEnabled(setButton));
    EXPECT_EQ(usableFaces[0], AppFontSelectSet().FaceName()) << "choosing alone sets nothing";

    SendMessageW(setButton, BM_CLICK, 0, 0);
    EXPECT_EQ(chosen, AppFontSelectSet().FaceName());
    // Looks at a real font of the set, so a new name stored without new fonts being made would be
    // caught.
    EXPECT_EQ(chosen, fw::Narrow(DescriptionOf((HFONT)AppFontSelectSet().NormalFont(0)).lfFaceName));
    EXPECT_FALSE(IsWindowEnabled(setButton));
    EXPECT_EQ(1, redraws);
    EXPECT_EQ(1, sheetNotices);
    EXPECT_EQ(1, listRefreshes);

    // Choosing the face in use again leaves the button off.
    ChooseFace(dialog, other);
    EXPECT_FALSE(IsWindowEnabled(setButton));

    ChooseScale(dialog, 5);
    // A scale is taken over as soon as it is chosen, with no press of the button, unlike a face.
    // Redraws and sheet notices therefore go from 1 to 2 here.
    EXPECT_EQ(5, AppFontSelectSet().ScaleStep());
    EXPECT_FLOAT_EQ(1.2904961f, AppFontSelectSet().Scale());
    EXPECT_EQ(2, redraws);
    EXPECT_EQ(2, sheetNotices);
    EXPECT_EQ(1, listRefreshes) << "a new scale leaves the lists alone";
}

TEST_F(FontDialog, OpeningAgainBringsBackTheOneDialog)
{
    HWND first = Open();
    ASSERT_NE(nullptr, first);
    // A plain popup of the same thread, put on top of the z-order to cover the dialog. The second
    // opening has to raise the dialog past it.
    HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    EXPECT_TRUE(OpenStandardFontDialog(nullptr));
    EXPECT_EQ(first, StandardFontDialogWindow());
    int dialogs = 0;
    // Visits the top-level windows of this thread and counts those of the system's dialog class.
    // The lambda captures nothing, as a Windows callback requires, so the counter travels through
    // the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            if (testwin::ClassOf(hwnd) == L"#32770")
                ++*reinterpret_cast<int*>(lp);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&dialogs));
    EXPECT_EQ(1, dialogs);
    // Raised above the window that covered it.
    for (HWND h = GetWindow(first, GW_HWNDPREV); h; h = GetWindow(h, GW_HWNDPREV))
        EXPECT_NE(other, h) << "still below the other window";

    // A minimized dialog is the other state to recover from: opening must restore the same window,
    // not just bring its icon forward.
    ShowWindow(first, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(first));
    EXPECT_TRUE(OpenStandardFontDialog(nullptr));
    EXPECT_EQ(first, StandardFontDialogWindow());
    EXPECT_FALSE(IsIconic(first));
    EXPECT_TRUE(IsWindowVisible(first));
    DestroyWindow(other);
}

TEST_F(FontDialog, ClosingKeepsItsPlaceForTheNextOpening)
{
    HWND dialog = Open();
    ASSERT_NE(nullptr, dialog);
    RECT r;
    GetWindowRect(dialog, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    EXPECT_GE(w, 100);
    EXPECT_GE(h, 100);
    EXPECT_LE(w, 800) << "the settings file would not read it back";
    EXPECT_LE(h, 800);
    SetWindowPos(dialog, nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    // Taken before the click, because the sample control is gone with the dialog and could not be
    // asked afterwards.
    HFONT sampleFont = (HFONT)SendDlgItemMessageW(dialog, IDC_FONT_SAMPLE, WM_GETFONT, 0, 0);
    SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_EQ(nullptr, StandardFontDialogWindow());
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(0u, GetObjectType(sampleFont)) << "the sample font is released";
    EXPECT_EQ(120, rect.left);
    EXPECT_EQ(90, rect.top);
    // Position and size are both stored: the dialog was moved to 120, 90 with its size kept, so
    // the right edge is 120 + w.
    EXPECT_EQ(120 + w, rect.right);
    EXPECT_EQ(90 + h, rect.bottom);

    // A remembered rectangle gives the corner; the size stays the dialog's own.
    rect = ScreenRect{150, 110, 150 + w + 300, 110 + h + 200};
    dialog = Open();
    ASSERT_NE(nullptr, dialog);
    GetWindowRect(dialog, &r);
    EXPECT_EQ(150, r.left);
    EXPECT_EQ(110, r.top);
    // The stored rectangle was 300 wider and 200 higher than the dialog, yet it opens at w by h. A
    // stale size must not stretch it.
    EXPECT_EQ(w, r.right - r.left);
    EXPECT_EQ(h, r.bottom - r.top);

    // The frame's close request closes it at once, with its place kept.
    SetWindowPos(dialog, nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CloseStandardFontDialog();
    EXPECT_EQ(nullptr, StandardFontDialogWindow());
    EXPECT_EQ(60, rect.left);
    EXPECT_EQ(70, rect.top);

    // The system close does the same.
    dialog = Open();
    ASSERT_NE(nullptr, dialog);
    SetWindowPos(dialog, nullptr, 80, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Takes the route of the title bar's close box, so it tests a third way of closing besides the
    // button and CloseStandardFontDialog.
    SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    testwin::Pump(20);
    EXPECT_EQ(nullptr, StandardFontDialogWindow());
    EXPECT_EQ(80, rect.left);
    EXPECT_EQ(40, rect.top);
}
