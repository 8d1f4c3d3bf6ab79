// The rules of the panel dialogs that need no window: the names a new panel
// may take.
#include "dialogs/NewPanelName.h"

#include "buttons/MenuEntryTable.h"
#include "util/Mbcs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Runs a table of candidate names through IsValidNewPanelName and compares each verdict with the
// expected one. Length counts in bytes, two to a kana, so sixteen kana make 32 and pass while
// seventeen make 34 and fail.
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
    // Takes the place of a disk lookup: a single file is in use, compared without letter case, so
    // "Exists" and "exists" are both refused.
    const auto exists = [](const std::string& file) { return EqualsNoCase(file, "Exists.ixx"); };
    for (const Row& r : rows)
        EXPECT_EQ(r.valid, IsValidNewPanelName(r.name, AppMenuEntryTable(), "00000000.ixx", "スタート実行ファイル.ixx",
                                               exists))
            << "[" << r.name << "]";
}
