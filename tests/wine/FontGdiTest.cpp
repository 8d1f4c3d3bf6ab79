/*
 * Checks the fonts that FontChoice and FontSet create and hand to controls, using real GDI objects
 * and windows. FontChoice is tested for its sizes, for keeping its fonts when a face is refused
 * and for releasing replaced ones. For FontSet a parent window with a list box records the
 * question asked before a change and can refuse it. The last test covers the list of typefaces.
 */
#include "fonts/FontFaceList.h"
#include "fonts/FontChoice.h"
#include "fonts/FontSet.h"
#include "framework/Text.h"
#include "framework/Win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes a void pointer because that is how the font classes hand out their handles. The
// description is zeroed in case the handle is null or no font.
LOGFONTW DescriptionOf(void* font)
{
    LOGFONTW lf = {};
    GetObjectW(static_cast<HFONT>(font), sizeof lf, &lf);
    return lf;
}

// A parent that answers the size-change question and counts the notices.
struct ParentLog {
    // The parent's reply: 0 lets the change go ahead, 1 refuses it.
    LRESULT answer = 0;
    int asked = 0;
    WPARAM slot = 0;
    LPARAM points = 0;
};
// Lets the plain window procedure reach the log of the running test. While it is null, ParentProc
// passes the question to the default procedure.
ParentLog* gLog = nullptr;

LRESULT CALLBACK ParentProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == kFontSetChanging && gLog) {
        ++gLog->asked;
        gLog->slot = wp;
        gLog->points = lp;
        return gLog->answer;
    }
    return DefWindowProcW(wnd, msg, wp, lp);
}

class FontSetWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZvFontTestParent";
        // The class stays registered for the life of the process. In a later test this call fails
        // and the earlier registration goes on serving.
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        list = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD, 0, 0, 100, 100, parent, nullptr,
                               wc.hInstance, nullptr);
        gLog = &log;
    }
    void TearDown() override
    {
        // Cleared before the window goes, since destroying it still sends messages to ParentProc.
        // Destroying the parent takes the child list with it.
        gLog = nullptr;
        DestroyWindow(parent);
    }
    HWND parent = nullptr;
    HWND list = nullptr;
    ParentLog log;
};

} // namespace

TEST(FontGdi, SevenSizesNormalAndBold)
{
    FontChoice fonts;
    ASSERT_TRUE(fonts.CreateFonts("ＭＳ ゴシック"));
    int previousHeight = 0;
    for (int i = 0; i < kFontSizeCount; ++i) {
        ASSERT_NE(nullptr, fonts.NormalFont(i)) << i;
        ASSERT_NE(nullptr, fonts.BoldFont(i)) << i;
        const LOGFONTW normal = DescriptionOf(fonts.NormalFont(i));
        const LOGFONTW bold = DescriptionOf(fonts.BoldFont(i));
        EXPECT_EQ(FW_NORMAL, normal.lfWeight) << i;
        EXPECT_EQ(FW_BOLD, bold.lfWeight) << i;
        EXPECT_EQ(normal.lfHeight, bold.lfHeight) << i;
        EXPECT_EQ(fw::Wide("ＭＳ ゴシック"), std::wstring(normal.lfFaceName)) << i;
        EXPECT_LT(normal.lfHeight, 0) << "character height, not cell height: " << i;
        // Heights are negative, so the sign is turned to compare sizes. Neighbouring sizes must
        // differ by at least one pixel, not merely avoid shrinking.
        EXPECT_GT(-normal.lfHeight, previousHeight) << i;
        previousHeight = -normal.lfHeight;
    }
    const ButtonFont f = fonts.FontForButton(40, 3, true);
    EXPECT_EQ(fonts.BoldFont(4), f.font);
    EXPECT_GE(f.height, -DescriptionOf(f.font).lfHeight);
}

TEST(FontGdi, UnusableFaceKeepsTheFontsInUse)
{
    FontChoice fonts;
    fonts.EnsureFonts();
    void* before = fonts.NormalFont(3);
    ASSERT_NE(nullptr, before);
    // A LOGFONT face name has room for 32 characters including the terminator, so 31 is the
    // longest that fits and 32 is the first length to refuse.
    EXPECT_FALSE(fonts.CreateFonts(std::string(32, 'W')));
    EXPECT_EQ(before, fonts.NormalFont(3));
    // The same handle value is not enough: it must still name a live font, so the refused call may
    // not have released anything.
    EXPECT_EQ(OBJ_FONT, GetObjectType(static_cast<HFONT>(before)));
    // A stored face that long is refused the same way.
    EXPECT_TRUE(fonts.ReadSettingsLine(std::string("[AppDefFontData]:;|@|;:") + std::string(40, 'W') +
                                       ":;|@|;:10000:;|@|;:"));
    // The line above was answered with true although its face was refused. Fonts and face name
    // stay those that EnsureFonts set up.
    EXPECT_EQ(before, fonts.NormalFont(3));
    EXPECT_EQ("メイリオ", fonts.FaceName());
}

TEST(FontGdi, RecreatingReleasesTheOldFonts)
{
    FontChoice fonts;
    ASSERT_TRUE(fonts.CreateFonts("ＭＳ ゴシック"));
    HFONT old = static_cast<HFONT>(fonts.NormalFont(0));
    ASSERT_TRUE(fonts.CreateFonts("ＭＳ 明朝"));
    // The handle was saved before the second CreateFonts. Type 0 shows that the replaced font was
    // deleted and not left behind.
    EXPECT_EQ(0u, GetObjectType(old));
    EXPECT_EQ("ＭＳ 明朝", fonts.FaceName());
    fonts.ReleaseFonts();
    EXPECT_FALSE(fonts.HasFonts());
}

TEST_F(FontSetWindows, SetFontGivesTheListTheStandardFontOfItsChoice)
{
    FontSet set;
    EXPECT_TRUE(set.SetFont(1389, 2, list));
    EXPECT_EQ(1, log.asked);
    EXPECT_EQ(WPARAM(1389), log.slot);
    // Choice 2 is announced to the parent as 14 points and ends as NormalFont(3), so a choice and
    // a font index are different numbers.
    EXPECT_EQ(LPARAM(14), log.points);
    // Compares handles, not descriptions: the list uses the application's shared font itself and
    // not a copy of it.
    EXPECT_EQ(AppFontSelectSet().NormalFont(3), reinterpret_cast<void*>(SendMessageW(list, WM_GETFONT, 0, 0)));
    EXPECT_EQ(2, set.ChoiceOf(1389));

    // The parent may refuse the change.
    log.answer = 1;
    EXPECT_FALSE(set.SetFont(1389, 0, list));
    // A refusal leaves both halves alone, the remembered choice and the font in the control, so
    // the two cannot drift apart.
    EXPECT_EQ(2, set.ChoiceOf(1389));
    EXPECT_EQ(AppFontSelectSet().NormalFont(3), reinterpret_cast<void*>(SendMessageW(list, WM_GETFONT, 0, 0)));

    EXPECT_FALSE(set.SetFont(1389, 3, list));
    EXPECT_FALSE(set.SetFont(1389, 1, nullptr));
}

TEST_F(FontSetWindows, ApplySlotTakesTheDefaultWhenNothingIsStored)
{
    FontSet set;
    set.ApplySlot(151, 9, list);
    // With no stored choice the default of 9 ends as choice 0, and the parent is asked about 10
    // points.
    EXPECT_EQ(LPARAM(10), log.points);
    EXPECT_EQ(0, set.ChoiceOf(151));
    // A menu command with no menu opened before has no control to change.
    EXPECT_FALSE(set.OnMenuCommand(kFontMenuFirstCommand + 1));
    EXPECT_FALSE(set.OnMenuCommand(kFontMenuFirstCommand + 3));
}

TEST(FontGdi, TypefaceListHoldsEachOfferedFamilyOnce)
{
    const std::vector<std::string>& names = FontFaceNames();
    EXPECT_LE(names.size(), size_t(kMaxFontFaces));
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(IsOfferedFontFace(names[i])) << names[i];
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(names[i], names[j]);
    }
    // Compares addresses: a second call must hand out the same list object, so a reference kept
    // from the first call refers to the same list.
    EXPECT_EQ(&names, &FontFaceNames());
}
