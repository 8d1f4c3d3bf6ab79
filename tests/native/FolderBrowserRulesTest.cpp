// The texts and paths of the folder browser lists: drive entries, the path
// as levels (double-byte names whose trail byte is a backslash included),
// the folder remembered per drive, the type patterns.
#include "render/FolderBrowserRules.h"

#include <gtest/gtest.h>

// An entry is a single letter between "[-" and "-]", written in lower case. Anything else gives
// letter 0 and an empty label. The label shows the letter in upper case behind four blanks.
TEST(FolderBrowserRules, DriveEntriesAndLabels)
{
    EXPECT_EQ("[-c-]", DriveEntryText('C'));
    EXPECT_EQ('c', DriveLetterOfEntry("[-c-]"));
    for (const char* bad : {"[-c]", "[-cc-]", "c", "[-1-]", ""})
        EXPECT_EQ(0, DriveLetterOfEntry(bad)) << bad;
    EXPECT_EQ("    C:", DriveLabel("[-c-]"));
    EXPECT_EQ("", DriveLabel("[-1-]"));

    EXPECT_TRUE(IsDriveRootText("c:"));
    EXPECT_TRUE(IsDriveRootText("c:\\"));
    EXPECT_FALSE(IsDriveRootText("c:\\a"));
    EXPECT_EQ("C:\\", DriveRootDisplay("c:\\"));
}

// Each level is the full path down to that folder, and the first is the drive root with its
// backslash, added for a bare "c:". A trailing or doubled separator makes no level of its own.
// Paths without a drive give no levels.
TEST(FolderBrowserRules, LevelsOfAPath)
{
    EXPECT_EQ((std::vector<std::string>{"C:\\", "C:\\Windows", "C:\\Windows\\System"}),
              FolderLevels("C:\\Windows\\System"));
    EXPECT_EQ((std::vector<std::string>{"C:\\", "C:\\Windows"}), FolderLevels("C:\\Windows\\"));
    EXPECT_EQ((std::vector<std::string>{"c:\\"}), FolderLevels("c:\\"));
    EXPECT_EQ((std::vector<std::string>{"c:\\"}), FolderLevels("c:"));
    // 表 is 0x95 0x5C: its trail byte is no separator.
    EXPECT_EQ((std::vector<std::string>{"C:\\", "C:\\表", "C:\\表\\x"}), FolderLevels("C:\\表\\x"));
    EXPECT_EQ((std::vector<std::string>{"C:\\", "C:\\a", "C:\\a\\b"}), FolderLevels("C:\\a\\\\b"));
    EXPECT_TRUE(FolderLevels("\\\\server\\share").empty());
    EXPECT_TRUE(FolderLevels("relative\\path").empty());
    // Thirty folders and the root would make 31 levels, so the list has to stop at its limit.
    std::string deep = "C:";
    for (int i = 0; i < 30; ++i)
        deep += "\\d";
    EXPECT_EQ((size_t)kMaxFolderLevels, FolderLevels(deep).size());

    // The indent is one blank per level, and the mark is ▼ for true and ▽ for false.
    // FolderEntryName strips both again, whatever the indent.
    EXPECT_EQ("▼ Windows", FolderEntryText(0, true, "Windows"));
    EXPECT_EQ("  ▽ System", FolderEntryText(2, false, "System"));
    EXPECT_EQ("System", FolderEntryName("  ▽ System"));
    EXPECT_EQ("表", FolderEntryName(" ▼ 表"));
    // A root already ends in a backslash, so JoinPath adds one just where it is missing.
    EXPECT_EQ("C:\\a", JoinPath("C:\\", "a"));
    EXPECT_EQ("C:\\a\\b", JoinPath("C:\\a", "b"));
}

// Switch takes the root of the drive to go to and the folder being left, and returns the folder to
// show. The folder being left is remembered, and the one returned is taken out of the memory.
// After the third call d:\data has been handed back, so c:\work\deeper alone remains.
TEST(FolderBrowserRules, SwitchingBackToADriveReturnsToItsFolder)
{
    DriveFolderMemory memory;
    // From c:\work to D:, then back to C:.
    EXPECT_EQ("d:\\", memory.Switch("d:\\", "c:\\work"));
    EXPECT_EQ("c:\\work", memory.Switch("c:\\", "d:\\data"));
    EXPECT_EQ("d:\\data", memory.Switch("d:\\", "c:\\work\\deeper"));
    EXPECT_EQ((std::vector<std::string>{"c:\\work\\deeper"}), memory.Folders());
    // Letter case does not matter; one folder per drive.
    EXPECT_EQ("c:\\work\\deeper", memory.Switch("C:\\", "d:\\other"));
    EXPECT_EQ((std::vector<std::string>{"d:\\other"}), memory.Folders());
    // Nothing is held for e:, so nothing is taken out, and d:\again does not replace the d:\other
    // already held.
    memory.Switch("e:\\", "d:\\again");
    EXPECT_EQ((std::vector<std::string>{"d:\\other"}), memory.Folders()) << "d: is remembered already";
    DriveFolderMemory fresh;
    EXPECT_EQ("c:\\", fresh.Switch("c:\\", "c:"));
    EXPECT_TRUE(fresh.Folders().empty()) << "a bare drive is nothing to remember";
}

TEST(FolderBrowserRules, TypePatternsAndMatching)
{
    EXPECT_EQ((std::vector<std::string>{"*.*", "*.ico", "*.exe", "*.dll"}), TypePatterns("*.*,*.ico,*.exe,*.dll,"));
    // "*." is dropped as well, since no extension follows it. "*.exe" is lost because no comma
    // closes it, so a pattern list has to end with a comma.
    EXPECT_EQ((std::vector<std::string>{"*.ico"}), TypePatterns("ico,*.ico,*.,*.exe"))
        << "pieces without \"*.\" and the text behind the last comma are no patterns";
    std::string many;
    // Twenty-five valid patterns are more than the limit, and the surplus is left out.
    for (int i = 0; i < 25; ++i)
        many += "*.e" + std::to_string(i) + ",";
    EXPECT_EQ((size_t)kMaxTypePatterns, TypePatterns(many).size());

    // The whole extension is compared without letter case, dot included, so "a.icon" and "aico"
    // fail. "*.*" takes even a name without a dot, and a pattern without "*." matches nothing.
    EXPECT_TRUE(MatchesPattern("a.ICO", "*.ico"));
    EXPECT_TRUE(MatchesPattern("x", "*.*"));
    EXPECT_FALSE(MatchesPattern("a.icon", "*.ico"));
    EXPECT_FALSE(MatchesPattern("aico", "*.ico"));
    EXPECT_FALSE(MatchesPattern("a.ico", "ico"));
    EXPECT_TRUE(IsIcoName("表.Ico"));
    EXPECT_FALSE(IsIcoName("a.icon"));
}
