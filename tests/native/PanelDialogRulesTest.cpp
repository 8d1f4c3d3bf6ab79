// The rules of the panel dialogs that need no window: the names a new panel
// may take, and the two input histories the dialogs add to.
#include "dialogs/DialogHistory.h"
#include "dialogs/NewPanelName.h"

#include "buttons/MenuEntryTable.h"
#include "files/SettingsFile.h"
#include "util/Mbcs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(NewPanelName, TakesFiveToThirtyTwoBytesOfAPlainUnusedName)
{
    struct Row {
        const char* name;
        bool valid;
    } rows[] = {
        {"ビデオ", true},        {"画像", false},           {"  ビデオ  ", true},  {"ab cd", true},
        {"", false},              {"     ", false},          {"メ ニ ュ ー", false}, {"パネルリスト", false},
        {"a.bcde", false},        {"ab/cde", false},         {"[abcde", false},     {"abc:de", false},
        {"表計算パネル", true},   {"表\\計算", false},        {"ソフト一覧", true},
        {"00000000", false},      {"スタート実行ファイル", false},
        {"12345678901234567890123456789012", true},          {"123456789012345678901234567890123", false},
        {"あいうえおかきくけこさしすせそた", true},           {"あいうえおかきくけこさしすせそたち", false},
        {"Exists", false},        {"exists", false},
    };
    const auto exists = [](const std::string& file) { return EqualsNoCase(file, "Exists.ixx"); };
    for (const Row& r : rows)
        EXPECT_EQ(r.valid, IsValidNewPanelName(r.name, AppMenuEntryTable(), "00000000.ixx", "スタート実行ファイル.ixx",
                                               exists))
            << "[" << r.name << "]";
}

// A list read from the settings file keeps the user's entries first and its
// standing texts after them, in their own order; a confirmed text goes on
// top and the list goes back whole.
TEST(DialogHistory, ReadsTheUsersEntriesBeforeTheStandingOnesAndAddsOnTop)
{
    SettingsFile file;
    file.SetPanelFileTest([](const std::string&) { return true; });
    file.SetNotifier([](const std::string&) {});
    InstallDialogHistories(file);
    FrameSettings frame;
    SettingsLines lines{std::string(), kSettingsHeader, "", "[STARTFILE]", "CurrentIni=00000000.ixx", "",
                        "[HISPANMAKE]", "ヘルプ", "仕事用パネル", "", "[HISFINDSW]", ".EXE", ""};
    ASSERT_TRUE(file.ReadLines(lines, frame).ok);

    const std::vector<std::string> panels{"", "仕事用パネル", "Windows", "メインパネル", "テキスト", "画像",
                                          "ビデオ", "メール", "サウンド", "ヘルプ"};
    EXPECT_EQ(panels, DialogHistoryEntries(kNewPanelHistoryHeader));
    // The search list tells letter case apart: ".EXE" and ".exe" both stay.
    const std::vector<std::string>& found = DialogHistoryEntries(kSearchHistoryHeader);
    ASSERT_GE(found.size(), 3u);
    EXPECT_EQ(".EXE", found[1]);
    EXPECT_EQ(".txt", found[2]);
    EXPECT_EQ(1u + 1 + 14, found.size());

    EXPECT_TRUE(AddToDialogHistory(kNewPanelHistoryHeader, "画像"));
    EXPECT_EQ("画像", DialogHistoryEntries(kNewPanelHistoryHeader)[1]);
    EXPECT_EQ(panels.size(), DialogHistoryEntries(kNewPanelHistoryHeader).size());
    EXPECT_FALSE(AddToDialogHistory(kSearchHistoryHeader, "[x"));
    EXPECT_FALSE(AddToDialogHistory(kSearchHistoryHeader, std::string(33, 'a')));
    EXPECT_FALSE(AddToDialogHistory("[HISPAGEICON]", "x"));

    SettingsLines out;
    ASSERT_TRUE(file.BuildLines(frame, SettingsWriteInput(), out));
    size_t at = 0;
    for (size_t i = 1; i < out.size() && !at; ++i)
        if (out[i] == "[HISPANMAKE]")
            at = i;
    ASSERT_GT(at, 0u);
    EXPECT_EQ("画像", out[at + 1]);
    EXPECT_EQ("仕事用パネル", out[at + 2]);
}
