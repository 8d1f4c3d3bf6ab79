// The resolution rules where the shell names no program: the association
// table, the undetermined program, refusals and their messages. The native
// build has no shell, so every document takes this road; drive-letter paths
// live in a host folder.
#include "services/MessageBoxes.h"
#include "buttons/AssociationTable.h"
#include "launch/ProgramChooser.h"
#include "launch/Resolve.h"
#include "util/FileIo.h"

#include "native/ScratchDrive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class LaunchResolve : public ::testing::Test {
protected:
    void SetUp() override
    {
        boxes_.clear();
        SetMessageBoxHook([this](BoxKind, const std::string& text, const std::string&) {
            boxes_.push_back(text);
            return true;
        });
        AssociationTable.CopyIn(LineList());
        AssociationTable.SetAssociation("zvd", "C:\\Tools\\viewer.exe");
    }
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        AssociationTable.CopyIn(LineList());
    }
    // name uses "/" below the drive; answers the drive-letter path.
    std::string Make(const std::string& name)
    {
        std::ofstream(root_ + "/" + name, std::ios::binary) << "x";
        std::string path = "C:\\" + name;
        for (char& c : path)
            if (c == '/')
                c = '\\';
        return path;
    }

    ScratchDrive drive_;
    const std::string root_ = drive_.Root();
    std::vector<std::string> boxes_;
};

} // namespace

TEST_F(LaunchResolve, DocumentsTakeTheTableOrTheUndeterminedProgram)
{
    struct Case {
        const char* name;
        const char* title;
        const char* target;
        const char* expectTitle;
    } cases[] = {
        {"report.ZVD", "", "C:\\Tools\\viewer.exe", "report.ZVD"},
        {"notes.unknown", "", kUnknownProgram, "notes.unknown"},
        {"表.zvd", "given, with comma", "C:\\Tools\\viewer.exe", "given_ with comma"},
        {"noext", nullptr, nullptr, nullptr},   // no program and no extension
    };
    for (const Case& c : cases) {
        boxes_.clear();
        std::string path = Make(c.name);
        ResolvedFile r;
        bool ok = ResolveFileButton(c.title ? c.title : "", path, false, true, &r);
        if (!c.target) {
            EXPECT_FALSE(ok) << c.name;
            ASSERT_EQ(1u, boxes_.size()) << c.name;
            EXPECT_EQ(0u, boxes_[0].find("\"" + path + "\"")) << c.name;
            continue;
        }
        ASSERT_TRUE(ok) << c.name;
        EXPECT_EQ(c.target, r.target) << c.name;
        EXPECT_EQ(path, r.document) << c.name;
        EXPECT_EQ(c.expectTitle, r.title) << c.name;
        EXPECT_TRUE(boxes_.empty()) << c.name;
    }
}

TEST_F(LaunchResolve, RefusalsAndTheirMessages)
{
    struct Case {
        std::string target;
        size_t boxes;
    } cases[] = {
        {Make("Setup.BAT"), 2},            // file type refused, then the failure
        {Make("x.exe"), 1},                // a program the shell cannot start
        {Make("a,b.zvd"), 1},              // a comma cannot be stored
        {"C:\\" + std::string(300, 'a') + ".zvd", 1},
        {"relative.zvd", 1},
        {"", 1},
    };
    for (const Case& c : cases) {
        boxes_.clear();
        ResolvedFile r;
        EXPECT_FALSE(ResolveFileButton("", c.target, false, true, &r)) << c.target;
        EXPECT_EQ(c.boxes, boxes_.size()) << c.target;
    }
    EXPECT_EQ(0u, boxes_[0].find("\"__ファイル名が選択されていません__\""));
}

namespace {

// Answers every question with the program it was given and counts them.
class FakeChooser : public ProgramChooser {
public:
    std::string ChooseProgram(const std::string& document) override
    {
        asked.push_back(document);
        return answer;
    }
    std::string answer;
    std::vector<std::string> asked;
};

} // namespace

TEST_F(LaunchResolve, TheUserIsAskedOnlyWhenNobodyKnowsAProgram)
{
    FakeChooser chooser;
    SetProgramChooser(&chooser);
    struct Case {
        const char* name;
        bool ask;
        std::string answer;
        std::string expectTarget;
        size_t asked;
    } cases[] = {
        {"known.zvd", true, "C:\\other.exe", "C:\\Tools\\viewer.exe", 0},   // the table knows it
        {"new.zvx", false, "C:\\other.exe", kUnknownProgram, 0},           // not allowed to ask
        {"chosen.zvx", true, "C:\\Tools\\chosen.exe", "C:\\Tools\\chosen.exe", 1},
        {"declined.zvx", true, "", kUnknownProgram, 1},
        {"not a program.zvx", true, "C:\\Tools\\tool.bat", kUnknownProgram, 1},
        {"itself.zvx", true, "C:\\Zentrova.exe", kUnknownProgram, 1},
    };
    for (const Case& c : cases) {
        chooser.asked.clear();
        chooser.answer = c.answer;
        boxes_.clear();
        const std::string path = Make(c.name);
        ResolvedFile r;
        ASSERT_TRUE(ResolveFileButton("", path, false, c.ask, &r)) << c.name;
        EXPECT_EQ(c.expectTarget, r.target) << c.name;
        EXPECT_EQ(path, r.document) << c.name;
        ASSERT_EQ(c.asked, chooser.asked.size()) << c.name;
        if (c.asked)
            EXPECT_EQ(path, chooser.asked[0]) << c.name;
    }
    // An excluded program the user chose is refused with its own message.
    chooser.answer = "C:\\Windows\\rundll32.exe";
    boxes_.clear();
    ResolvedFile r;
    ASSERT_TRUE(ResolveFileButton("", Make("excluded.zvx"), false, true, &r));
    EXPECT_EQ(kUnknownProgram, r.target);
    EXPECT_EQ(1u, boxes_.size());
    SetProgramChooser(nullptr);
}
