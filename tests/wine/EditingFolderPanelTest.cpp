// A panel made from a folder's content (the desktop copy of the new-panel
// dialog): the panel named after the folder, every visible entry a button,
// refused names and folders, the panel saved and registered.
#include "util/Globals.h"
#include "services/MessageBoxes.h"
#include "buttons/AssociationTable.h"
#include "launch/BulkRegistration.h"
#include "buttons/ButtonList.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "util/Path.h"

#include "wine/LaunchTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>


using namespace launchtest;

namespace {

// The frame's side: one panel object, made on the first open.
class Host : public FolderPanelHost {
public:
    Host()
    {
        ButtonRecord* top = ButtonRecord::CreateButton(true, false, kMenuButton, kTopMenuTitle, kTopMenuTitle, nullptr,
                                               nullptr, 0, kShowNormal);
        if (top)
            list.Add(top);
    }
    bool IsReservedName(const std::string& name) override { return name == "パネルリスト"; }
    ButtonSink* OpenPanel(const std::string& panelFile, bool* created) override
    {
        opened.push_back(panelFile);
        *created = !made;
        if (!panel)
            panel = std::make_unique<PanelArraySink>(&list, panelFile);
        made = true;
        return panel.get();
    }
    void SavePanel(ButtonSink&) override { ++saves; }
    void RegisterNewPanel(const std::string& panelFile) override { registered.push_back(panelFile); }

    std::vector<std::string> Titles() const
    {
        std::vector<std::string> out;
        // The first two positions are not folder entries and are skipped. A list of size 5
        // therefore gives three titles.
        for (int i = 2; i < list.Size(); ++i)
            out.push_back(list.ButtonAt(i) ? list.ButtonAt(i)->title : "?");
        return out;
    }

    // Declared before the panel, which keeps a pointer to it: members are destroyed in reverse
    // order, so the list outlives the panel.
    ButtonList list;
    std::unique_ptr<PanelArraySink> panel;
    bool made = false;
    int saves = 0;
    std::vector<std::string> opened, registered;
};

class FolderPanel : public DocumentFolderTest {
protected:
    FolderPanel() : DocumentFolderTest("zv desk") {}
    // Creates a sub-folder of the test's own folder and returns its full path.
    std::string Folder(const std::string& name)
    {
        std::string path = folder + "\\" + name;
        CreateDirectoryW(fw::Wide(path).c_str(), nullptr);
        return path;
    }
};

TEST_F(FolderPanel, EveryVisibleEntryBecomesAButtonOfAPanelNamedAfterTheFolder)
{
    const std::string desk = Folder("机 Desk");
    ASSERT_TRUE(WriteText(desk + "\\b.zvdoc", "x"));
    ASSERT_TRUE(WriteText(desk + "\\A.zvdoc", "x"));
    ASSERT_TRUE(WriteText(desk + "\\hidden.zvdoc", "x"));
    // The hidden attribute alone must keep this file out; its name and extension are like those of
    // the others.
    SetFileAttributesW(fw::Wide(desk + "\\hidden.zvdoc").c_str(), FILE_ATTRIBUTE_HIDDEN);
    CreateDirectoryW(fw::Wide(desk + "\\sub 表").c_str(), nullptr);

    Host host;
    ButtonSink* panel = CreateFolderPanel(host, desk, {"", "*"});
    ASSERT_EQ(host.panel.get(), panel);
    EXPECT_EQ(std::vector<std::string>{"机 Desk.ixx"}, host.opened);
    // Names in lower case, sorted; the sub-folder opens with Explorer.
    EXPECT_EQ((std::vector<std::string>{"a.zvdoc", "b.zvdoc", "sub 表"}), host.Titles());
    ASSERT_EQ(5, host.list.Size());
    EXPECT_TRUE(EndsWith(host.list.ButtonAt(4)->target, "\\explorer.exe")) << host.list.ButtonAt(4)->target;
    EXPECT_EQ(desk + "\\sub 表", host.list.ButtonAt(4)->document);
    // One save for the whole panel, not one for each button.
    EXPECT_EQ(1, host.saves);
    EXPECT_EQ(std::vector<std::string>{"机 Desk.ixx"}, host.registered);
    // The message is evaluated only when the check fails, and then there is a first box to read.
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;

    // Again: the panel exists, holds every entry, and is not registered anew;
    // the duplicates are reported one by one.
    ASSERT_TRUE(CreateFolderPanel(host, desk, {"", "*"}));
    EXPECT_EQ(3u, host.Titles().size());
    EXPECT_EQ(1u, host.registered.size());
    EXPECT_EQ(2, host.saves);
    // One box for each of the three entries already on the panel. The run still returns the panel
    // and saves it again.
    EXPECT_EQ(3u, boxes.size());
}

TEST_F(FolderPanel, UnusableFoldersAndNamesMakeNoPanel)
{
    // Three grounds for refusal: a folder that does not exist, a name that begins with a bracket,
    // and the name the host reserves. The last two folders are really created, so only their names
    // can be the cause.
    struct Case {
        std::string folder;
    } cases[] = {
        {folder + "\\missing"},
        {Folder("[bracket")},
        {Folder("パネルリスト")},
    };
    for (const Case& c : cases) {
        // A fresh host for each case, so its empty list of opened panels shows that the refusal
        // came before OpenPanel was called.
        Host host;
        EXPECT_EQ(nullptr, CreateFolderPanel(host, c.folder, {"", "*"})) << c.folder;
        EXPECT_TRUE(host.opened.empty()) << c.folder;
    }
    std::string hidden = Folder("hidden");
    // Here the source folder itself is hidden. It exists and its name is not reserved, so the
    // attribute is what rules it out.
    SetFileAttributesW(fw::Wide(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN);
    Host host;
    EXPECT_EQ(nullptr, CreateFolderPanel(host, hidden, {"", "*"}));
}

} // namespace
