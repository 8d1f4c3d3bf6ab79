#include "framework/Text.h"

#include "WinFileSupport.h"
#include "framework/Win.h"

#include <gtest/gtest.h>

// The conversion must use code page 932 whatever the system's ANSI page is.
TEST(Text, RoundTripsCp932WithTrailBackslash)
{
    const std::string hyo = "表示ファイル\\メ ニ ュ ー";
    std::wstring w = fw::Wide(hyo);
    EXPECT_EQ(L'\x8868', w[0]);
    EXPECT_EQ(hyo, fw::Narrow(w));
}

// Characters that code page 932 lacks are reported, never turned into "?"
// or a look-alike silently; the text for a message shows each as "?".
TEST(Text, CheckedConversionReportsLostCharacters)
{
    struct Row {
        const char* name;
        std::wstring wide;
        bool exact;
        std::string text;   // the message text begins so (and holds "?" when lossy)
    };
    const Row rows[] = {
        {"ascii", L"C:\\dir\\a b.txt", true, "C:\\dir\\a b.txt"},
        {"double-byte", fw::Wide("表示 ソ\\ー"), true, "表示 ソ\\ー"},
        {"empty", L"", true, ""},
        {"fullwidth tilde", L"\xff5e", true, "～"},
        {"accented (best fit would give e)", L"caf\x00e9", false, "caf?"},
        {"hangul", L"\xd55c\xad6d.txt", false, "??.txt"},
        {"wave dash (best fit would give the tilde)", L"\x301c", false, "?"},
        {"emoji (a surrogate pair)", L"a\xd83d\xde00", false, "a?"},
        {"lone surrogate", L"a\xd83d", false, "a"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string out = "old";
        EXPECT_EQ(row.exact, fw::NarrowExact(row.wide, out));
        if (row.exact)
            EXPECT_EQ(row.text, out);
        else
            EXPECT_TRUE(out.rfind(row.text, 0) == 0 && out.find('?') != std::string::npos) << out;
    }
}

// A real file whose name holds such characters is named by its short form,
// which opens the same file; a missing one cannot be named at all.
TEST(Text, PathWithoutCp932FormTakesTheShortForm)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"zv-text-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring file = folder + L"\\Caf\x00e9 r\x00e9sum\x00e9 \xd55c\xad6d \xd83d\xde00.txt";
    ASSERT_TRUE(testfiles::WriteWhole(file, "bytes"));

    std::string named;
    const bool found = fw::NarrowPath(file, named);
    std::string bytes;
    if (found) {
        EXPECT_EQ(std::string::npos, named.find('?')) << named;
        EXPECT_NE(std::string::npos, named.find('~')) << named;
        EXPECT_TRUE(testfiles::ReadWhole(named, &bytes)) << named;
        EXPECT_EQ("bytes", bytes);
    }
    std::string exact;
    EXPECT_TRUE(fw::NarrowPath(folder, exact));
    EXPECT_EQ(fw::Narrow(folder), exact);
    std::string missing;
    EXPECT_FALSE(fw::NarrowPath(folder + L"\\gone \x00e9.txt", missing));
    EXPECT_EQ(fw::Narrow(folder) + "\\gone ?.txt", missing);

    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
    if (!found)
        GTEST_SKIP() << "no short names on this volume";
}
