// Reading and writing text files: line ends, limits, and a write that fails
// part way leaving the previous file whole.
#include "util/FileIo.h"
#include "util/LineList.h"

#include "native/ScratchDrive.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

class UtilTextFile : public ::testing::Test {
protected:
    // The write budget lives outside the fixture. Resetting it here lets the next test write even
    // when a failed check left this one early.
    void TearDown() override { fileio::FailWritesAfter(-1); }
    std::string Bytes(const std::string& name)
    {
        // Binary mode keeps CR LF as it is on disk. A missing file reads as an empty text, so an
        // empty result does not prove that the file exists.
        std::ifstream in(root_ + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Put(const std::string& name, const std::string& bytes)
    {
        std::ofstream(root_ + "/" + name, std::ios::binary) << bytes;
    }
    // Counts whatever lies in the root, which reveals a temporary file left there by a write.
    int EntriesInRoot()
    {
        int n = 0;
        for (auto& entry : std::filesystem::directory_iterator(root_)) {
            (void)entry;
            ++n;
        }
        return n;
    }
    ScratchDrive drive_;
    // Needs drive_ to be constructed, so the order of these two members matters.
    const std::string root_ = drive_.Root();
};

std::vector<std::string> Lines(const LineList& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

} // namespace

TEST_F(UtilTextFile, WritesCrLfAndReadsItBack)
{
    LineList lines;
    AppendLines(lines, {"ZentrovaのIniファイル  (Ver3.0)", "[STARTFILE]", "C:\\表\\ソ.ixx", "", "メ ニ ュ ー|−|"});
    EXPECT_EQ(5, WriteTextFile("C:\\" "設定.INI", lines));
    // Every line gets CR LF, the last and the empty one included; the file name is double-byte
    // too.
    EXPECT_EQ("ZentrovaのIniファイル  (Ver3.0)\r\n[STARTFILE]\r\nC:\\表\\ソ.ixx\r\n\r\nメ ニ ュ ー|−|\r\n",
              Bytes("設定.INI"));
    LineList back;
    // Must be gone after the read, which replaces the list and does not append.
    back.Add("stale");
    EXPECT_EQ(5, ReadTextFile("C:\\設定.INI", back, 1000));
    EXPECT_EQ(Lines(lines), Lines(back));
    EXPECT_EQ(1, EntriesInRoot());  // no temporary file left behind
}

TEST_F(UtilTextFile, ReadsAnyLineEndAndStopsAtMaxLines)
{
    // The second CR LF in a row makes the empty third line, and the text behind the last line end
    // counts as a line too: four in all.
    Put("mixed.txt", "one\ntwo\r\n\r\nlast-without-end");
    LineList list;
    EXPECT_EQ(4, ReadTextFile("C:\\mixed.txt", list, 100));
    EXPECT_EQ((std::vector<std::string>{"one", "two", "", "last-without-end"}), Lines(list));
    EXPECT_EQ(2, ReadTextFile("C:\\mixed.txt", list, 2));
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), Lines(list));
    Put("empty.txt", "");
    // The list still holds two lines from the read before, so the count of 0 shows that it was
    // emptied.
    EXPECT_EQ(0, ReadTextFile("C:\\empty.txt", list, 100));
    EXPECT_EQ(0, list.Count());
}

TEST_F(UtilTextFile, ReadRefusesRelativeMissingAndFolders)
{
    Put("a.txt", "x\r\n");
    std::filesystem::create_directory(root_ + "/dir");
    LineList list;
    EXPECT_EQ(0, ReadTextFile("a.txt", list, 10));
    EXPECT_EQ(0, ReadTextFile("C:\\missing.txt", list, 10));
    EXPECT_EQ(0, ReadTextFile("C:\\dir", list, 10));
    // The file exists, but a limit of no lines gives 0; the next call reads it with a limit of 10.
    EXPECT_EQ(0, ReadTextFile("C:\\a.txt", list, 0));
    EXPECT_EQ(1, ReadTextFile("C:\\a.txt", list, 10));
}

TEST_F(UtilTextFile, FailedWriteLeavesThePreviousFileWhole)
{
    const std::string before = "old line 1\r\nold line 2\r\n";
    Put("panel.ixx", before);
    LineList lines;
    for (int i = 0; i < 20000; ++i)  // more than one write chunk
        lines.Add("new line " + std::to_string(i));

    struct Row {
        const char* name;
        // -2 is a marker for this table only: the loop turns it into total - 1, because total is
        // not known yet.
        long long budget;
    } rows[] = {{"nothing written", 0}, {"half way", 100000}, {"one byte short", -2}};
    // Each line costs its text and two bytes of CR LF, 308,890 bytes in all, so a budget of 100000
    // runs out part way.
    long long total = 0;
    for (const std::string& line : lines)
        total += (long long)line.size() + 2;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fileio::FailWritesAfter(row.budget == -2 ? total - 1 : row.budget);
        EXPECT_EQ(0, WriteTextFile("C:\\panel.ixx", lines));
        // Lifted before the checks, so that the limit covers just the write under test.
        fileio::FailWritesAfter(-1);
        EXPECT_EQ(before, Bytes("panel.ixx"));
        EXPECT_EQ(1, EntriesInRoot());
    }
    // A budget of exactly total is enough, which shows that the failure one byte below came from
    // the last byte.
    fileio::FailWritesAfter(total);
    EXPECT_EQ(20000, WriteTextFile("C:\\panel.ixx", lines));
    EXPECT_EQ((size_t)total, Bytes("panel.ixx").size());
}

TEST_F(UtilTextFile, WriteRefusesWhatItCannotCreate)
{
    LineList lines;
    lines.Add("x");
    std::filesystem::create_directory(root_ + "/dir");
    EXPECT_EQ(0, WriteTextFile("relative.txt", lines));
    EXPECT_EQ(0, WriteTextFile("C:\\no such folder\\a.txt", lines));
    EXPECT_EQ(0, WriteTextFile("C:\\dir", lines));  // a folder is not replaced
    EXPECT_EQ(0, WriteTextFile("C:\\dir\\", lines));
    EXPECT_TRUE(std::filesystem::is_directory(root_ + "/dir"));
    // Only "dir" is there: none of the refused writes left a temporary file in the root.
    EXPECT_EQ(1, EntriesInRoot());
    LineList none;
    EXPECT_EQ(0, WriteTextFile("C:\\empty.txt", none));
    EXPECT_EQ("", Bytes("empty.txt"));
    // Bytes would also give "" for a missing file; the second entry is what proves that the empty
    // file was created. A return of 0 therefore does not by itself mean failure.
    EXPECT_EQ(2, EntriesInRoot());
}

TEST_F(UtilTextFile, BytesGoThroughUnchangedWithinTheirLimit)
{
    std::string bytes;
    // 7 and 256 have no common factor, so every 256 steps go through all byte values. A CR, 13, is
    // followed by 20 and so never by LF.
    for (int i = 0; i < 200000; ++i)   // more than one chunk, every byte value, lone CR and NUL
        bytes.push_back((char)(i * 7 % 256));
    EXPECT_TRUE(WriteFileBytes("C:\\cache.bin", bytes));
    EXPECT_EQ(bytes, Bytes("cache.bin"));
    std::string back = "stale";
    // The limit is inclusive: a file of exactly that size is read.
    EXPECT_TRUE(ReadFileBytes("C:\\cache.bin", back, bytes.size()));
    EXPECT_EQ(bytes, back);
    // One byte too many refuses the whole file and empties back, so no partial content is handed
    // out.
    EXPECT_FALSE(ReadFileBytes("C:\\cache.bin", back, bytes.size() - 1));
    EXPECT_EQ("", back);
    EXPECT_FALSE(ReadFileBytes("C:\\missing.bin", back, 100));
    EXPECT_FALSE(ReadFileBytes("cache.bin", back, bytes.size()));
    EXPECT_FALSE(WriteFileBytes("cache.bin", bytes));
    EXPECT_EQ(1, EntriesInRoot());
}
