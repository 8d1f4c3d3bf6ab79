// Path tests and parts, the shell's parameter texts and the chosen-file
// list. Disk-touching cases run on a scratch folder that stands for drive C:.
#include "util/FileIo.h"
#include "util/LineList.h"
#include "util/Path.h"
#include "util/Shell.h"

#include "native/ScratchDrive.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "util/Globals.h"

namespace {

// These characters have a trail byte equal to a separator or "~", so a bytewise search would find
// one that is not there. The literals must be compiled to code page 932 bytes for the tests to
// mean anything.
const std::string kHyo = "表";   // 95 5C
const std::string kSo = "ソ";    // 83 5C
const std::string kBar = "ー";   // 81 5B
const std::string kMinus = "−";  // 81 7C
const std::string kTimes = "×";  // 81 7E: a trail byte that is "~"

// Collects what the inform handler is given. It stands outside the fixture because the handler is
// a plain function without access to a test object.
std::vector<std::string> told;
void Record(const std::string& text)
{
    told.push_back(text);
}

// A scratch folder mapped as every drive letter.
class UtilDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Emptied before each test, so that counts of messages start from zero.
        told.clear();
        SetInformHandler(Record);
    }
    void TearDown() override
    {
        // Takes the handler away again, so that messages from later tests do not land in told.
        SetInformHandler(nullptr);
    }
    // name uses "/" and is relative to the drive.
    void MakeFile(const std::string& name, const std::string& bytes = "x")
    {
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before the test goes on. A stream creates no folders: the folder in name has to be made
        // with MakeFolder first.
        std::ofstream(root_ + "/" + name, std::ios::binary) << bytes;
    }
    void MakeFolder(const std::string& name) { std::filesystem::create_directories(root_ + "/" + name); }

    ScratchDrive drive_;
    // Initialised from drive_, so it has to stay declared after it.
    const std::string root_ = drive_.Root();
};

} // namespace

TEST(UtilPath, AbsoluteAndTrailingBackslash)
{
    // A letter, a colon and a backslash are all needed; "C:" alone, a share name and a forward
    // slash do not qualify.
    EXPECT_TRUE(IsAbsolutePath("C:\\"));
    EXPECT_TRUE(IsAbsolutePath("c:\\x"));
    EXPECT_FALSE(IsAbsolutePath("C:"));
    EXPECT_FALSE(IsAbsolutePath("\\\\server\\share"));
    EXPECT_FALSE(IsAbsolutePath("C:/x"));
    // In the first two rows the text already ends in byte 5C, but as a trail byte, so a backslash
    // is still added. Texts without a drive, such as "a", come back as they are.
    struct Row {
        std::string text, expected;
    } rows[] = {
        {"C:\\" + kHyo, "C:\\" + kHyo + "\\"},
        {"C:\\" + kSo, "C:\\" + kSo + "\\"},
        {"C:\\" + kHyo + "\\", "C:\\" + kHyo + "\\"},
        {"C:\\", "C:\\"},
        {"a", "a"},
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, WithTrailingBackslash(row.text)) << row.text;
}

TEST(UtilPath, FolderAttributes)
{
    // The flag asks for visible folders. A hidden folder is 0x12, the folder bit 0x10 plus 0x02:
    // it fits with the flag false and fails with it true. Read-only, 0x11, fits both ways, and a
    // file, 0x20, neither way because the folder bit is missing.
    struct Row {
        const char* name;
        unsigned long attributes;
        bool plain, visible;
    } rows[] = {
        {"folder", 0x10, true, true},
        {"file", 0x20, false, false},
        {"hidden", 0x12, true, false},
        {"system", 0x14, true, false},
        {"temporary", 0x110, true, false},
        {"not content indexed", 0x2010, true, true},
        {"cloud placeholder", 0x400410, true, true},
        {"read-only", 0x11, true, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.plain, FolderAttributesFit(row.attributes, false)) << row.name;
        EXPECT_EQ(row.visible, FolderAttributesFit(row.attributes, true)) << row.name;
    }
}

TEST(UtilPath, EndsWithAndSamePath)
{
    // Letter case is ignored, while an empty tail or one longer than the text does not match.
    EXPECT_TRUE(EndsWith("C:\\A.EXE", ".exe"));
    EXPECT_FALSE(EndsWith("C:\\A.EXE", ""));
    EXPECT_FALSE(EndsWith("exe", "a.exe"));
    // The last byte is 5C, but it is the second half of a character.
    EXPECT_FALSE(EndsWith("C:\\" + kHyo, "\\"));
    // The comparison is not symmetric: b may be the tail of an absolute a, but a may not be the
    // tail of b. The tail must start at a character, so "\.exe" does not match the 5C in the
    // middle of 95 5C.
    struct Row {
        const char* name;
        std::string a, b;
        bool expected;
    } rows[] = {
        {"tail of absolute", "C:\\WINDOWS\\NOTEPAD.EXE", "notepad.exe", true},
        {"no backslash needed", "C:\\tools\\mynotepad.exe", "notepad.exe", true},
        {"same length", "C:\\A\\B", "c:\\a\\b", true},
        {"b longer", "notepad.exe", "C:\\WINDOWS\\NOTEPAD.EXE", false},
        {"a relative", "dir\\notepad.exe", "notepad.exe", false},
        {"too short", "C:\\ab", "ab", false},
        {"tail starts inside a character", "C:\\d\\" + kHyo + ".exe", "\\.exe", false},
        {"tail of whole characters", "C:\\d\\" + kHyo + ".exe", kHyo + ".exe", true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, SamePath(row.a, row.b)) << row.name;
}

TEST(UtilPath, IsPlainName)
{
    // A separator is refused only as a character of its own: 81 7C contains the byte of "|" and 81
    // 5B that of "[", and both names pass. Spaces alone make no name even where spaces are
    // allowed, and "abcdef" is refused at a limit of 5 rather than cut.
    struct Row {
        std::string name;
        int maxLength;
        bool allowSpaces, expected;
    } rows[] = {
        {"panel1", 20, false, true},
        {kHyo + "示", 20, false, true},
        {kSo + "フト", 20, false, true},
        {"メ ニ ュ ー", 20, true, true},
        {"メ ニ ュ ー", 20, false, false},
        {kMinus + "a", 20, false, true},
        {kBar + "x", 20, false, true},
        {"a|b", 20, false, false},
        {"a\\b", 20, false, false},
        {"a.b", 20, false, false},
        {"[x", 20, false, false},
        {"   ", 20, true, false},
        {"", 20, true, false},
        {"abcdef", 5, false, false},
        {"a:b", 20, false, false},
        {"a\"b", 20, false, false},
        {"a*b", 20, false, false},
        {"a?b", 20, false, false},
        {"a<b>", 20, false, false},
        {"a,b;", 20, false, false},
        {"a/b", 20, false, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, IsPlainName(row.name, row.maxLength, row.allowSpaces)) << row.name;
}

TEST(UtilPath, FileNameAndExtension)
{
    // A path with nothing behind its last backslash and a relative path come back whole, so a
    // caller cannot take a changed result for granted. The rows with trail byte 5C show that the
    // last backslash is looked for by characters.
    struct NameRow {
        std::string path, expected;
    } names[] = {
        {"C:\\dir\\file.txt", "file.txt"},
        {"C:\\dir\\" + kHyo, kHyo},
        {"C:\\" + kSo, kSo},
        {"C:\\" + kHyo + "\\" + kSo + "x", kSo + "x"},
        {"C:\\dir\\", "C:\\dir\\"},
        {"relative\\file", "relative\\file"},
        {"C:\\", "C:\\"},
    };
    for (const NameRow& row : names)
        EXPECT_EQ(row.expected, FileNamePart(row.path)) << row.path;

    // The result is folded to lower case. The first flag puts a "." in front, and the second makes
    // it a "*." pattern.
    EXPECT_EQ("txt", ExtensionOf("C:\\Data\\report.TXT"));
    EXPECT_EQ(".txt", ExtensionOf("C:\\Data\\report.TXT", true));
    EXPECT_EQ("*.txt", ExtensionOf("C:\\Data\\report.TXT", true, true));
    EXPECT_EQ("", ExtensionOf("C:\\Data\\readme"));
    // Thirty bytes are too long for an extension and give an empty text; twenty-nine, in the next
    // check, are still taken.
    EXPECT_EQ("", ExtensionOf("C:\\a." + std::string(30, 'x')));
    EXPECT_EQ(std::string(29, 'x'), ExtensionOf("C:\\a." + std::string(29, 'X')));
    EXPECT_EQ("dir\\readme", ExtensionOf("C:\\my.dir\\readme"));
    EXPECT_EQ("", ExtensionOf("C:\\a."));
    // The extension is ordinary, but the whole path has 3 + 255 + 4 = 262 bytes and is refused for
    // its length.
    EXPECT_EQ("", ExtensionOf("C:\\" + std::string(255, 'a') + ".txt"));
    // Folding changes the "A" and leaves both bytes of the character before it alone.
    EXPECT_EQ(kHyo + "a", ExtensionOf("C:\\x." + kHyo + "A"));
}

TEST(UtilPath, ParentFolderKeepsTheRootBackslash)
{
    struct Row {
        std::string path;
        bool ok;
        std::string expected;
    } rows[] = {
        {"C:\\dir\\file", true, "C:\\dir"},
        {"C:\\file", true, "C:\\"},
        {"C:\\" + kHyo + "\\" + kSo, true, "C:\\" + kHyo},
        {"C:\\" + kSo + "x", true, "C:\\"},
        {"C:\\dir\\", true, "C:\\dir"},
        {"dir\\file", false, "dir\\file"},
    };
    for (const Row& row : rows) {
        // ParentFolder changes its argument in place, so each row works on a copy. The last row
        // shows that a refused path is left unchanged.
        std::string path = row.path;
        EXPECT_EQ(row.ok, ParentFolder(path)) << row.path;
        EXPECT_EQ(row.expected, path) << row.path;
    }
}

TEST(UtilPath, ShortcutTitle)
{
    // The shortcut suffix and ".lnk" are dropped in either letter case, but ".exe" stays. Titles
    // are limited to 30 bytes: forty "b" become thirty, and a double-byte character that would
    // straddle the limit is left out whole.
    struct Row {
        std::string path, expected;
    } rows[] = {
        {"C:\\x\\Notepad - ショートカット.lnk", "Notepad"},
        {"C:\\x\\Notepad - ショートカット.LNK", "Notepad"},
        {"C:\\a.lnk", "a.lnk"},
        {"C:\\x\\メモ帳.LNK", "メモ帳"},
        {"C:\\x\\" + kHyo + kSo + ".lnk", kHyo + kSo},
        {"C:\\x\\plain.exe", "plain.exe"},
        // 29 ASCII bytes and a double-byte character: cut to 29, not 30.
        {"C:\\x\\" + std::string(29, 'a') + kHyo + ".lnk", std::string(29, 'a')},
        {"C:\\x\\" + std::string(40, 'b') + ".lnk", std::string(30, 'b')},
        {"C:\\x\\" + kTimes + ".lnk", kTimes},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, ShortcutTitle(row.path)) << row.path;
}

TEST(UtilPath, ShortenPathDropsComponentsBehindTheEllipsis)
{
    // Each byte counts 7 units, which makes the widths below computable without a font.
    auto byBytes = [](const std::string& text) { return (int)text.size() * 7; };
    const std::string path = "C:\\Program Files\\Tools\\Editor\\bin\\edit.exe";
    // The path has 42 bytes, 294 units, yet the second row's width of 300 still shortens it. At
    // 150 "C:\...\bin\edit.exe" fits with 19 bytes, 133 units, while keeping "Editor" would take
    // 182. At 101 the name is kept although "C:\...\edit.exe" needs 105, so a result can be wider
    // than asked.
    struct Row {
        int width;
        std::string expected;
    } rows[] = {
        {1000, path},
        {(int)(path.size() + 1) * 7 - 1, "C:\\...\\Tools\\Editor\\bin\\edit.exe"},
        {150, "C:\\...\\bin\\edit.exe"},
        {101, "C:\\...\\edit.exe"},
        {100, path},  // too narrow to bother
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, ShortenPathToWidth(path, row.width, byBytes)) << row.width;
    // The closing backslash belongs to the last component, so "edit\" is kept and not an empty
    // name.
    EXPECT_EQ("C:\\...\\edit\\", ShortenPathToWidth("C:\\Program Files\\Tools\\edit\\", 101, byBytes));
    // Splitting at the trail bytes 5C would cut these components in half. At 10 units a byte the
    // result takes 90 of 101, and keeping one more component would take 120.
    EXPECT_EQ("C:\\...\\" + kHyo,
              ShortenPathToWidth("C:\\" + kHyo + "ab\\" + kSo + "cdef\\" + kSo + "\\" + kHyo, 101,
                                 [](const std::string& t) { return (int)t.size() * 10; }));
    // Without a drive root there is nothing to put in front of the ellipsis, so even a long text
    // is returned as it is.
    EXPECT_EQ("relative\\path\\that\\is\\long", ShortenPathToWidth("relative\\path\\that\\is\\long", 101, byBytes));
    EXPECT_EQ("C:\\a\\b", ShortenPathToWidth("C:\\a\\b", 101, byBytes));
}

TEST(UtilShell, DocumentParameters)
{
    // Quotes are added only for a path with a space.
    EXPECT_EQ("", ParametersForDocument(""));
    EXPECT_EQ("C:\\doc\\a.txt", ParametersForDocument("C:\\doc\\a.txt"));
    EXPECT_EQ("\"C:\\my docs\\a.txt\"", ParametersForDocument("C:\\my docs\\a.txt"));
    // No short names here: a help file with a space is quoted, not dropped.
    EXPECT_EQ("\"C:\\my docs\\a.HLP\"", ParametersForDocument("C:\\my docs\\a.HLP"));
    // The first argument leaves out "/e, " when true; the last chooses between opening the path
    // and selecting it with "/select, ". The path is quoted here even without a space.
    EXPECT_EQ("/e, \"C:\\" + kHyo + "\"", ExplorerParameters(false, "C:\\" + kHyo, true));
    EXPECT_EQ("\"C:\\x\"", ExplorerParameters(true, "C:\\x", true));
    EXPECT_EQ("/e, /select, \"C:\\x\\a b.txt\"", ExplorerParameters(false, "C:\\x\\a b.txt", false));
    EXPECT_EQ("/select, \"C:\\x\\a.txt\"", ExplorerParameters(true, "C:\\x\\a.txt", false));
}

TEST(UtilShell, CollectChosenFiles)
{
    std::string folder = "unchanged";
    LineList paths;
    // One entry is a full path, which is split to give the folder. With several entries the first
    // is the folder and the others are names in it. Stored paths count from 1.
    EXPECT_EQ(1, CollectChosenFiles({"C:\\dir\\b.txt"}, 5, folder, paths));
    EXPECT_EQ("C:\\dir", folder);
    EXPECT_EQ("C:\\dir\\b.txt", paths[1]);
    EXPECT_EQ(1, CollectChosenFiles({"C:\\b.txt"}, 5, folder, paths));
    EXPECT_EQ("C:\\", folder);

    // The folder ends in byte 5C as a trail byte, so a backslash still has to go between it and
    // the names.
    EXPECT_EQ(2, CollectChosenFiles({"C:\\" + kHyo, "a", kSo}, 5, folder, paths));
    EXPECT_EQ("C:\\" + kHyo, folder);
    EXPECT_EQ("C:\\" + kHyo + "\\a", paths[1]);
    EXPECT_EQ("C:\\" + kHyo + "\\" + kSo, paths[2]);
    // The root already ends in a backslash and gets no second one. "c" is dropped because the
    // limit is 2.
    EXPECT_EQ(2, CollectChosenFiles({"C:\\", "a", "b", "c"}, 2, folder, paths));
    EXPECT_EQ("C:\\a", paths[1]);
    EXPECT_EQ("C:\\b", paths[2]);
    // The call before also left two paths, so a count of 2 shows that the list is refilled and not
    // added to.
    EXPECT_EQ(2, paths.Count());
    // A short path standing in for a name that cp932 cannot hold is taken
    // as it is.
    EXPECT_EQ(2, CollectChosenFiles({"C:\\dir", "a", "C:\\DIR~1\\CAF_~1.TXT"}, 5, folder, paths));
    EXPECT_EQ("C:\\dir", folder);
    EXPECT_EQ("C:\\DIR~1\\CAF_~1.TXT", paths[2]);

    // Joined paths beyond the limit are left out whole, never cut short.
    std::string deep = "C:\\" + std::string(250, 'd');
    // deep has 253 bytes. With "\ok" it makes 256 and is kept; with a backslash and twenty "n" it
    // would make 274 and is left out, without ending the collection.
    EXPECT_EQ(1, CollectChosenFiles({deep, "ok", std::string(20, 'n')}, 5, folder, paths));
    EXPECT_EQ(deep + "\\ok", paths[1]);
    // When nothing is collected the folder is not touched, so the caller's last folder survives an
    // empty or refused choice.
    folder = "kept";
    EXPECT_EQ(0, CollectChosenFiles({}, 5, folder, paths));
    EXPECT_EQ(0, CollectChosenFiles({"C:\\" + std::string(300, 'x')}, 5, folder, paths));
    EXPECT_EQ("kept", folder);
}

TEST_F(UtilDisk, FileExistsAndIsFolder)
{
    MakeFolder("Data/" + kHyo);
    MakeFolder(".hidden");
    MakeFile("Data/" + kHyo + "/" + kSo + ".txt");
    EXPECT_TRUE(FileExists("C:\\Data\\" + kHyo));
    EXPECT_TRUE(FileExists("C:\\Data\\" + kHyo + "\\" + kSo + ".txt"));
    // A drive root and a wildcard are no existing files, although the folder check below accepts
    // the root.
    EXPECT_FALSE(FileExists("C:\\"));
    EXPECT_FALSE(FileExists("C:\\Data\\*"));
    EXPECT_FALSE(FileExists("C:\\Missing"));
    EXPECT_FALSE(FileExists("ab"));

    EXPECT_TRUE(IsFolder("C:\\"));
    EXPECT_TRUE(IsFolder("C:\\Data\\" + kHyo));
    // The second argument refuses hidden folders; on the scratch drive a name with a leading dot
    // counts as hidden.
    EXPECT_TRUE(IsFolder("C:\\Data\\" + kHyo, true));
    EXPECT_FALSE(IsFolder("C:\\Data\\" + kHyo + "\\" + kSo + ".txt"));
    EXPECT_TRUE(IsFolder("C:\\.hidden"));
    EXPECT_FALSE(IsFolder("C:\\.hidden", true));
    EXPECT_FALSE(IsFolder(""));
    EXPECT_FALSE(IsFolder("C:\\" + std::string(300, 'x')));
    // None of the failed checks above asked for a message, so none may have been given.
    EXPECT_TRUE(told.empty());

    fileio::MapDrivesTo("");  // no disk at all now
    // The last argument accepts a root by its form alone, here without any disk: a letter in
    // either case, a colon and a backslash. The same root fails once the argument is false.
    EXPECT_TRUE(IsFolder("c:\\", false, false, true));
    EXPECT_TRUE(IsFolder("Z:\\", true, false, true));
    EXPECT_FALSE(IsFolder("1:\\", false, false, true));
    EXPECT_FALSE(IsFolder("c:x", false, false, true));
    EXPECT_FALSE(IsFolder("c:\\", false, false, false));

    // The third argument reports a missing folder through the inform handler, with the path on a
    // line of its own.
    EXPECT_FALSE(IsFolder("C:\\gone", false, true));
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ("C:\\gone\r\nフォルダが存在しません。", told[0]);
}

TEST_F(UtilDisk, StripExtensionSparesFolders)
{
    // The folder has to exist on the disk: only that tells "Old.Files" from a file name with an
    // extension.
    MakeFolder("Old.Files");
    EXPECT_EQ("C:\\a\\notes", StripExtension("C:\\a\\notes.txt"));
    EXPECT_EQ("C:\\Old.Files", StripExtension("C:\\Old.Files"));
    // The dot is the first character, so cutting there would leave no name at all.
    EXPECT_EQ(".profile", StripExtension(".profile"));
    EXPECT_EQ("C:\\readme", StripExtension("C:\\readme"));
}

TEST_F(UtilDisk, LongPathAndSystemFolders)
{
    MakeFolder("PROGRA~1/x");
    // This path was not created and still comes back. The only 7E in it is a trail byte and must
    // not be taken for the "~" of a short name.
    EXPECT_EQ("C:\\no tilde\\" + kTimes, LongPath("C:\\no tilde\\" + kTimes));
    EXPECT_EQ("C:\\PROGRA~1\\x", LongPath("C:\\PROGRA~1\\x"));
    EXPECT_EQ("C:\\PROGRA~1\\x", LongPath("C:\\PROGRA~1\\x\\"));
    // With a "~" the folder is looked up, and a missing one gives an empty text, not the input.
    EXPECT_EQ("", LongPath("C:\\MISSIN~1\\x"));
    // More components than any fixed table would hold.
    std::string deep = "C:", host;
    // Builds the same sixty components twice, with backslashes for the program and with "/" for
    // the host.
    for (int i = 0; i < 60; ++i) {
        deep += "\\d" + std::to_string(i);
        host += "/d" + std::to_string(i);
    }
    // substr(1) drops the leading "/", because MakeFolder puts one in front itself.
    MakeFolder(host.substr(1) + "/LONGNA~1");
    // "tail" was not created, yet it is still attached to the end of the result.
    EXPECT_EQ(deep + "\\LONGNA~1\\tail", LongPath(deep + "\\LONGNA~1\\tail"));
    EXPECT_EQ("", ShortPath("C:\\PROGRA~1"));  // no short names here

    MakeFolder("WINDOWS/system32");
    MakeFile("WINDOWS/system32/explorer.exe");
    // These globals outlive the test, so they are saved here and put back at the end. The checks
    // between are EXPECT and not ASSERT, because a failed ASSERT would return before the restoring
    // lines.
    std::string windows = WindowsFolder, system = SystemFolder;
    WindowsFolder = "C:\\WINDOWS";
    SystemFolder = "C:\\WINDOWS\\system32";
    // At first the file exists only in the system folder and is found there. Once both folders
    // hold it, the one in the Windows folder wins.
    EXPECT_EQ("C:\\WINDOWS\\system32\\explorer.exe", FindInSystemFolders("explorer.exe"));
    MakeFile("WINDOWS/explorer.exe");
    EXPECT_EQ("C:\\WINDOWS\\explorer.exe", FindInSystemFolders("explorer.exe"));
    EXPECT_EQ("", FindInSystemFolders("missing.exe"));
    EXPECT_EQ("", FindInSystemFolders("ab"));
    WindowsFolder = windows;
    SystemFolder = system;
}

TEST_F(UtilDisk, FilePropertiesTexts)
{
    MakeFile(kHyo + ".txt", std::string(1234, 'z'));
    MakeFolder("dir");
    FilePropertyTexts file = FileProperties("C:\\" + kHyo + ".txt");
    EXPECT_TRUE(file.found);
    EXPECT_TRUE(file.isFile);
    EXPECT_EQ("サイズ　　1,234 Byte", file.size);
    // The times depend on the run, so only their lengths are checked: 16 bytes behind the label
    // here, and 10 for the access time.
    EXPECT_EQ(std::string("作成日時　").size() + 16, file.created.size());
    EXPECT_EQ(0u, file.written.find("更新日時　"));
    EXPECT_EQ(std::string("アクセス　").size() + 10, file.accessed.size());

    FilePropertyTexts folder = FileProperties("C:\\dir");
    EXPECT_TRUE(folder.found);
    EXPECT_FALSE(folder.isFile);
    EXPECT_EQ("フォルダ　", folder.size);

    // Found because the scratch folder answers for every drive letter; a root is reported like a
    // folder, not a file.
    FilePropertyTexts root = FileProperties("D:\\");
    EXPECT_TRUE(root.found);
    EXPECT_FALSE(root.isFile);

    FilePropertyTexts missing = FileProperties("C:\\missing.txt");
    EXPECT_FALSE(missing.found);
    EXPECT_EQ("ファイルが見付かりません", missing.size);
    EXPECT_EQ("", missing.created);

    fileio::MapDrivesTo("");
    // Without a disk, a root with a letter is still described as a drive, while "1:\" is reported
    // as not found.
    EXPECT_EQ("ドライブ", FileProperties("q:\\").size);
    EXPECT_EQ("ファイルが見付かりません", FileProperties("1:\\").size);
}
