// Launching and resolving with real files and real programs: a stand-in
// program (recordargs) records how it was started, documents with spaces and
// double-byte names live in a scratch folder, shortcuts are made with the
// shell's own IShellLinkW.
#include "util/Globals.h"
#include "services/MessageBoxes.h"
#include "buttons/AssociationTable.h"
#include "buttons/ButtonRecord.h"
#include "launch/Launch.h"
#include "launch/Resolve.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "util/Mbcs.h"
#include "util/Path.h"

#include "WinFileSupport.h"
#include "wine/LaunchTestSupport.h"

#include <objbase.h>
#include <shlobj.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

// Helpers shared with the bulk registration and folder panel tests.
namespace launchtest {

// Runs the launching and resolving code against copies of a recorder program, then checks the
// command line, the result code and the message boxes that came of it. The Launch fixture makes a
// scratch folder with a recorder copy in it, empties the association table and installs a fake
// frame. A test then registers a button from a path, runs it and reads the record found beside the
// copy. Message boxes arrive in boxes through a hook and take their replies from answers, so
// answers must be filled before the call and boxes cleared between counted calls. Both vectors
// outlive a test, as do the hook, the table and the frame pointer, so SetUp and TearDown reset
// them.
std::vector<Box> boxes;
std::vector<bool> answers;

// Empties what an earlier test left before installing the hook. The lambda captures nothing and
// uses the namespace's vectors, so it stays valid after this returns, until the hook is replaced
// or set to null.
void RecordBoxes()
{
    boxes.clear();
    answers.clear();
    SetMessageBoxHook([](BoxKind kind, const std::string& text, const std::string& caption) {
        // The hook receives text before caption, but Box holds caption before text. Both are
        // strings, so a mix-up would compile and only show in the comparisons.
        boxes.push_back(Box{kind, caption, text});
        if (answers.empty())
            return true;
        // One answer is used up per box whatever its kind, so an Inform box also takes one from
        // the queue.
        bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    });
}

// The folder globals are filled only while empty, so calling this before each test keeps the first
// values. The launching host is installed again on each call.
void SetUpGlobals()
{
    wchar_t buffer[MAX_PATH + 1];
    if (WindowsFolder.empty() && GetWindowsDirectoryW(buffer, MAX_PATH + 1)) {
        WindowsFolder = fw::Narrow(buffer);
        WindowsFolderSlash = WithTrailingBackslash(WindowsFolder);
    }
    if (SystemFolder.empty() && GetSystemDirectoryW(buffer, MAX_PATH + 1)) {
        SystemFolder = fw::Narrow(buffer);
        SystemFolderSlash = WithTrailingBackslash(SystemFolder);
    }
    InstallLaunchingHost();
}

bool WriteText(const std::string& path, const std::string& bytes)
{
    return testfiles::WriteWhole(path, bytes);
}

// The recorder is expected in the folder of the running test program: ParentFolder cuts path in
// place, so C:\t\tests.exe leads to C:\t\recordargs.exe.
std::string RecorderPath()
{
    wchar_t self[MAX_PATH + 1];
    GetModuleFileNameW(nullptr, self, MAX_PATH + 1);
    std::string path = fw::Narrow(self);
    ParentFolder(path);
    return WithTrailingBackslash(path) + "recordargs.exe";
}

// FALSE lets the copy replace an existing file. The name given to the copy also decides where its
// record is looked for, since WaitForRecord appends .txt to the full program path.
bool CopyRecorder(const std::string& to)
{
    return CopyFileW(fw::Wide(RecorderPath()).c_str(), fw::Wide(to).c_str(), FALSE) != FALSE;
}

// The record of a recorder copy (cp932 values), waiting up to ms for it.
std::map<std::string, std::string> WaitForRecord(const std::string& exe, int ms = 10000)
{
    std::map<std::string, std::string> record;
    // Tries every 50 ms, at 0 and at ms as well, so the default makes up to 201 attempts and an ms
    // of 0 still makes one. The first readable file ends the wait, so a caller that runs the same
    // copy twice must delete the old record first.
    for (int waited = 0; waited <= ms; waited += 50) {
        std::string bytes;
        if (testfiles::ReadWhole(exe + ".txt", &bytes)) {
            size_t start = 0;
            while (start < bytes.size()) {
                size_t end = bytes.find("\r\n", start);
                // A last line without a line break runs to the end of the bytes; start then passes
                // the size and the loop ends.
                if (end == std::string::npos)
                    end = bytes.size();
                std::string line = bytes.substr(start, end - start);
                // Only the first equals sign separates, so arg1=a=b gives the key arg1 and the
                // value a=b. Lines without one are skipped.
                size_t eq = line.find('=');
                if (eq != std::string::npos) {
                    std::string value = line.substr(eq + 1);
                    // The first call counts the wide characters and the second fills them in. The
                    // length is passed explicitly, so no terminator is counted and n is exactly
                    // the size of the string; an empty value gives 0.
                    int n = MultiByteToWideChar(CP_UTF8, 0, value.data(), (int)value.size(), nullptr, 0);
                    std::wstring wide((size_t)n, L'\0');
                    MultiByteToWideChar(CP_UTF8, 0, value.data(), (int)value.size(), &wide[0], n);
                    record[line.substr(0, eq)] = fw::Narrow(wide);
                }
                start = end + 2;
            }
            return record;
        }
        Sleep(50);
    }
    // After a timeout the map is empty. Looking up argc then yields an empty string, so the
    // caller's comparison fails instead of crashing.
    return record;
}

// True only when the link file was really saved. Both interfaces are released before
// CoUninitialize, because COM objects must not be used once their apartment is closed.
bool MakeShortcut(const std::string& lnk, const std::string& target)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    bool ok = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   (void**)&link))) {
        IPersistFile* file = nullptr;
        // The file interface is asked for only after SetPath succeeded, so its Release belongs
        // inside this branch, while link is released on either outcome.
        if (SUCCEEDED(link->SetPath(fw::Wide(target).c_str())) &&
            SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file))) {
            ok = SUCCEEDED(file->Save(fw::Wide(lnk).c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return ok;
}

} // namespace launchtest

using namespace launchtest;

namespace {

// Stands in for the main window: it notes what the launching code asks for and answers from flags
// the test sets. The fixture owns it and hands out only a pointer.
class FakeFrame : public LaunchFrame {
public:
    void RunMenuFunction(int index) override { menuCalls.push_back(index); }
    bool ShowPanel(const std::string& file) override
    {
        panels.push_back(file);
        // Overwritten after file is noted but before the call returns, so launching code that
        // still read the caller's string afterwards would report "freed".
        if (clobber)
            *clobber = "freed";
        return showPanels;
    }
    bool FolderWithoutTree() const override { return withoutTree; }
    bool MinimizeAfterRun() const override { return minimizeAfterRun; }
    void MinimizeApplication() override { ++minimized; }

    std::vector<int> menuCalls;
    std::vector<std::string> panels;
    bool showPanels = true;
    std::string* clobber = nullptr;   // a record text that showing the panel destroys
    bool withoutTree = false;
    bool minimizeAfterRun = false;
    int minimized = 0;
};

// Gives each test its own folder, recorder copy and frame, with shared state reset on both sides
// of the test.
class Launch : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUpGlobals();
        RecordBoxes();
        // The second cp932 byte of 表 is 5C, the same as a backslash, so code that splits paths
        // byte by byte would cut inside the folder name. The spaces test quoting in the same way.
        folder = scratch_.emplace("zv launch 表").Folder();
        program = folder + "\\rec.exe";
        ASSERT_TRUE(CopyRecorder(program));
        AssociationTable.CopyIn(LineList());
        SetLaunchFrame(&frame);
    }
    void TearDown() override
    {
        // The frame is a member of this fixture and dies with it, so the launching code must let
        // go of the pointer first.
        SetLaunchFrame(nullptr);
        SetMessageBoxHook(nullptr);
        AssociationTable.CopyIn(LineList());
        scratch_.reset();
    }

    std::string Make(const std::string& name, const std::string& bytes = "x")
    {
        std::string path = folder + "\\" + name;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns a string.
        EXPECT_TRUE(WriteText(path, bytes)) << path;
        return path;
    }

    // The recorder has no icon of its own, and a button without an icon is
    // refused: the buttons bring one from shell32.dll.
    std::unique_ptr<ButtonRecord> Register(const std::string& target, const char* title = "")
    {
        std::string icon = SystemFolder + "\\shell32.dll";
        // The caller owns the new record. A refused target comes back as an empty pointer, which
        // the tests check as false.
        return std::unique_ptr<ButtonRecord>(ButtonRecord::CreateButton(
            true, true, kFileButton, title, target.c_str(), nullptr, icon.c_str(), 3, kShowNormal));
    }

    // By default a failure is neither told nor followed by the delete question, so it shows only
    // in the result.
    int Run(const ButtonRecord& b, bool tell = false, bool askDelete = false)
    {
        return RunButton(nullptr, b.kind, b.title, b.target, b.document, b.showCommand, tell, askDelete);
    }

    FakeFrame frame;
    std::optional<wintest::TempFolder> scratch_;
    std::string folder;
    std::string program;
};

} // namespace

TEST_F(Launch, ProgramButtonStartsItsProgramWithoutArguments)
{
    auto button = Register(program);
    ASSERT_TRUE(button);
    EXPECT_EQ("rec", button->title);
    EXPECT_EQ(program, button->target);
    EXPECT_EQ("", button->document);

    int r = Run(*button);
    // As with ShellExecute, a result above 32 means that something was started.
    EXPECT_GT(r, 32);
    auto record = WaitForRecord(program);
    // argc leaves out the program itself: 0 here, and 1 once a document is passed.
    EXPECT_EQ("0", record["argc"]) << record["cmdline"];
    EXPECT_TRUE(boxes.empty());
}

// The document reaches the program as its one argument, whatever its name
// holds.
TEST_F(Launch, DocumentOpensWithTheAssociatedProgramAsOneArgument)
{
    ASSERT_TRUE(AssociationTable.SetAssociation("zvdoc", program));
    // The names hold what quoting or byte-wise parsing could spoil: doubled spaces, the command
    // characters &, % and ^, a semicolon, and 表, ソ and 能, whose second cp932 byte is 5C.
    const char* names[] = {
        "plain.zvdoc",
        "with two  spaces.zvdoc",
        "R&D 100% ^up^ & more.zvdoc",
        "表示 ソース;能.zvdoc",
        "a=b,c",   // refused below: a comma cannot be stored
    };
    for (const char* name : names) {
        std::string doc = Make(name);
        // All rounds run the same copy, so a record left by the previous name would be read at
        // once and compared with the wrong document.
        DeleteFileW(fw::Wide(program + ".txt").c_str());
        boxes.clear();
        auto button = Register(doc);
        if (std::string(name).find(',') != std::string::npos) {
            EXPECT_FALSE(button) << name;
            ASSERT_EQ(1u, boxes.size()) << name;
            EXPECT_EQ("ボタンの登録／実行はできません", boxes[0].caption);
            continue;
        }
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(program, button->target) << name;
        EXPECT_EQ(doc, button->document) << name;
        EXPECT_EQ(name, button->title);
        EXPECT_GT(Run(*button), 32) << name;
        auto record = WaitForRecord(program);
        EXPECT_EQ("1", record["argc"]) << name << ": " << record["cmdline"];
        EXPECT_EQ(doc, record["arg1"]) << name;
        EXPECT_EQ(folder, record["cwd"]) << "the document's folder is the working folder";
    }
}

// Documents of a type the shell knows open with the shell's program; when
// that program is gone the shell's own association opens the document.
TEST_F(Launch, ShellAssociationAndItsFallback)
{
    std::string opener = folder + "\\opener 開く.exe";
    ASSERT_TRUE(CopyRecorder(opener));
    HKEY key;
    std::wstring command = L"\"" + fw::Wide(opener) + L"\" \"%1\"";
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, L".zvshell", 0,
                                             nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
    // The size is in bytes with the terminator: 16 characters plus one, at two bytes each, make
    // 34.
    RegSetValueExW(key, nullptr, 0, REG_SZ, (const BYTE*)L"ZvLaunchTest.Doc", 34);
    RegCloseKey(key);
    // RegCreateKeyExW also creates the missing levels above, so shell and open need no calls of
    // their own.
    ASSERT_EQ(ERROR_SUCCESS,
              RegCreateKeyExW(HKEY_CLASSES_ROOT, L"ZvLaunchTest.Doc\\shell\\open\\command",
                              0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr));
    RegSetValueExW(key, nullptr, 0, REG_SZ, (const BYTE*)command.c_str(),
                   (DWORD)((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);

    std::string doc = Make("メモ 1.zvshell");
    auto button = Register(doc);
    ASSERT_TRUE(button);
    EXPECT_TRUE(EqualsNoCase(opener, button->target)) << button->target;
    EXPECT_EQ(doc, button->document);

    // A name that cp932 cannot hold comes by its short form, whose extension
    // is cut to ".ZVS": the shell is still asked by the long name.
    const std::wstring foreign = fw::Wide(folder) + L"\\caf\x00e9 \xd55c.zvshell";
    // Made with the wide call, since the name cannot be written as a cp932 string for Make.
    HANDLE file = CreateFileW(foreign.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);
    std::string shortForm;
    // When no narrow form of the path can be had, this part is skipped rather than failed.
    if (fw::NarrowPath(foreign, shortForm)) {
        auto shortButton = Register(shortForm);
        ASSERT_TRUE(shortButton) << shortForm;
        EXPECT_TRUE(EqualsNoCase(opener, shortButton->target)) << shortButton->target;
        wchar_t full[MAX_PATH] = {};
        // The button may hold a short path, so it is expanded to the long one before the
        // comparison with the name the file was created under.
        EXPECT_TRUE(GetLongPathNameW(fw::Wide(shortButton->document).c_str(), full, MAX_PATH));
        EXPECT_EQ(0, _wcsicmp(foreign.c_str(), full)) << shortButton->document;
    }
    DeleteFileW(foreign.c_str());

    // The program named by the button is gone: the document still opens.
    std::string gone = folder + "\\gone.exe";
    // This button names a program that was never there, so only the registered command can start
    // opener. The record is therefore awaited beside opener, not beside program.
    int r = RunButton(nullptr, kFileButton, "x", gone, doc, kShowNormal, false, false);
    EXPECT_GT(r, 32);
    auto record = WaitForRecord(opener);
    EXPECT_EQ(doc, record["arg1"]) << record["cmdline"];

    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"ZvLaunchTest.Doc");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L".zvshell");
}

// A program button whose program is gone has nothing else to open: it must
// fail, not "succeed" by handing the shell an empty document.
TEST_F(Launch, GoneProgramFailsAndOffersToDeleteTheButton)
{
    auto button = Register(program);
    ASSERT_TRUE(button);
    // Deleted only after registering, so the record still names a full path that existed when the
    // button was made.
    ASSERT_TRUE(DeleteFileW(fw::Wide(program).c_str()));

    // With tell off the failure is silent: the code comes back and no box is shown.
    EXPECT_EQ(kRunFileFailed, Run(*button));
    EXPECT_TRUE(boxes.empty());

    answers = {true};
    // Telling and asking together give a single Yes/No box, and Yes keeps the failure code.
    EXPECT_EQ(kRunFileFailed, Run(*button, true, true));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(BoxKind::YesNo, boxes[0].kind);
    EXPECT_EQ("ファイル実行エラーが発生しました", boxes[0].caption);
    EXPECT_EQ("ボタンタイトル　　　　\"rec\"      \n\n実行ファイル　　　　　\"" + program +
                  "\"      \n\nファイルが見つかりません　　\n\nこのボタンを削除しますか",
              boxes[0].text);

    answers = {false};
    // After No the result is 0, and so it is below, where the failure is told without a question.
    // Once a failure has been told, kRunFileFailed therefore stands for agreement to delete.
    EXPECT_EQ(0, Run(*button, true, true));
    boxes.clear();
    EXPECT_EQ(0, Run(*button, true, false));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(BoxKind::Inform, boxes[0].kind);
}

TEST_F(Launch, UnknownProgramOpensThroughTheShellOrFails)
{
    std::string doc = Make("謎 file.zvnone");
    auto button = Register(doc);
    ASSERT_TRUE(button);
    // Without any association the button is still made: a marker takes the place of the program
    // and the document is kept, so that running it can try the shell.
    EXPECT_EQ(kUnknownProgram, button->target);
    EXPECT_EQ(doc, button->document);

    answers = {true};
    EXPECT_EQ(kRunFileFailed, Run(*button, true, true));
    ASSERT_EQ(1u, boxes.size());
    // The failure box names the document as well, in contrast to a program button, whose text goes
    // from the program straight to the reason.
    EXPECT_NE(std::string::npos, boxes[0].text.find("ドキュメントファイル　　\"" + doc + "\""));
}

TEST_F(Launch, ShortcutsResolveToTheirTargets)
{
    ASSERT_TRUE(AssociationTable.SetAssociation("zvdoc", program));
    std::string doc = Make("報告 書.zvdoc");
    // The title comes from the link's own name, not from the title passed in: " - ショートカット" is
    // dropped, and rec.exe.lnk loses both endings to become rec. A link to a document resolves on
    // through the association, giving program as target and the document beside it.
    struct Case {
        const char* lnk;
        std::string target;
        const char* title;
        std::string expectTarget, expectDocument;
    } cases[] = {
        {"メモ帳.lnk", program, "メモ帳", program, ""},
        {"Rec - ショートカット.lnk", program, "Rec", program, ""},
        {"rec.exe.lnk", program, "rec", program, ""},
        {"報告.lnk", doc, "報告", program, doc},
    };
    for (const Case& c : cases) {
        std::string lnk = folder + "\\" + c.lnk;
        ASSERT_TRUE(MakeShortcut(lnk, c.target)) << c.lnk;
        EXPECT_TRUE(EqualsNoCase(c.target, ResolveShortcut(lnk))) << ResolveShortcut(lnk);
        auto button = Register(lnk, "given title loses");
        ASSERT_TRUE(button) << c.lnk;
        EXPECT_EQ(c.title, button->title) << c.lnk;
        EXPECT_TRUE(EqualsNoCase(c.expectTarget, button->target)) << c.lnk << ": " << button->target;
        EXPECT_TRUE(EqualsNoCase(c.expectDocument, button->document)) << c.lnk;
    }
    // A shortcut whose target has gone is refused.
    std::string lost = Make("lost.zvdoc");
    // The link is made while its target exists, then the target is deleted, leaving a real link
    // that leads nowhere.
    ASSERT_TRUE(MakeShortcut(folder + "\\lost.lnk", lost));
    DeleteFileW(fw::Wide(lost).c_str());
    boxes.clear();
    EXPECT_FALSE(Register(folder + "\\lost.lnk"));
    ASSERT_EQ(1u, boxes.size());
    // The message names the shortcut the user picked, not only the missing target.
    EXPECT_NE(std::string::npos, boxes[0].text.find("lost.lnk"));
}

TEST_F(Launch, InternetShortcutFolderAndDriveRoot)
{
    std::string url = Make("サイト.url", "[InternetShortcut]\r\nURL=http://example.invalid/\r\n");
    ResolvedFile r;
    ASSERT_TRUE(ResolveFileButton("", url, false, false, &r));
    // An internet shortcut is its own target with no document, unlike a .lnk, which is followed.
    EXPECT_EQ(url, r.target);
    EXPECT_EQ("", r.document);
    EXPECT_EQ("サイト", r.title);
    EXPECT_TRUE(r.useDefaultIcon);
    // Only the third argument differs from the first call, and it alone turns useDefaultIcon off.
    ASSERT_TRUE(ResolveFileButton("", url, true, false, &r));
    EXPECT_FALSE(r.useDefaultIcon);

    std::string explorer = FindInSystemFolders("explorer.exe");
    ASSERT_FALSE(explorer.empty());
    ASSERT_TRUE(ResolveFileButton("", folder, false, false, &r));
    EXPECT_TRUE(EqualsNoCase(explorer, r.target)) << r.target;
    EXPECT_EQ(folder, r.document);
    EXPECT_EQ(FileNamePart(folder), r.title);

    // The first three characters are the drive root, so C:\Windows gives C:\. A root has no file
    // name part, so the whole root serves as the title.
    std::string root = WindowsFolder.substr(0, 3);
    ASSERT_TRUE(ResolveFileButton("", root, false, false, &r));
    EXPECT_TRUE(EqualsNoCase(explorer, r.target)) << r.target;
    EXPECT_EQ(root, r.document);
    EXPECT_EQ(root, r.title);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Launch, RefusedFilesShowTheirMessages)
{
    std::string helper = folder + "\\RunDll32.exe";
    ASSERT_TRUE(CopyRecorder(helper));
    std::string self = folder + "\\Zentrova.exe";
    ASSERT_TRUE(CopyRecorder(self));
    // For the DLL, the batch file and the name ending in a dot, the first message gives the path
    // in lower case, while RunDll32.exe is named as it was passed. The program's own name and the
    // wildcards bring only the final failure message.
    struct Case {
        std::string target;
        size_t boxCount;          // the exclusion's own message, then the failure
        std::string firstNames;   // what the first message names
    } cases[] = {
        {helper, 2, helper},
        {Make("Lib.DLL"), 2, LowerAscii(folder) + "\\lib.dll"},
        {Make("run.bat"), 2, LowerAscii(folder) + "\\run.bat"},
        {folder + "\\x.", 2, LowerAscii(folder) + "\\x."},
        {self, 1, self},
        {folder + "\\*.zvdoc", 1, folder + "\\*.zvdoc"},
        {folder + "\\a?.zvdoc", 1, folder + "\\a?.zvdoc"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        ResolvedFile r;
        EXPECT_FALSE(ResolveFileButton("", c.target, false, true, &r)) << c.target;
        ASSERT_EQ(c.boxCount, boxes.size()) << c.target;
        // The 2 added to the size covers the quotation marks around the name.
        EXPECT_EQ("\"" + c.firstNames + "\"", boxes[0].text.substr(0, c.firstNames.size() + 2)) << c.target;
        // The last box names the target exactly as passed. Where only one box is expected, this is
        // the same box as the one checked above.
        EXPECT_EQ("\"" + c.target + "\"", boxes.back().text.substr(0, c.target.size() + 2)) << c.target;
    }
}

TEST_F(Launch, ExplorerOpensFoldersAndDriveRoots)
{
    // A recorder named explorer.exe shows what the file manager is given.
    std::string explorer = folder + "\\explorer.exe";
    ASSERT_TRUE(CopyRecorder(explorer));
    std::string sub = folder + "\\sub 表";
    CreateDirectoryW(fw::Wide(sub).c_str(), nullptr);
    std::string root = WindowsFolder.substr(0, 3);
    // The switch /e, comes before the quoted path unless the frame asks for folders without the
    // tree. For a drive root on C: the expected ending is /e, "C:\" with the backslash kept.
    struct Case {
        std::string document;
        bool withoutTree;
        std::string cmdlineTail;
    } cases[] = {
        {sub, false, "/e, \"" + sub + "\""},
        {sub, true, "\"" + sub + "\""},
        {root, false, "/e, \"" + root + "\""},
    };
    for (const Case& c : cases) {
        DeleteFileW(fw::Wide(explorer + ".txt").c_str());
        frame.withoutTree = c.withoutTree;
        // Folders give exactly kRunDone here, not a start result above 32.
        EXPECT_EQ(kRunDone, RunButton(nullptr, kFileButton, "f", explorer, c.document, kShowNormal, true, true));
        auto record = WaitForRecord(explorer);
        const std::string& line = record["cmdline"];
        // Checked first because the subtraction below is unsigned: a line shorter than the
        // expected ending would wrap to a huge position and make substr throw.
        ASSERT_GE(line.size(), c.cmdlineTail.size()) << line;
        EXPECT_EQ(c.cmdlineTail, line.substr(line.size() - c.cmdlineTail.size())) << line;
    }
    // The streamed text is evaluated only when the expectation fails, which means boxes is not
    // empty, so index 0 exists.
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
}

TEST_F(Launch, MenuAndPanelButtonsGoToTheFrame)
{
    // The title alone picks the frame's function. The last title counts as done as well, but
    // without any call to the frame.
    struct Case {
        const char* title;
        int index;   // 0: the frame is not called
    } cases[] = {{"パネルリスト", 2}, {"最小化", 3}, {"パネル閉じる", 4}, {"ボタン検索", 5}, {"メ ニ ュ ー", 0}};
    for (const Case& c : cases) {
        frame.menuCalls.clear();
        EXPECT_EQ(kRunDone, RunButton(nullptr, kMenuButton, c.title, c.title, "", 5, true, true));
        EXPECT_EQ(c.index ? std::vector<int>{c.index} : std::vector<int>{}, frame.menuCalls) << c.title;
    }

    EXPECT_EQ(kRunDone, RunButton(nullptr, kPanelButton, "P", "P.ixx", "", 5, true, true));
    EXPECT_EQ(std::vector<std::string>{"P.ixx"}, frame.panels);
    frame.showPanels = false;
    // The panel file reaches the frame in either case; the frame's false answer becomes
    // kRunPanelFailed, with no box while tell is off.
    EXPECT_EQ(kRunPanelFailed, RunButton(nullptr, kPanelButton, "P", "P.ixx", "", 5, false, false));
    EXPECT_TRUE(boxes.empty());
    answers = {true};
    EXPECT_EQ(kRunPanelFailed, RunButton(nullptr, kPanelButton, "P", "P.ixx", "", 5, true, true));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("パネル表示エラーが発生しました", boxes[0].caption);
    EXPECT_EQ(0, boxes[0].text.find("ボタンタイトル　　　　\"P\"      \n\n表示するパネル　　　　\"P.ixx\""));
    // A file button with neither target nor document gives 0 even with telling and asking on.
    EXPECT_EQ(0, RunButton(nullptr, kFileButton, "empty", "", "", 5, true, true));

    // Showing the panel may purge the very record being run: the report
    // still names what was clicked.
    std::string title = "消える", target = "消える.ixx";
    // The same string is passed to RunButton as the title, so ShowPanel changes it in the middle
    // of the run. The report must come from a copy taken earlier.
    frame.clobber = &title;
    boxes.clear();
    answers = {true};
    EXPECT_EQ(kRunPanelFailed, RunButton(nullptr, kPanelButton, title, target, "", 5, true, true));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].text.find("ボタンタイトル　　　　\"消える\""));
    frame.clobber = nullptr;

    frame.minimizeAfterRun = true;
    // A shown panel and a failed file button leave the window alone. Only the file button with 42,
    // a result in the range of successful starts, minimizes it, so the count goes from 0 to 1.
    MinimizeAfterSuccessfulRun(kPanelButton, kRunDone);
    MinimizeAfterSuccessfulRun(kFileButton, kRunFileFailed);
    EXPECT_EQ(0, frame.minimized);
    MinimizeAfterSuccessfulRun(kFileButton, 42);
    EXPECT_EQ(1, frame.minimized);
}

TEST_F(Launch, InvalidButtonTestKeepsDriveRootsAndFolders)
{
    std::string doc = Make("d.txt");
    // A document of three or more characters decides alone: a drive root, a folder or a file that
    // exists keeps the button even when its program is missing, and a missing document fails it
    // even when the program is there. A shorter document such as C: is passed over and the target
    // is looked for instead; the unknown-program marker with no document counts as absent.
    struct Case {
        std::string target, document;
        bool present;
    } cases[] = {
        {"C:\\nowhere\\x.exe", WindowsFolder.substr(0, 3), true},
        {"C:\\nowhere\\x.exe", WindowsFolder, true},
        {"C:\\nowhere\\x.exe", doc, true},
        {program, "", true},
        {program, "C:", true},   // shorter than three: the target counts
        {program, folder + "\\gone.txt", false},
        {kUnknownProgram, "", false},
        {folder + "\\gone.exe", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.present, FileButtonTargetPresent(c.target, c.document)) << c.target << " | " << c.document;
}
