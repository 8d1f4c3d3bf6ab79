#pragma once
// What the launch, bulk registration and folder panel tests share: message
// boxes recorded (and answered) instead of shown, the program's globals, a
// scratch folder whose path holds a space and a double-byte character, and
// the recorder program copied where a test needs a program. Defined in
// LaunchTest.cpp.
#include "services/MessageBoxes.h"
#include "buttons/AssociationTable.h"
#include "util/LineList.h"
#include "util/Path.h"
#include "wine/TempFolderSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace launchtest {

struct Box {
    BoxKind kind;
    std::string caption;
    std::string text;
};

extern std::vector<Box> boxes;
extern std::vector<bool> answers;   // taken from the front; Yes when none is left

void RecordBoxes();
void SetUpGlobals();
bool WriteText(const std::string& path, const std::string& bytes);
std::string RecorderPath();
bool CopyRecorder(const std::string& to);

// A scratch folder for documents of the type "zvdoc", which open with a
// program that has an icon of its own (notepad); boxes are recorded, and
// the association table is emptied again afterwards.
class DocumentFolderTest : public ::testing::Test {
protected:
    // The folder is named scratchName, a space, 表 and the process id.
    explicit DocumentFolderTest(const char* scratchName) : scratchName_(scratchName) {}
    void SetUp() override
    {
        SetUpGlobals();
        RecordBoxes();
        folder = scratch_.emplace(std::string(scratchName_) + " 表").Folder();
        opener = FindInSystemFolders("notepad.exe");
        ASSERT_FALSE(opener.empty());
        AssociationTable.CopyIn(LineList());
        ASSERT_TRUE(AssociationTable.SetAssociation("zvdoc", opener));
    }
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        AssociationTable.CopyIn(LineList());
        scratch_.reset();
    }

    std::string folder, opener;

private:
    const char* scratchName_;
    std::optional<wintest::TempFolder> scratch_;
};

} // namespace launchtest
