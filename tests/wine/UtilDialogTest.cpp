// The open-file dialog and the folder browser, driven from a helper thread
// the way a user would fill them in.
#include "util/LineList.h"
#include "util/Mbcs.h"
#include "util/Path.h"
#include "util/Shell.h"

#include "framework/Text.h"
#include "framework/Win.h"
#include "wine/TempFolderSupport.h"

#include <shlobj.h>

#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Waits for a dialog of the given thread to show, then hands it to act.
// Gives up after a few seconds, so a dialog that never opens fails the test
// instead of blocking it.
class DialogDriver {
public:
    // act is copied into the thread, but what it captures by reference is not, so those variables
    // must be declared before the driver and outlive it.
    explicit DialogDriver(std::function<void(HWND)> act)
        : thread_(GetCurrentThreadId()), worker_([this, act] { Run(act); })
    {
    }
    // Waits for the helper thread. The tests put the driver in its own block so that act has
    // finished before they look at what it filled in.
    ~DialogDriver() { worker_.join(); }
    bool Found() const { return found_; }

private:
    static BOOL CALLBACK Find(HWND window, LPARAM param)
    {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        // #32770 is the window class of system dialogs. The visibility check passes over one that
        // is created but not yet shown.
        if (wcscmp(name, L"#32770") == 0 && IsWindowVisible(window)) {
            *(HWND*)param = window;
            // Ends the enumeration, so the first match is the one kept.
            return FALSE;
        }
        return TRUE;
    }
    void Run(const std::function<void(HWND)>& act)
    {
        // 150 tries with 100 ms between them come to about 15 seconds. After that act is never
        // called and found_ stays false.
        for (int i = 0; i < 150; ++i) {
            HWND dialog = nullptr;
            EnumThreadWindows(thread_, Find, (LPARAM)&dialog);
            if (dialog) {
                Sleep(300);  // let it finish filling its controls
                // Set before act, since act closes the dialog and the test may ask Found() as soon
                // as it is gone.
                found_ = true;
                act(dialog);
                return;
            }
            Sleep(100);
        }
    }
    // Members are initialised in this order, so thread_ and found_ are ready before worker_ starts
    // using them. Keep worker_ last.
    DWORD thread_;
    bool found_ = false;
    std::thread worker_;
};

const int kFileNameCombo = 0x47C;  // cmb13
const int kFileNameEdit = 0x480;   // edt1
const int kTypeCombo = 0x470;      // cmb1

// Which control takes the file name depends on the style of the dialog, so the text goes into
// whichever of the two exists.
void TypeFileName(HWND dialog, const std::wstring& text)
{
    if (GetDlgItem(dialog, kFileNameCombo))
        SetDlgItemTextW(dialog, kFileNameCombo, text.c_str());
    if (GetDlgItem(dialog, kFileNameEdit))
        SetDlgItemTextW(dialog, kFileNameEdit, text.c_str());
}

void Press(HWND dialog, int id)
{
    // Posted rather than sent, so the helper thread does not wait for the handler that ends the
    // dialog.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id));
}

std::string TypeComboText(HWND dialog)
{
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, kTypeCombo, text, 256);
    return fw::Narrow(text);
}

class UtilDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"表 a.txt", "ソ b.txt", "tool.exe"})
            ASSERT_TRUE(scratch_.Put(name, ""));
    }
    wintest::TempFolder scratch_{"zv-dialog-"};
    // Taken from scratch_, which must therefore be declared first.
    const std::string folder_ = scratch_.Folder();
};

} // namespace

TEST_F(UtilDialog, ChooseOneFile)
{
    std::string types;
    std::string folder = "before";
    LineList paths;
    int count = 0;
    {
        DialogDriver driver([&](HWND dialog) {
            types = TypeComboText(dialog);
            TypeFileName(dialog, fw::Wide("表 a.txt"));
            Press(dialog, IDOK);
        });
        // The filter alternates descriptions and patterns between bars.
        count = ChooseFiles(nullptr, false, 5, "ファイルの選択", folder_, "文書−テキスト|*.txt|すべて|*.*|", 1,
                            folder, paths);
    }
    ASSERT_EQ(1, count);
    EXPECT_EQ(folder_, folder);
    // LineList counts from 1, so the first path is paths[1].
    EXPECT_TRUE(EqualsNoCase(folder_ + "\\表 a.txt", paths[1])) << paths[1];
    // The description's trail byte 0x7C did not split it.
    EXPECT_EQ("文書−テキスト", types);
}

TEST_F(UtilDialog, ChooseSeveralFilesAndCancel)
{
    std::string folder = "before";
    LineList paths;
    int count = 0;
    {
        DialogDriver driver([&](HWND dialog) {
            // Several names are typed the way the dialog itself shows them: each in quotes, with a
            // space between.
            TypeFileName(dialog, fw::Wide("\"表 a.txt\" \"ソ b.txt\""));
            Press(dialog, IDOK);
        });
        count = ChooseFiles(nullptr, true, 178, "複数", folder_, "すべて|*.*|", 1, folder, paths);
    }
    ASSERT_EQ(2, count);
    EXPECT_TRUE(EqualsNoCase(folder_, folder)) << folder;
    // The order in which the dialog returns the files is not fixed, so either place will do.
    EXPECT_TRUE(EqualsNoCase(folder + "\\表 a.txt", paths[1]) || EqualsNoCase(folder + "\\表 a.txt", paths[2]));
    EXPECT_TRUE(EqualsNoCase(folder + "\\ソ b.txt", paths[1]) || EqualsNoCase(folder + "\\ソ b.txt", paths[2]));

    // paths still holds the two files from above, so the count of 0 after Cancel shows that the
    // list is emptied while the folder is left alone.
    folder = "before";
    {
        DialogDriver driver([](HWND dialog) { Press(dialog, IDCANCEL); });
        count = ChooseFiles(nullptr, true, 178, "複数", folder_, "すべて|*.*|", 1, folder, paths);
        // Without this, a dialog that never opened would pass for a cancelled one.
        EXPECT_TRUE(driver.Found());
    }
    EXPECT_EQ(0, count);
    EXPECT_EQ(0, paths.Count());
    EXPECT_EQ("before", folder);
}

TEST_F(UtilDialog, SelectProgramUpdatesTheFolder)
{
    std::string folder = folder_;
    std::string caption;
    std::string chosen;
    {
        DialogDriver driver([&](HWND dialog) {
            wchar_t text[128] = {};
            GetWindowTextW(dialog, text, 128);
            caption = fw::Narrow(text);
            TypeFileName(dialog, L"tool.exe");
            Press(dialog, IDOK);
        });
        // The folder is both where the dialog starts and where the choice is reported, which is
        // why the bare name tool.exe is enough.
        chosen = SelectProgram(nullptr, folder);
    }
    EXPECT_EQ("実行ファイルの選択", caption);
    EXPECT_TRUE(EqualsNoCase(folder_ + "\\tool.exe", chosen)) << chosen;
    EXPECT_EQ(folder_, folder);

    std::string kept = "C:\\kept";
    {
        DialogDriver driver([](HWND dialog) { Press(dialog, IDCANCEL); });
        EXPECT_EQ("", SelectProgram(nullptr, kept));
    }
    EXPECT_EQ("C:\\kept", kept);
}

TEST_F(UtilDialog, ChooseFolder)
{
    std::string chosen = "x";
    {
        // Declared before the driver, so the text outlives the helper thread that passes its
        // address.
        std::wstring target = fw::Wide(folder_);
        DialogDriver driver([&](HWND dialog) {
            // TRUE says that the parameter is a path and not an item list.
            SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, (LPARAM)target.c_str());
            Sleep(200);
            Press(dialog, IDOK);
        });
        chosen = ChooseFolder(nullptr);
    }
    EXPECT_TRUE(EqualsNoCase(folder_, chosen)) << chosen;
    {
        DialogDriver driver([](HWND dialog) { Press(dialog, IDCANCEL); });
        chosen = ChooseFolder(nullptr);
    }
    EXPECT_EQ("", chosen);
}
