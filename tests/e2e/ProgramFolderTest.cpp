// The program folder seen from outside: a name that code page 932 cannot
// hold, what killed saves left in it, and a folder that takes no files.
#include "e2e/Driver.h"

#include "WinFileSupport.h"
#include "framework/Text.h"

namespace e2e {
namespace {

const std::string kCannotWrite = "　には    \n\nプログラム実行に必要なデーターを書き込めません。    \n\n"
                                 "このまま実行しつづけるとエラーが発生するかもしれません。    \n\n"
                                 "Zentrova を書き込み可能なフォルダに移動して再度起動してください。    ";

bool ExistsW(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The entries of a folder by their own (wide) names, "." and ".." left out.
std::vector<std::wstring> EntriesOf(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (wcscmp(data.cFileName, L".") && wcscmp(data.cFileName, L".."))
            names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

// Whether a new file can be made in the folder (it is removed again).
bool TakesFiles(const std::wstring& folder)
{
    const std::wstring probe = folder + L"\\probe.zv";
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(h);
    DeleteFileW(probe.c_str());
    return true;
}

// A subfolder of the test's folder with a link to the program in it; the
// name is wide, so that it may hold what cp932 lacks.
std::wstring FolderWithProgram(const ScratchFolder& parent, const std::wstring& name)
{
    const std::wstring folder = parent.Path() + L"\\" + name;
    if (!CreateDirectoryW(folder.c_str(), nullptr) ||
        !CreateHardLinkW((folder + L"\\Zentrova.exe").c_str(), parent.Program().c_str(), nullptr))
        return std::wstring();
    return folder;
}

// A folder that takes no files, made on the host: Wine ignores the
// read-only attribute of a folder, and root writes through missing write
// bits, so the bits go and the folder is made immutable as well (which
// only root may do). Wine starts host programs named by their Unix path,
// but gives no handle to wait on: the script leaves a mark beside the
// folder when it is done. The folder is given back on destruction.
class ReadOnlyOnHost {
public:
    explicit ReadOnlyOnHost(const std::wstring& folder) : folder_(folder)
    {
        using UnixName = char*(CDECL*)(const wchar_t*);
        auto unixName = (UnixName)(void*)GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
        if (!unixName)
            return;
        if (char* name = unixName(folder.c_str())) {
            unix_ = name;
            HeapFree(GetProcessHeap(), 0, name);
        }
        if (!unix_.empty())
            Host("chmod a-w '" + unix_ + "'; chattr +i '" + unix_ + "' 2>/dev/null");
    }
    ~ReadOnlyOnHost()
    {
        if (!unix_.empty())
            Host("chattr -i '" + unix_ + "' 2>/dev/null; chmod u+w '" + unix_ + "'");
    }
    ReadOnlyOnHost(const ReadOnlyOnHost&) = delete;
    ReadOnlyOnHost& operator=(const ReadOnlyOnHost&) = delete;

    bool Holds() const { return !unix_.empty() && !TakesFiles(folder_); }

private:
    void Host(const std::string& script) const
    {
        const std::wstring mark = folder_ + L".done";
        DeleteFileW(mark.c_str());
        std::wstring line = L"/bin/sh -c \"" + fw::Wide(script + "; touch '" + unix_ + ".done'") + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(L"Z:\\bin\\sh", &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &info))
            return;
        if (info.hThread)
            CloseHandle(info.hThread);
        if (info.hProcess)
            CloseHandle(info.hProcess);
        WaitFor([&] { return ExistsW(mark); }, 10000);
        DeleteFileW(mark.c_str());
    }

    std::wstring folder_;
    std::string unix_;   // the host's bytes; the scratch folders are ASCII
};

using ProgramFolder = LauncherTest;

// A folder whose name holds characters cp932 lacks is used by its short
// form: the program starts, opens its default panel and writes its files
// into that very folder, without a word.
TEST_F(ProgramFolder, NameWithoutCp932FormWorksThroughItsShortForm)
{
    const std::wstring folder = FolderWithProgram(folder_, L"Caf\x00e9 r\x00e9sum\x00e9 \xd55c\xad6d \xd83d\xde00");
    ASSERT_FALSE(folder.empty());
    std::string named;
    if (!fw::NarrowPath(folder, named))
        GTEST_SKIP() << "this volume gives the folder no short name";
    Process process;
    ASSERT_TRUE(process.Start(folder + L"\\Zentrova.exe", folder));
    HWND frame = WaitForFrame(process.Id());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(process.WaitIdle());
    EXPECT_TRUE(WaitForPanel(process.Id(), "00000000"));
    EXPECT_EQ(nullptr, FindMessageBox(process.Id()));
    ASSERT_TRUE(CloseAndWait(frame, process));

    EXPECT_TRUE(ExistsW(folder + L"\\Zentrova.INI"));
    EXPECT_TRUE(ExistsW(folder + L"\\00000000.ixx"));
    EXPECT_TRUE(ExistsW(folder + L"\\Zentrova.icons"));
    EXPECT_EQ(4u, EntriesOf(folder).size()) << "nothing written anywhere else in it";
    std::string settings;
    ASSERT_TRUE(testfiles::ReadWhole(folder + L"\\Zentrova.INI", &settings));
    EXPECT_EQ(std::vector<std::string>{"CurrentIni=00000000.ixx"}, Section(SplitCrLf(settings), "[STARTFILE]"));
}

// The temporary files that killed saves left (empty, partial or whole) are
// gone once the program has started; one that a save holds open stays, and
// so do files that only look like them.
TEST_F(ProgramFolder, LeftoverTemporaryFilesGoAtStart)
{
    ASSERT_TRUE(folder_.Write("~zv0a1b2.tmp", ""));
    ASSERT_TRUE(folder_.Write("~zv3c4d5.tmp", "[ITEM]\r\nhalf a li"));
    ASSERT_TRUE(folder_.Write("~zvfffff.tmp", "held"));
    ASSERT_TRUE(folder_.Write("~zv-note.tmp", "the user's own"));
    HANDLE held = CreateFileW(folder_.FileW("~zvfffff.tmp").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(folder_.Exists("~zv0a1b2.tmp"));
    EXPECT_FALSE(folder_.Exists("~zv3c4d5.tmp"));
    EXPECT_TRUE(folder_.Exists("~zvfffff.tmp")) << "a save in progress keeps its file";
    EXPECT_TRUE(folder_.Exists("~zv-note.tmp"));
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    ASSERT_TRUE(CloseAndWait(frame, *process));
    CloseHandle(held);
    EXPECT_TRUE(folder_.Exists("~zvfffff.tmp"));
    EXPECT_FALSE(SettingsLines().empty());
}

// A folder that takes no files is told at the start, not after a session of
// changes: the box comes at once, the panels open and the program runs on;
// the close reports the lost save again and ends. Nothing in the folder
// changes.
TEST_F(ProgramFolder, ReadOnlyFolderIsToldAtTheStart)
{
    ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(2, "one", "C:\\one.exe")})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"A.ixx"})));
    ASSERT_TRUE(folder_.Write("~zv0a1b2.tmp", "left by a kill"));
    std::string panelBefore, settingsBefore;
    ASSERT_TRUE(folder_.Read("A.ixx", &panelBefore));
    ASSERT_TRUE(folder_.Read("Zentrova.INI", &settingsBefore));
    ReadOnlyOnHost readOnly(folder_.Path());
    if (!readOnly.Holds())
        GTEST_SKIP() << "the folder could not be made read-only on the host";

    Process* process = &Start();
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(process->Id(), &box));
    EXPECT_EQ("Zentrova が存在するフォルダ    \n\n" + folder_.PathCp932() + kCannotWrite, box.text);
    EXPECT_EQ("Zentrova", box.caption);
    ASSERT_TRUE(ChooseButton(box.hwnd, IDOK));
    HWND frame = WaitForFrame(process->Id());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(process->WaitIdle());
    EXPECT_TRUE(WaitForPanel(process->Id(), "A"));
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id())) << "told once";
    EXPECT_TRUE(process->Running());

    ASSERT_TRUE(PostMessageW(frame, WM_COMMAND, 32780, 0));
    ASSERT_TRUE(WaitForMessageBox(process->Id(), &box));
    EXPECT_EQ("Zentrova が存在するフォルダ    \n\n" + folder_.PathCp932() + kCannotWrite, box.text);
    ASSERT_TRUE(ChooseButton(box.hwnd, IDOK));
    DWORD code = 1;
    EXPECT_TRUE(process->WaitExit(kWaitTimeoutMs, &code));
    EXPECT_EQ(0u, code);
    std::string panelAfter, settingsAfter;
    EXPECT_TRUE(folder_.Read("A.ixx", &panelAfter) && panelAfter == panelBefore);
    EXPECT_TRUE(folder_.Read("Zentrova.INI", &settingsAfter) && settingsAfter == settingsBefore);
    EXPECT_TRUE(folder_.Exists("~zv0a1b2.tmp")) << "a read-only folder keeps its leftovers";
    EXPECT_EQ(4u, EntriesOf(folder_.Path()).size());
}

// On a first start in such a folder the default panel cannot be written
// either: still one box, and the program runs.
TEST_F(ProgramFolder, ReadOnlyFolderOnAFirstStartIsToldOnce)
{
    ReadOnlyOnHost readOnly(folder_.Path());
    if (!readOnly.Holds())
        GTEST_SKIP() << "the folder could not be made read-only on the host";
    Process& process = Start();
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(process.Id(), &box));
    EXPECT_EQ("Zentrova が存在するフォルダ    \n\n" + folder_.PathCp932() + kCannotWrite, box.text);
    ASSERT_TRUE(ChooseButton(box.hwnd, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box.hwnd) || !IsWindowVisible(box.hwnd); }));
    ASSERT_TRUE(process.WaitIdle());
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(process.Id())) << "told once";
    EXPECT_TRUE(process.Running());
    EXPECT_TRUE(WaitForFrame(process.Id()));
    EXPECT_EQ(std::vector<std::wstring>{L"Zentrova.exe"}, EntriesOf(folder_.Path()));
}

} // namespace
} // namespace e2e
