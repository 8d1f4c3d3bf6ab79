// The settings file and panel files on a real file system: double-byte
// folder names through the wide API, files another program holds locked,
// and the copies kept of files the program could not take as they are.
#include "files/SettingsFile.h"

#include "util/Globals.h"
#include "buttons/ButtonRecord.h"
#include "buttons/ButtonList.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "files/PanelFile.h"

#include "wine/TempFolderSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A folder with a double-byte name (trail byte 0x5C in 表) under the temp
// folder, removed with everything in it afterwards.
class Folder : public wintest::TempFolder {
public:
    // ソ also ends in the byte 0x5C, so the folder name alone holds two bytes that a byte-wise path
    // search would take for separators.
    Folder() : TempFolder("表ソフト") {}
};

using testfiles::WriteWhole;

std::string Get(const std::string& path)
{
    std::string bytes;
    // The marker keeps a file that could not be read apart from an empty one, so a comparison with
    // expected bytes fails visibly.
    return testfiles::ReadWhole(path, &bytes) ? bytes : "<missing>";
}

// Another program holding the file open without sharing it.
class Lock {
public:
    // Share mode 0 makes other opens for reading or writing fail until the handle is closed.
    // OPEN_EXISTING creates nothing, so a test must write the file before it locks it.
    explicit Lock(const std::string& path)
        : h_(CreateFileW(fw::Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                         nullptr))
    {
    }
    ~Lock()
    {
        if (h_ != INVALID_HANDLE_VALUE)
            CloseHandle(h_);
    }
    bool Held() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

// Stands for one run of the program. Messages collect in told, and a second object on the same
// path plays the next start.
struct Settings {
    SettingsFile file;
    FrameSettings frame;
    std::vector<std::string> told;
    Settings()
    {
        // The notifier captures this, so the object must stay where it was made: a copy would go
        // on reporting into the first one's list.
        file.SetNotifier([this](const std::string& text) { told.push_back(text); });
        // Every panel name passes, because the start list below names a panel file that the test
        // never creates.
        file.SetPanelFileTest([](const std::string&) { return true; });
    }
};

} // namespace

TEST(SettingsWine, DoubleByteFolderWrittenAndReadBack)
{
    Folder folder;
    const std::string path = folder.Path("Zentrova.INI");
    Settings a;
    a.frame.ExeDialogFolder = "C:\\表\\ソフト";
    a.frame.PanelButtonMark = "★";
    SettingsWriteInput in;
    in.startList = {"表計算.ixx"};
    ASSERT_TRUE(a.file.Write(path, a.frame, in));
    const std::string written = Get(path);
    // Position 0 means the header is the very first thing in the file, not merely somewhere in it.
    EXPECT_EQ(0u, written.find(std::string(kSettingsHeader) + "\r\n"));

    Settings b;
    SettingsReadResult r = b.file.Read(path, b.frame);
    EXPECT_FALSE(r.firstStart);
    EXPECT_TRUE(b.told.empty());
    EXPECT_EQ(in.startList, r.startList);
    EXPECT_EQ("C:\\表\\ソフト", b.frame.ExeDialogFolder);
    EXPECT_EQ("★", b.frame.PanelButtonMark);
    // Writing what was just read must give the same bytes, which shows that a load and save
    // changes nothing in the file.
    ASSERT_TRUE(b.file.Write(path, b.frame, in));
    EXPECT_EQ(written, Get(path));
}

TEST(SettingsWine, LockedSettingsFileIsNeverWrittenOver)
{
    Folder folder;
    const std::string path = folder.Path("Zentrova.INI");
    const std::string before = std::string(kSettingsHeader) + "\r\n\r\n\r\n\r\n\r\n\r\n[STARTFILE]\r\n[FUTURE]\r\nx\r\n";
    ASSERT_TRUE(WriteWhole(path, before));
    Settings s;
    {
        Lock lock(path);
        ASSERT_TRUE(lock.Held());
        SettingsReadResult r = s.file.Read(path, s.frame);
        EXPECT_TRUE(r.unreadable);
        EXPECT_TRUE(r.firstStart);
        // Exactly one message: the user hears of the locked file, but not once for each thing that
        // could not be read.
        EXPECT_EQ(1u, s.told.size());
    }
    // Even once the other program let go, this run does not replace it.
    EXPECT_FALSE(s.file.Write(path, s.frame, {}));
    EXPECT_EQ(before, Get(path));
}

TEST(SettingsWine, RejectedSettingsFileIsKeptAsACopy)
{
    Folder folder;
    const std::string path = folder.Path("Zentrova.INI");
    // The UTF-8 byte order mark stands before an otherwise normal header, so the file no longer
    // begins with the header itself.
    const std::string before = "\xEF\xBB\xBF" + std::string(kSettingsHeader) + "\r\n\r\n\r\n\r\n\r\n\r\n[STARTFILE]\r\n";
    ASSERT_TRUE(WriteWhole(path, before));
    Settings s;
    SettingsReadResult r = s.file.Read(path, s.frame);
    EXPECT_TRUE(r.firstStart);
    EXPECT_EQ(path + ".bak", r.backupPath);
    EXPECT_EQ(before, Get(path + ".bak"));
    // Unlike the locked file, this one may be replaced, since its bytes are already in the copy.
    // The new file starts with the header, and the copy must survive the write.
    ASSERT_TRUE(s.file.Write(path, s.frame, {}));
    EXPECT_EQ(0u, Get(path).find(kSettingsHeader));
    EXPECT_EQ(before, Get(path + ".bak"));
}

TEST(SettingsWine, LockedPanelFileFailsToOpenAndIsNotWritten)
{
    Folder folder;
    ProgramFolderSlash = folder.Slash();
    const std::string before = std::string(kSettingsHeader) + "\r\n\r\nPanelTitle=表計算\r\n";
    ASSERT_TRUE(WriteWhole(folder.Path("表計算.ixx"), before));
    std::vector<std::string> told;
    PanelFileEnv env;
    env.folder = folder.Slash();
    env.tell = [&](const std::string& text) { told.push_back(text); };
    // Adds nothing, so the menu button found in the new panel file at the end cannot have come
    // from this callback.
    env.addDefaultPanelButtons = [](ButtonList&) {};
    PanelFile file("表計算.ixx");
    PanelFileData data;
    ButtonList buttons;
    PanelReadStatus status;
    {
        Lock lock(folder.Path("表計算.ixx"));
        ASSERT_TRUE(lock.Held());
        EXPECT_FALSE(file.Read(data, buttons, env, &status));
    }
    EXPECT_EQ(PanelReadStatus::Unreadable, status);
    EXPECT_EQ(1u, told.size());
    PanelWriteStatus written;
    // The lock is gone by now, so the refusal comes from what the PanelFile object remembers of
    // its failed read.
    EXPECT_FALSE(file.Write(data, buttons, env, &written));
    EXPECT_EQ(PanelWriteStatus::NotWritten, written);
    EXPECT_EQ(before, Get(folder.Path("表計算.ixx")));

    // A missing one is a new panel, written where the title says.
    PanelFile fresh("新しいパネル.ixx");
    ASSERT_TRUE(fresh.Read(data, buttons, env, &status));
    EXPECT_EQ(PanelReadStatus::Created, status);
    EXPECT_TRUE(fresh.Write(data, buttons, env, &written));
    EXPECT_EQ(PanelWriteStatus::Written, written);
    EXPECT_NE(std::string::npos, Get(folder.Path("新しいパネル.ixx")).find("[ITEM]\r\n0,メ ニ ュ ー,"));
}
