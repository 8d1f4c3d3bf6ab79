// File, shell, icon, registry and dialog utilities against the real system,
// in a scratch folder under the temporary folder.
#include "util/FileIo.h"
#include "util/Icons.h"
#include "util/LineList.h"
#include "util/Mbcs.h"
#include "util/Path.h"
#include "util/Shell.h"

#include "framework/Text.h"
#include "framework/Win.h"

#include "WinFileSupport.h"
#include "wine/TempFolderSupport.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include "util/Globals.h"

namespace {

// A copy of this program stands in for the programs the shell starts: run
// with ZV_RECORD_TO set, it leaves its command line in that folder as
// args.out and ends before any test runs.
struct CommandLineRecorder {
    // Runs while the static objects are built, before main, so a started copy never reaches the
    // test framework. In a normal run the variable is not set and the constructor does nothing.
    CommandLineRecorder()
    {
        wchar_t folder[MAX_PATH];
        // The result is 0 when the variable is missing and the needed size when the buffer is too
        // small. Both count as a normal run.
        DWORD n = GetEnvironmentVariableW(L"ZV_RECORD_TO", folder, MAX_PATH);
        if (n == 0 || n >= MAX_PATH)
            return;
        std::wstring line = GetCommandLineW();
        // Written under another name and then renamed, because the waiting test looks for args.out
        // and must not find it half written.
        std::wstring temp = std::wstring(folder) + L"\\args.tmp";
        HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD put = 0;
            // The raw UTF-16 units go out without a closing NUL. Recorded() gets the length back
            // from the file size.
            WriteFile(file, line.data(), (DWORD)(line.size() * sizeof(wchar_t)), &put, nullptr);
            CloseHandle(file);
            MoveFileExW(temp.c_str(), (std::wstring(folder) + L"\\args.out").c_str(),
                        MOVEFILE_REPLACE_EXISTING);
        }
        // Without this the copy would go on to run the whole test program.
        ExitProcess(0);
    }
} recorder;

// Collects the messages of the utilities. It lives outside the fixture because the handler,
// Record, is a plain function with no object to write to. SetUp empties it for each test.
std::vector<std::string> told;
void Record(const std::string& text)
{
    told.push_back(text);
}

std::string ThisProgram()
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fw::Narrow(path, (int)n);
}

bool MakeFolder(const std::string& path)
{
    return CreateDirectoryW(fw::Wide(path).c_str(), nullptr) != FALSE;
}

bool MakeFile(const std::string& path, const std::string& bytes = "x")
{
    return testfiles::WriteWhole(path, bytes);
}

std::string FileBytes(const std::string& path)
{
    std::string bytes;
    return testfiles::ReadWhole(path, &bytes) ? bytes : "<missing>";
}

// Counts the direct entries only, and a subfolder counts as one. A folder that cannot be searched
// gives 0, the same as an empty one. The tests use the count to show that no temporary file was
// left behind.
int EntriesIn(const std::string& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(fw::Wide(folder + "\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int n = 0;
    do {
        if (wcscmp(data.cFileName, L".") && wcscmp(data.cFileName, L".."))
            ++n;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return n;
}

using wintest::RemoveTree;

// Gives each test an empty scratch folder, the real Windows and system folders in the globals, and
// a message list of its own. TearDown puts the globals back, since a test may point them
// elsewhere.
class UtilWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        DWORD n = GetTempPathW(MAX_PATH, temp);
        ASSERT_GT(n, 0u);
        // The long form is needed because the tests compare paths with what LongPath answers, and
        // the system may give the temporary folder in its short form.
        std::string base = LongPath(fw::Narrow(temp, (int)n));
        ASSERT_FALSE(base.empty());
        static int serial = 0;
        // The process id keeps two running test programs apart and the serial keeps the tests of
        // one run apart, as in zv-util-1234-2 for the second test of process 1234.
        scratch_ = WithTrailingBackslash(base) + "zv-util-" + std::to_string(GetCurrentProcessId()) + "-" +
                   std::to_string(++serial);
        // Process ids come round again, so an earlier run may have left a folder of this name, and
        // creating it would then fail.
        RemoveTree(scratch_);
        ASSERT_TRUE(MakeFolder(scratch_)) << scratch_;
        wchar_t folder[MAX_PATH];
        GetWindowsDirectoryW(folder, MAX_PATH);
        savedWindows_ = WindowsFolder;
        savedSystem_ = SystemFolder;
        WindowsFolder = fw::Narrow(folder);
        GetSystemDirectoryW(folder, MAX_PATH);
        SystemFolder = fw::Narrow(folder);
        told.clear();
        SetInformHandler(Record);
    }
    void TearDown() override
    {
        SetInformHandler(nullptr);
        // Put back here as well as in the test, so that no write limit reaches the next test.
        fileio::FailWritesAfter(-1);
        SetEnvironmentVariableW(L"ZV_RECORD_TO", nullptr);
        WindowsFolder = savedWindows_;
        SystemFolder = savedSystem_;
        // A stand-in program may still be ending and hold its file a moment.
        for (int i = 0; i < 50; ++i) {
            // RemoveTree reports nothing, so the folder's attributes tell whether it is gone. 50
            // rounds of 100 ms give up after about 5 seconds.
            RemoveTree(scratch_);
            if (GetFileAttributesW(fw::Wide(scratch_).c_str()) == INVALID_FILE_ATTRIBUTES)
                break;
            Sleep(100);
        }
    }

    // Starts the stand-in through run() and answers the command line it got,
    // less its program name.
    template <typename Run>
    std::string Recorded(const std::string& folder, Run run)
    {
        // An output left by an earlier call would end the wait below at once and be taken for this
        // one's.
        std::string out = folder + "\\args.out";
        DeleteFileW(fw::Wide(out).c_str());
        // A new process inherits the environment as it is when it starts, so the variable only has
        // to be set around run().
        SetEnvironmentVariableW(L"ZV_RECORD_TO", fw::Wide(folder).c_str());
        run();
        SetEnvironmentVariableW(L"ZV_RECORD_TO", nullptr);
        for (int i = 0; i < 300 && !FileExists(out); ++i)
            Sleep(100);
        std::string raw = FileBytes(out);
        if (raw == "<missing>")
            return raw;
        std::wstring line((const wchar_t*)raw.data(), raw.size() / sizeof(wchar_t));
        // The program name comes first, quoted or not.
        std::size_t cut = line[0] == L'"' ? line.find(L'"', 1) + 1 : line.find(L' ');
        // Nothing after the program name gives an empty answer. For the line "P" doc, with P in
        // quotes, the closing quote is at 2, so cut is 3, the space, and the answer starts at 4
        // with doc.
        if (cut == std::wstring::npos || cut >= line.size())
            return std::string();
        return fw::Narrow(line.substr(cut + 1));
    }

    std::string scratch_, savedWindows_, savedSystem_;
};

} // namespace

TEST_F(UtilWin, FolderTestsOnRealFolders)
{
    const std::string hyo = scratch_ + "\\表示";
    ASSERT_TRUE(MakeFolder(hyo));
    ASSERT_TRUE(MakeFolder(hyo + "\\ソフト"));
    ASSERT_TRUE(MakeFile(hyo + "\\a.txt"));
    EXPECT_TRUE(FileExists(hyo));
    EXPECT_TRUE(FileExists(hyo + "\\ソフト"));
    EXPECT_TRUE(FileExists(hyo + "\\a.txt"));
    // A directory search would take the star as a pattern and find a.txt, so FileExists must turn
    // wildcards away itself.
    EXPECT_FALSE(FileExists(hyo + "\\*.txt"));
    EXPECT_FALSE(FileExists(hyo + "\\b.txt"));
    EXPECT_TRUE(IsFolder(hyo + "\\ソフト", true));
    EXPECT_TRUE(IsFolder(UpperAscii(hyo + "\\ソフト")));
    EXPECT_FALSE(IsFolder(hyo + "\\a.txt"));

    // A drive root has no directory entry of its own to find, so FileExists says no while IsFolder
    // has to know the root as a folder.
    EXPECT_FALSE(FileExists("C:\\"));
    EXPECT_TRUE(IsFolder("C:\\"));
    EXPECT_TRUE(IsFolder("c:\\", false, false, true));
    EXPECT_FALSE(IsFolder("1:\\", false, false, true));
    // Only the drive matters here and the rest of the path need not exist, but a bare C: without
    // its backslash is refused.
    EXPECT_TRUE(DriveReady("C:\\anything"));
    EXPECT_FALSE(DriveReady("C:"));
    // None of the refusals so far may have told the user anything. Only the call below, with its
    // third argument true, gives a message.
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(IsFolder(hyo + "\\gone", true, true));
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(hyo + "\\gone\r\nフォルダが存在しません。", told[0]);

    struct Row {
        const char* name;
        DWORD attributes;
        bool visible;
    } rows[] = {
        {"hidden", FILE_ATTRIBUTE_HIDDEN, false},
        {"system", FILE_ATTRIBUTE_SYSTEM, false},
        {"not content indexed", FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, true},
        {"archive", FILE_ATTRIBUTE_ARCHIVE, true},
    };
    // With the second argument true, IsFolder passes over hidden and system folders. Other
    // attributes must make no difference, so the last two rows guard against a test for one exact
    // attribute value.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string folder = scratch_ + "\\" + row.name;
        ASSERT_TRUE(MakeFolder(folder));
        SetFileAttributesW(fw::Wide(folder).c_str(), row.attributes);
        // Read back because a file system may drop an attribute without an error. Such a row is
        // noted and left out, since it would test nothing.
        DWORD got = GetFileAttributesW(fw::Wide(folder).c_str());
        if (!(got & row.attributes)) {
            std::printf("note: this file system keeps no %s attribute\n", row.name);
            continue;
        }
        EXPECT_TRUE(IsFolder(folder));
        EXPECT_EQ(row.visible, IsFolder(folder, true));
    }
}

// FileExists takes a shortcut past the directory search; whatever the path,
// its answer must be the search's own (FindEntry asked for the name always
// searches).
TEST_F(UtilWin, FileExistsAgreesWithTheDirectorySearch)
{
    const std::string dir = scratch_ + "\\表示";
    ASSERT_TRUE(MakeFolder(dir));
    ASSERT_TRUE(MakeFolder(dir + "\\ソフト"));
    ASSERT_TRUE(MakeFile(dir + "\\a.txt"));
    std::string shortPath;
    ASSERT_TRUE(fileio::ShortName(dir + "\\ソフト", shortPath));

    // Forms on which a quick attribute lookup and a directory search can differ. A folder with a
    // trailing backslash, for one, has attributes, but a search for it fails. Trailing dots and
    // spaces, forward slashes, stream names and forbidden characters are here for the same reason.
    const std::string paths[] = {
        dir, dir + "\\ソフト", dir + "\\a.txt", UpperAscii(dir + "\\A.TXT"), shortPath,
        dir + "\\a.txt.", dir + "\\a.txt ", dir + "/a.txt", dir + "\\ソフト\\..\\a.txt",
        dir + "\\", dir + "\\ソフト\\", dir + "\\\\", dir + "\\.", dir + "\\..", "C:\\", "C:",
        "C:\\windows", dir + "\\b.txt", dir + "\\none\\a.txt", dir + "\\a.txt\\x",
        dir + "\\a.txt:stream", "Q:\\nothing", dir + "\\a<b"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string name;
        // Passing a name pointer makes FindEntry do the full search, which is the answer to
        // compare with.
        EXPECT_EQ(fileio::FindEntry(path, &name), FileExists(path));
    }
    // Two fixed answers, so that both functions being wrong in the same way would still be
    // noticed.
    EXPECT_TRUE(FileExists(dir + "\\a.txt."));
    EXPECT_FALSE(FileExists(dir + "\\ソフト\\"));

    // A file another program holds open without sharing is still there.
    HANDLE held = CreateFileW(fw::Wide(dir + "\\a.txt").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    // The lock stops others from opening the file, but the answer must not depend on opening it.
    EXPECT_TRUE(FileExists(dir + "\\a.txt"));
    CloseHandle(held);
}

TEST_F(UtilWin, ShortAndLongPaths)
{
    const std::string folder = scratch_ + "\\Long Folder Name 表";
    const std::string file = folder + "\\Notepad - ショートカット.lnk";
    ASSERT_TRUE(MakeFolder(folder));
    ASSERT_TRUE(MakeFile(file));
    std::string shortForm = ShortPath(file);
    if (shortForm.empty())
        GTEST_SKIP() << "no short names on this volume";
    // The short form comes back in lower case.
    EXPECT_EQ(LowerAscii(shortForm), shortForm);
    EXPECT_TRUE(ContainsChar(shortForm, '~')) << shortForm;
    EXPECT_TRUE(EqualsNoCase(file, LongPath(shortForm))) << LongPath(shortForm);
    // The short name has no room for the shortcut suffix, so the title can only be right if the
    // long name is looked up first.
    EXPECT_EQ("Notepad", ShortcutTitle(shortForm));
    EXPECT_EQ("", LongPath(scratch_ + "\\NOSUCH~1\\x"));
    EXPECT_EQ("", ShortPath(scratch_ + "\\missing file.txt"));
    EXPECT_EQ("", ShortPath("C:\\"));
}

TEST_F(UtilWin, TextFileReplacesTheTargetOnlyWhenComplete)
{
    const std::string target = scratch_ + "\\表示ファイル.ixx";
    LineList lines;
    AppendLines(lines, {"[PANEL]", "メ ニ ュ ー,1,", "C:\\表\\ソ.exe|−|"});
    EXPECT_EQ(3, WriteTextFile(target, lines));
    // Each line ends in CR LF, the last one too. The second byte of − is 0x7C, the same as the bar
    // beside it, and must come through unchanged.
    EXPECT_EQ("[PANEL]\r\nメ ニ ュ ー,1,\r\nC:\\表\\ソ.exe|−|\r\n", FileBytes(target));
    LineList back;
    EXPECT_EQ(3, ReadTextFile(target, back, 100));
    EXPECT_EQ(lines[2], back[2]);
    EXPECT_EQ(lines[3], back[3]);

    const std::string before = FileBytes(target);
    LineList big;
    // With their line ends these lines come to 228,890 bytes, long enough for a save to break off
    // partway.
    for (int i = 0; i < 20000; ++i)
        big.Add("line " + std::to_string(i));
    fileio::FailWritesAfter(70000);
    EXPECT_EQ(0, WriteTextFile(target, big));
    fileio::FailWritesAfter(-1);
    // The failed save leaves the old bytes in place, and the single entry in the folder shows that
    // its temporary file was removed as well.
    EXPECT_EQ(before, FileBytes(target));
    EXPECT_EQ(1, EntriesIn(scratch_));

    EXPECT_EQ(0, WriteTextFile(scratch_ + "\\no such folder\\a.ixx", lines));
    ASSERT_TRUE(MakeFolder(scratch_ + "\\dir"));
    // A folder stands under the target name, so the finished text cannot take its place. The two
    // entries afterwards are the first file and this folder.
    EXPECT_EQ(0, WriteTextFile(scratch_ + "\\dir", lines));
    EXPECT_EQ(2, EntriesIn(scratch_));

    // Held open without sharing by someone else: it cannot be replaced, and
    // stays as it was.
    HANDLE held = CreateFileW(fw::Wide(target).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_EQ(0, WriteTextFile(target, big));
    CloseHandle(held);
    EXPECT_EQ(before, FileBytes(target));
    EXPECT_EQ(2, EntriesIn(scratch_));

    // Held only for a moment (a scanner looking at it): the write waits and
    // goes through.
    held = CreateFileW(fw::Wide(target).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    // The thread takes over the handle and closes it after 150 ms, so the test must not close it
    // again. The write below starts while the file is still held and can only succeed by trying
    // again.
    HANDLE releaser = CreateThread(nullptr, 0, [](LPVOID h) -> DWORD {
        Sleep(150);
        CloseHandle((HANDLE)h);
        return 0;
    }, held, 0, nullptr);
    ASSERT_NE(nullptr, releaser);
    EXPECT_EQ(20000, WriteTextFile(target, big));
    // The thread must be finished before its handle is let go.
    WaitForSingleObject(releaser, INFINITE);
    CloseHandle(releaser);
    EXPECT_EQ(2, EntriesIn(scratch_));
    LineList after;
    EXPECT_EQ(20000, ReadTextFile(target, after, 30000));
}

// What a killed save leaves beside its target goes at the next start; a
// save still writing holds its file, which stays, and so does every file
// that only looks like one.
TEST_F(UtilWin, LeftoverTemporaryFilesGoUnlessHeld)
{
    // The first three fit the pattern: ~zv, five hexadecimal digits and .tmp, in either case. The
    // next four each miss it in one way: a longer extension, four digits, letters that are not
    // hexadecimal, and a character in front. The last is an ordinary panel file.
    for (const char* name : {"~zv0a1b2.tmp", "~ZV99999.TMP", "~zvfffff.tmp", "~zv12345.tmpx", "~zv1234.tmp",
                             "~zvxyz12.tmp", "a~zv12345.tmp", "表.ixx"})
        ASSERT_TRUE(MakeFile(scratch_ + "\\" + name, "partial")) << name;
    // The name fits but it is a folder, so it must stay.
    ASSERT_TRUE(MakeFolder(scratch_ + "\\~zv00001.tmp"));
    HANDLE held = CreateFileW(fw::Wide(scratch_ + "\\~zvfffff.tmp").c_str(), GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);

    // Of the three files that fit, the held one cannot be removed, which leaves two.
    EXPECT_EQ(2, RemoveLeftoverTemporaryFiles(scratch_));
    EXPECT_FALSE(FileExists(scratch_ + "\\~zv0a1b2.tmp"));
    EXPECT_FALSE(FileExists(scratch_ + "\\~ZV99999.TMP"));
    EXPECT_TRUE(FileExists(scratch_ + "\\~zvfffff.tmp")) << "held by a running save";
    for (const char* name : {"~zv12345.tmpx", "~zv1234.tmp", "~zvxyz12.tmp", "a~zv12345.tmp", "表.ixx", "~zv00001.tmp"})
        EXPECT_TRUE(FileExists(scratch_ + "\\" + name)) << name;
    CloseHandle(held);
    // Once released, the third goes too. The folder may be given with or without its trailing
    // backslash.
    EXPECT_EQ(1, RemoveLeftoverTemporaryFiles(scratch_ + "\\"));
    EXPECT_EQ(0, RemoveLeftoverTemporaryFiles(scratch_ + "\\no such folder"));

    // The probe of a writable folder leaves nothing; a missing folder takes
    // no file.
    const int before = EntriesIn(scratch_);
    EXPECT_TRUE(FolderTakesFiles(scratch_));
    EXPECT_EQ(before, EntriesIn(scratch_));
    EXPECT_FALSE(FolderTakesFiles(scratch_ + "\\no such folder"));
}

// A name that code page 932 cannot hold is never answered with "?" in it:
// the directory search gives its short name, so that a short path made long
// again still names the file.
TEST_F(UtilWin, EntryWithoutCp932NameKeepsItsShortName)
{
    const std::wstring wide = fw::Wide(scratch_) + L"\\Caf\x00e9 r\x00e9sum\x00e9.zvx";
    ASSERT_TRUE(testfiles::WriteWhole(wide, "x"));
    std::string named;
    // Without short names on the volume the file has no name in code page 932, and there is
    // nothing to test.
    if (!fw::NarrowPath(wide, named))
        GTEST_SKIP() << "no short names on this volume";
    const std::string shortName = FileNamePart(named);
    std::string found;
    ASSERT_TRUE(fileio::FindEntry(scratch_ + "\\" + shortName, &found));
    // Asked by short name, the search would normally answer with the long one. That one cannot be
    // converted here, so the short name must come back.
    EXPECT_TRUE(EqualsNoCase(shortName, found)) << found;
    EXPECT_TRUE(EqualsNoCase(scratch_ + "\\" + shortName, LongPath(scratch_ + "\\" + shortName)));
    EXPECT_EQ(std::string::npos, ShortPath(scratch_ + "\\" + shortName).find('?'));
}

TEST_F(UtilWin, OpenWithProgramPassesTheDocument)
{
    const std::string programFolder = scratch_ + "\\prog";
    const std::string program = programFolder + "\\prog.exe";
    const std::string docs = scratch_ + "\\my docs 表";
    ASSERT_TRUE(MakeFolder(programFolder));
    ASSERT_TRUE(MakeFolder(docs));
    // The copy runs CommandLineRecorder, so starting it as prog.exe shows the command line that
    // was really passed.
    ASSERT_TRUE(CopyFileW(fw::Wide(ThisProgram()).c_str(), fw::Wide(program).c_str(), FALSE));
    ASSERT_TRUE(MakeFile(docs + "\\a b.txt"));
    ASSERT_TRUE(MakeFile(programFolder + "\\plain.txt"));
    ASSERT_TRUE(MakeFile(docs + "\\old help.hlp"));

    int code = 0;
    EXPECT_EQ("\"" + docs + "\\a b.txt\"", Recorded(programFolder, [&] {
        code = OpenWithProgram(nullptr, program, docs + "\\a b.txt", SW_HIDE, false);
    }));
    // As with ShellExecute, a result above 32 means that the program was started.
    EXPECT_GT(code, 32);
    // A path without spaces is passed without quotes. This expects the temporary folder itself to
    // have no space in its path.
    EXPECT_EQ(programFolder + "\\plain.txt", Recorded(programFolder, [&] {
        OpenWithProgram(nullptr, program, programFolder + "\\plain.txt", SW_HIDE, false);
    }));
    std::string help = docs + "\\old help.hlp";
    std::string shortHelp = ShortPath(help);
    // A .hlp file is passed by its short path, which needs no quotes. Where the volume has no
    // short names, the quoted long path is expected instead.
    std::string expected = shortHelp.empty() ? "\"" + help + "\"" : shortHelp;
    EXPECT_EQ(expected, Recorded(programFolder, [&] {
        OpenWithProgram(nullptr, program, help, SW_HIDE, false);
    }));

    EXPECT_EQ(0, OpenWithProgram(nullptr, programFolder + "\\missing.exe", "", SW_HIDE, false));
    EXPECT_EQ(0, OpenWithProgram(nullptr, program, docs + "\\missing.txt", SW_HIDE, false));
    EXPECT_EQ(0, OpenWithProgram(nullptr, "", "", SW_HIDE, false));
    // 263 characters, past the limit of MAX_PATH (260). Like the missing and empty names above, it
    // is refused with 0 and nothing is started.
    EXPECT_EQ(0, OpenWithProgram(nullptr, program, "C:\\" + std::string(260, 'x'), SW_HIDE, false));

    EXPECT_TRUE(EqualsNoCase(program, FindProgram(program, programFolder)));
    EXPECT_TRUE(EqualsNoCase(program, ProgramForDocument(program)));
    EXPECT_EQ("", ProgramForDocument("ab"));
}

TEST_F(UtilWin, FoldersOpenInTheFileManager)
{
    // A stand-in file manager in a stand-in Windows folder.
    const std::string windows = scratch_ + "\\win";
    ASSERT_TRUE(MakeFolder(windows));
    ASSERT_TRUE(CopyFileW(fw::Wide(ThisProgram()).c_str(), fw::Wide(windows + "\\explorer.exe").c_str(), FALSE));
    WindowsFolder = windows;
    const std::string folder = scratch_ + "\\ソフト 表";
    ASSERT_TRUE(MakeFolder(folder));
    ASSERT_TRUE(MakeFile(folder + "\\a b.txt"));

    int code = 0;
    // The program is given in capitals while the file on disk is in small letters, so the file
    // manager must be recognised whatever the case. It then gets the folder with the /e switch and
    // not as a plain document.
    EXPECT_EQ("/e, \"" + folder + "\"", Recorded(windows, [&] {
        code = OpenWithProgram(nullptr, windows + "\\EXPLORER.EXE", folder, SW_SHOWNORMAL, false);
    }));
    // The lowest value above 32, so callers that test for success in the ShellExecute way accept
    // it.
    EXPECT_EQ(33, code);
    // With the first argument true the folder is passed alone. With false, as below, a file is
    // shown selected in its folder.
    EXPECT_EQ("\"" + folder + "\"", Recorded(windows, [&] { OpenInExplorer(true, nullptr, folder); }));
    EXPECT_EQ("/e, /select, \"" + folder + "\\a b.txt\"",
              Recorded(windows, [&] { OpenInExplorer(false, nullptr, folder + "\\a b.txt"); }));
    EXPECT_TRUE(told.empty());

    EXPECT_TRUE(EndsWith(ProgramForDocument(folder), "\\explorer.exe")) << ProgramForDocument(folder);

    // A drive root, an empty path and a missing file are all refused with a message. The path
    // stands above the text with a blank line between, and an empty path leaves the text alone.
    OpenInExplorer(false, nullptr, "C:\\");
    OpenInExplorer(false, nullptr, "");
    OpenInExplorer(false, nullptr, folder + "\\gone.txt");
    ASSERT_EQ(3u, told.size());
    EXPECT_EQ("C:\\\n\nファイルが存在しません。", told[0]);
    EXPECT_EQ("ファイルが存在しません。", told[1]);
    EXPECT_EQ(folder + "\\gone.txt\n\nファイルが存在しません。", told[2]);
}

TEST_F(UtilWin, IconsFromFiles)
{
    const std::string shell32 = SystemFolder + "\\shell32.dll";
    EXPECT_GT(IconCount(shell32), 1);
    EXPECT_EQ(0, IconCount(scratch_ + "\\a.txt"));
    IconHandle icon = LoadIconFrom(shell32, 1, true);
    EXPECT_NE(nullptr, icon);
    // The copy is an icon of its own, so both handles have to be destroyed.
    IconHandle copy = CopyIconHandle(icon);
    EXPECT_NE(nullptr, copy);
    DestroyIconHandle(copy);
    DestroyIconHandle(icon);
    // Destroying a null handle must do nothing, so callers can pass on the result of a failed
    // load.
    DestroyIconHandle(nullptr);
    // A negative index, a missing file and an index past the last icon each give null instead of
    // some default icon.
    EXPECT_EQ(nullptr, LoadIconFrom(shell32, -1, true));
    EXPECT_EQ(nullptr, LoadIconFrom(scratch_ + "\\missing.bin", 0, true));
    EXPECT_EQ(nullptr, LoadIconFrom(shell32, 100000, true));

    IconHandle folderIcon = LoadIconFrom(scratch_, 0, true);
    EXPECT_NE(nullptr, folderIcon);
    DestroyIconHandle(folderIcon);
}

TEST_F(UtilWin, UserRegistryText)
{
    const std::wstring key = L"Software\\ZentrovaUtilTest";
    HKEY handle = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &handle, nullptr));
    auto put = [&](const wchar_t* name, DWORD type, const void* data, DWORD size) {
        RegSetValueExW(handle, name, 0, type, (const BYTE*)data, size);
    };
    std::wstring desktop = fw::Wide("C:\\users\\表示\\Desktop");
    put(L"Desktop", REG_SZ, desktop.c_str(), (DWORD)((desktop.size() + 1) * sizeof(wchar_t)));
    // Three characters and no NUL, so the reader has to go by the stored size and not look for the
    // end of the text.
    put(L"Unended", REG_SZ, L"abc", 3 * sizeof(wchar_t));  // stored without its NUL
    // 991 characters are one more than the reader takes, and the answer is then empty instead of
    // cut short. The 990 of JustFits are the longest text that comes back whole.
    std::wstring longText(991, L'x');
    put(L"TooLong", REG_SZ, longText.c_str(), (DWORD)((longText.size() + 1) * sizeof(wchar_t)));
    std::wstring justFits(990, L'y');
    put(L"JustFits", REG_SZ, justFits.c_str(), (DWORD)((justFits.size() + 1) * sizeof(wchar_t)));
    // A value that is not text reads as empty, the same as a missing value or a missing key.
    DWORD number = 7;
    put(L"Number", REG_DWORD, &number, sizeof number);

    const std::string narrowKey = fw::Narrow(key);
    EXPECT_EQ("C:\\users\\表示\\Desktop", ReadUserRegistryText(narrowKey, "Desktop"));
    EXPECT_EQ("abc", ReadUserRegistryText(narrowKey, "Unended"));
    EXPECT_EQ("", ReadUserRegistryText(narrowKey, "TooLong"));
    EXPECT_EQ(std::string(990, 'y'), ReadUserRegistryText(narrowKey, "JustFits"));
    EXPECT_EQ("", ReadUserRegistryText(narrowKey, "Number"));
    EXPECT_EQ("", ReadUserRegistryText(narrowKey, "Missing"));
    EXPECT_EQ("", ReadUserRegistryText(narrowKey + "\\NoSuchKey", "Desktop"));
    RegCloseKey(handle);
    // The key is a real one of the current user, so the test removes it again.
    RegDeleteKeyW(HKEY_CURRENT_USER, key.c_str());
}

TEST_F(UtilWin, FilePropertiesOfRealFiles)
{
    const std::string file = scratch_ + "\\表.txt";
    ASSERT_TRUE(MakeFile(file, std::string(12345, 'z')));
    FilePropertyTexts texts = FileProperties(file);
    EXPECT_TRUE(texts.found);
    EXPECT_TRUE(texts.isFile);
    EXPECT_EQ("サイズ　　12,345 Byte", texts.size);
    SYSTEMTIME now;
    GetLocalTime(&now);
    char year[8];
    std::snprintf(year, sizeof year, "%04d-", now.wYear);
    // Only the year and its hyphen are compared, 5 characters after the label, since the rest
    // changes with the moment of the run.
    EXPECT_EQ("作成日時　" + std::string(year), texts.created.substr(0, std::string("作成日時　").size() + 5));
    // Only the lengths are checked: 16 characters after the label for the time of writing and 10
    // for the last access.
    EXPECT_EQ(std::string("更新日時　").size() + 16, texts.written.size());
    EXPECT_EQ(std::string("アクセス　").size() + 10, texts.accessed.size());
    EXPECT_EQ("フォルダ　", FileProperties(scratch_).size);
    // A drive root counts as found although it is no file.
    FilePropertyTexts root = FileProperties("C:\\");
    EXPECT_TRUE(root.found);
    EXPECT_FALSE(root.isFile);
    EXPECT_EQ("ファイルが見付かりません", FileProperties(scratch_ + "\\gone").size);
}

TEST_F(UtilWin, ShortenPathFitsTheControl)
{
    // The window is never shown. It only gives ShortenPath a width to fit the text into.
    HWND control = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 206, 20, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, control);
    const std::string path = "C:\\Program Files\\Some Long Tools Folder\\表示 Editor\\bin\\edit.exe";
    std::string shortened = ShortenPath(control, path);
    // The drive and the file name stay, and the folders between give way to the dots.
    EXPECT_EQ(0u, shortened.find("C:\\...\\")) << shortened;
    EXPECT_TRUE(EndsWith(shortened, "\\edit.exe")) << shortened;
    EXPECT_LT(shortened.size(), path.size());
    // At 3000 pixels the whole path fits, so it must come back unchanged.
    SetWindowPos(control, nullptr, 0, 0, 3000, 20, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(path, ShortenPath(control, path));
    DestroyWindow(control);
    // Without a control there is no width to measure against, and the path comes back as it is.
    EXPECT_EQ(path, ShortenPath(nullptr, path));
}
