#pragma once
// A scratch program folder for the button tests: drive C: is a scratch
// drive, the program folder is C:\zv in it, the work area is
// 1280 x 1024, the menu entry table holds only its fixed entries, the
// button host answers as none were installed (until a test sets one of
// TestHooks' functions) and no message has been shown.
#include "util/Globals.h"
#include "buttons/ButtonHost.h"
#include "buttons/ButtonStandIns.h"
#include "buttons/MenuEntryTable.h"
#include "util/FileIo.h"
#include "util/LineList.h"
#include "native/ScratchDrive.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// A button host whose answers a test sets one at a time; a function left
// empty gives the default answer.
struct TestButtonHost : ButtonHost {
    std::function<bool(const std::string&, const std::string&, bool, bool, ResolvedFile*)> resolveFileButton;
    std::function<int(void*, int, const std::string&, const std::string&, const std::string&, int, bool, bool)> run;
    std::function<std::string(const std::string&)> openPanelCaption;
    std::function<std::string()> panelButtonMark;
    std::function<void(int)> iconChanged;
    std::function<void()> panelEntriesChanged;
    std::function<FreeButtonWindow*(ButtonList&, ButtonRecord&)> createFreeButton;
    std::function<void(FreeButtonWindow*)> repaintFreeButton;
    std::function<void(FreeButtonWindow*, int)> showFreeButton;
    std::function<void(int)> freeButtonsLeft;

    bool ResolvesFiles() const override { return bool(resolveFileButton); }
    bool ResolveFileButton(const std::string& title, const std::string& target, bool iconFileGiven, bool ask,
                           ResolvedFile* out) override
    {
        return resolveFileButton && resolveFileButton(title, target, iconFileGiven, ask, out);
    }
    int Run(void* owner, int kind, const std::string& title, const std::string& target, const std::string& document,
            int showCommand, bool tell, bool askDelete) override
    {
        return run ? run(owner, kind, title, target, document, showCommand, tell, askDelete) : 0;
    }
    std::string OpenPanelCaption(const std::string& file) override
    {
        return openPanelCaption ? openPanelCaption(file) : std::string();
    }
    std::string PanelButtonMark() override { return panelButtonMark ? panelButtonMark() : std::string(); }
    void IconChanged(int entry) override
    {
        if (iconChanged)
            iconChanged(entry);
    }
    void PanelEntriesChanged() override
    {
        if (panelEntriesChanged)
            panelEntriesChanged();
    }
    bool MakesFreeButtons() const override { return bool(createFreeButton); }
    FreeButtonWindow* CreateFreeButton(ButtonList& owner, ButtonRecord& record) override
    {
        return createFreeButton ? createFreeButton(owner, record) : nullptr;
    }
    void RepaintFreeButton(FreeButtonWindow* window) override
    {
        if (repaintFreeButton)
            repaintFreeButton(window);
    }
    void ShowFreeButton(FreeButtonWindow* window, int showCommand) override
    {
        if (showFreeButton)
            showFreeButton(window, showCommand);
    }
    void FreeButtonsLeft(int count) override
    {
        if (freeButtonsLeft)
            freeButtonsLeft(count);
    }
};
inline TestButtonHost TestHooks;

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(root_ + "/zv");
        std::filesystem::create_directories(root_ + "/WINDOWS/system32");
        StandInMapDrivesTo(root_);
        ProgramFolder = "C:\\zv";
        ProgramFolderSlash = "C:\\zv\\";
        WindowsFolder = "C:\\WINDOWS";
        WindowsFolderSlash = "C:\\WINDOWS\\";
        SystemFolder = "C:\\WINDOWS\\system32";
        SystemFolderSlash = "C:\\WINDOWS\\system32\\";
        SetUsableScreenArea(ScreenRect{0, 0, 1280, 1024});
        TestHooks = TestButtonHost();
        SetButtonHost(&TestHooks);
        StandInForbidIconFiles();
        StandInClearMessages();
        StandInInputPendingAfter(0);
        ResetTable();
    }

    void TearDown() override
    {
        SetButtonHost(nullptr);
        TestHooks = TestButtonHost();
        ResetTable();
        StandInForbidIconFiles();
        StandInMapDrivesTo("");
    }

    // The table back to its eight fixed entries plus the panel files there are.
    static void ResetTable()
    {
        AppMenuEntryTable().Load("[PANEL]", LineList());
    }

    // A file in the program folder (host side).
    void PutPanelFile(const std::string& name, const std::string& bytes = "ZentrovaのIniファイル  (Ver3.0)\r\n")
    {
        std::ofstream(root_ + "/zv/" + name, std::ios::binary) << bytes;
    }
    void RemovePanelFile(const std::string& name)
    {
        std::filesystem::remove(root_ + "/zv/" + name);
    }
    // A file anywhere on drive C: given as its path below the drive.
    void PutFile(const std::string& relative)
    {
        std::filesystem::path p(root_ + "/" + relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << "x";
    }

    ScratchDrive drive_;
    const std::string root_ = drive_.Root();
};

// The line a record of the Notepad example is written as on 1280 x 1024.
inline const char* NotepadLine()
{
    return "2,メモ帳,C:\\WINDOWS\\Notepad.exe,,5,0,,0,0,0,0,0,0,12632256,0,16777215,8421504,"
           "[18]★,[19]OutSwData-->,2,2,2,1,1,0,3125,3922,65280,0,<--DataEnd[30],";
}
