// The button search's engine: which lines a text finds, the result under
// the panel names, the cache that reads a panel file again only when it
// changed, the questions of long runs, and results tied to their own lines.
#include "dialogs/ButtonSearch.h"

#include "util/Mbcs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A 30-field button line as the panel files hold it.
std::string Line(int kind, const std::string& title, const std::string& target, const std::string& document = "")
{
    // The fields are joined as given, so a comma inside title, target or document would shift the
    // ones behind it. The markers count from 1: [18] opens field 18, [19] field 19, and [30] ends
    // the last one.
    return std::to_string(kind) + "," + title + "," + target + "," + document +
           ",5,0,,0,0,0,0,0,0,8454016,0,16777215,32768,[18]◆,[19]OutSwData-->,2,2,2,1,1,0,3125,3922,8454016,0,"
           "<--DataEnd[30],";
}

std::string PanelText(const std::string& title, const std::vector<std::string>& lines)
{
    // A menu button (kind 0) goes ahead of the lines passed in. It counts as a line read but not
    // as a button found, and the sums in the question test depend on that.
    std::string text = "ZentrovaのIniファイル  (Ver3.0)\r\n\r\nPanelTitle=" + title +
                       "\r\n\r\n[CURBUTTON]\r\n1\r\n\r\n[ITEM]\r\n" + Line(0, "メ ニ ュ ー", "メ ニ ュ ー") + "\r\n";
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text + "\r\n";
}

// An in-memory folder that keeps file contents, change stamps and the panel list apart. A test can
// therefore take away a file's stamp and contents while its panel stays listed, as when a file is
// deleted behind the search.
class MemorySource : public ButtonSearchSource {
public:
    void Put(const std::string& name, const std::string& text)
    {
        files[name + ".ixx"] = text;
        // Each Put raises this count, so a rewrite changes the stamp even when the new text is as
        // long as the old.
        stamps[name + ".ixx"].written++;
        stamps[name + ".ixx"].size = text.size();
        bool listed = false;
        for (const Panel& p : panels)
            listed = listed || p.name == name;
        if (!listed)
            panels.push_back(Panel{name, name + ".ixx"});
    }
    std::vector<Panel> Panels() override { return panels; }
    bool ListStamps(std::unordered_map<std::string, SearchFileStamp>& out) override
    {
        // Keys go out in lower case, Tools.ixx as tools.ixx, so a caller must fold a panel's file
        // name before looking it up here. Stamp below matches the name as it was put.
        for (auto& s : stamps)
            out[LowerAscii(s.first)] = s.second;
        return true;
    }
    bool Stamp(const std::string& file, SearchFileStamp& out) override
    {
        auto it = stamps.find(file);
        if (it == stamps.end())
            return false;
        out = it->second;
        return true;
    }
    bool Read(const std::string& file, std::string& bytes) override
    {
        ++reads;
        auto it = files.find(file);
        if (it == files.end())
            return false;
        bytes = it->second;
        return true;
    }
    bool Ask(const std::string& text) override
    {
        // The wording is kept for the tests to compare. The answer stays the same until a test
        // changes it: true for Yes, false for No.
        questions.push_back(text);
        return answer;
    }

    std::vector<Panel> panels;
    std::map<std::string, std::string> files;
    std::map<std::string, SearchFileStamp> stamps;
    std::vector<std::string> questions;
    bool answer = true;
    int reads = 0;
};

std::vector<std::string> Titles(const ButtonSearch& search)
{
    std::vector<std::string> out;
    std::string t, p, d;
    for (int i = 0; i < search.ItemCount(); ++i) {
        search.Columns(i, &t, &p, &d);
        out.push_back(t);
    }
    return out;
}

} // namespace

TEST(ButtonSearchText, RefusesDigitsCommasAndAMissingText)
{
    struct Row {
        const char* text;
        bool required;
        bool accepted;
        const char* trimmed;
    } rows[] = {
        {"  exe ", true, true, "exe"}, {"123", true, false, "123"},   {"12632256", true, false, "12632256"},
        {"a,b", true, false, "a,b"},   {"   ", true, false, ""},     {"", false, true, ""},
        {"1a", true, true, "1a"},      {"表", true, true, "表"},
    };
    // The trimmed text is checked for refused rows too: "a,b" comes back whole although it is
    // refused, and a text of blanks comes back empty.
    for (const Row& r : rows) {
        std::string trimmed;
        EXPECT_EQ(r.accepted, AcceptSearchText(r.text, r.required, &trimmed)) << "[" << r.text << "]";
        EXPECT_EQ(r.trimmed, trimmed) << "[" << r.text << "]";
    }
}

TEST(ButtonSearchText, HitsInTheTextFieldsOnlyAndAtCharacterStarts)
{
    struct Row {
        const char* name;
        std::string line;
        const char* text;
        bool hit;
    } rows[] = {
        {"program, then an empty field", Line(2, "Edit", "C:\\tools\\edit.exe"), "exe", true},
        {"title, then a path", Line(2, "Edit", "C:\\tools\\edit.exe"), "edit", true},
        {"letter case", Line(2, "Edit", "C:\\TOOLS\\EDIT.EXE"), "edit.exe", true},
        {"among the free-button numbers", Line(2, "Edit", "C:\\e.exe"), "[19]", false},
        {"within the last 20 bytes", Line(2, "Edit", "C:\\e.exe"), "dataend", true},
        {"nowhere", Line(2, "Edit", "C:\\e.exe"), "zzz", false},
        {"a backslash in the trail byte of 表 only", Line(2, "表", "edit.exe", "x.txt"), "\\", false},
        {"a real backslash after 表", Line(2, "表", "C:\\e.exe"), "\\", true},
        // ア is 0x83 0x41: folding its trail byte would make it ヂ (0x83 0x61).
        {"a trail byte is no letter", Line(2, "アイコン", "C:\\e.exe"), "ヂ", false},
        {"a double-byte text", Line(2, "アイコン", "C:\\e.exe"), "イコ", true},
    };
    for (const Row& r : rows) {
        MemorySource source;
        // The menu line that PanelText adds ends in the same DataEnd marker, so "dataend" occurs
        // in two lines. The count is still 1 because menu buttons are not listed.
        source.Put("p", PanelText("p", {r.line}));
        ButtonSearch search;
        search.Search(source, r.text);
        EXPECT_EQ(r.hit ? 1 : 0, search.ButtonsListed()) << r.name;
    }
}

TEST(ButtonSearchResult, ListsFileButtonsUnderTheirPanelsOnly)
{
    MemorySource source;
    source.Put("Tools", PanelText("Tools", {Line(1, "Other", "Other.ixx"), Line(0, "最小化", "最小化"),
                                            Line(2, "Edit", "C:\\t\\edit.exe"), Line(2, "Paint", "C:\\t\\paint.exe")}));
    source.Put("Games", PanelText("Games", {Line(2, "Chess", "C:\\g\\chess.com")}));
    source.Put("Empty", PanelText("Empty", {}));
    ButtonSearch search;
    // The return value counts buttons and leaves headers out: 2 here, with three rows. Games has
    // no .exe target and so gets no header either.
    EXPECT_EQ(2, search.Search(source, ".EXE"));
    EXPECT_EQ((std::vector<std::string>{"▼Tools", "Edit", "Paint"}), Titles(search));
    EXPECT_TRUE(search.IsHeader(0));
    EXPECT_EQ("Tools.ixx", search.PanelFile(2));
    std::string t, p, d;
    search.Columns(1, &t, &p, &d);
    EXPECT_EQ("C:\\t\\edit.exe", p);
    EXPECT_EQ("", d);

    // Everything: every panel's header, empty panels included, and no
    // panel or menu button.
    EXPECT_EQ(3, search.Search(source, ""));
    EXPECT_EQ((std::vector<std::string>{"▼Tools", "Edit", "Paint", "▼Games", "Chess", "▼Empty"}), Titles(search));
}

// A result found by a text that another button's line also contains is
// that button and no other: the document and the longer title of the first
// line do not make it the second.
TEST(ButtonSearchResult, FindsAButtonByItsWholeFields)
{
    MemorySource source;
    source.Put("P", PanelText("P", {Line(2, "rec x", "C:\\p\\rec.exe", "C:\\p\\a.txt"),
                                    Line(2, "rec", "C:\\p\\rec.exe.exe"), Line(2, "rec", "C:\\p\\rec.exe")}));
    ButtonSearch search;
    // All three lines contain "rec", so they take rows 1 to 3 in file order, below the header in
    // row 0. FindButton returns these row numbers.
    ASSERT_EQ(3, search.Search(source, "rec"));
    EXPECT_EQ(3, search.FindButton("rec", "C:\\p\\rec.exe", ""));
    EXPECT_EQ(2, search.FindButton("rec", "C:\\p\\rec.exe.exe", ""));
    EXPECT_EQ(1, search.FindButton("rec x", "C:\\p\\rec.exe", "C:\\p\\a.txt"));
    // "re" is just the start of a title, and part of a field is no match; -1 means not found.
    EXPECT_EQ(-1, search.FindButton("re", "C:\\p\\rec.exe", ""));
    EXPECT_EQ(Line(2, "rec", "C:\\p\\rec.exe"), std::string(search.Line(3)));
}

TEST(ButtonSearchCache, ReadsAFileAgainOnlyWhenItChanged)
{
    MemorySource source;
    source.Put("A", PanelText("A", {Line(2, "one", "C:\\a\\one.exe")}));
    source.Put("B", PanelText("B", {Line(2, "two", "C:\\b\\two.exe")}));
    ButtonSearch search;
    EXPECT_EQ(2, search.Search(source, "exe"));
    // FilesRead tells of the latest search alone, hence 2 here, then 0, then 1 below.
    EXPECT_EQ(2, search.FilesRead());

    EXPECT_EQ(2, search.Search(source, "exe"));
    EXPECT_EQ(0, search.FilesRead()) << "an unchanged cache reads nothing";

    // Written behind the cache: only that file is read, and the result follows.
    source.Put("B", PanelText("B", {Line(2, "three", "C:\\b\\three.exe")}));
    EXPECT_EQ(2, search.Search(source, "exe"));
    EXPECT_EQ(1, search.FilesRead());
    EXPECT_EQ((std::vector<std::string>{"▼A", "one", "▼B", "three"}), Titles(search));

    // A stale list of panels lists them again but reads no unchanged file.
    search.MarkStale();
    source.Put("C", PanelText("C", {Line(2, "four", "C:\\c\\four.exe")}));
    EXPECT_EQ(3, search.Search(source, "exe"));
    EXPECT_EQ(1, search.FilesRead());

    // A file that went takes its panel out of the result.
    source.stamps.erase("A.ixx");
    source.files.erase("A.ixx");
    EXPECT_TRUE(search.Outdated(source, 0));
    EXPECT_EQ(2, search.Search(source, "exe"));
    EXPECT_EQ((std::vector<std::string>{"▼B", "three", "▼C", "four"}), Titles(search));
}

TEST(ButtonSearchCache, TellsWhenAResultsFileChanged)
{
    MemorySource source;
    source.Put("A", PanelText("A", {Line(2, "one", "C:\\a\\one.exe")}));
    ButtonSearch search;
    search.Search(source, "one");
    EXPECT_FALSE(search.Outdated(source, 1));
    source.Put("A", PanelText("A", {Line(2, "one", "C:\\a\\other.exe")}));
    EXPECT_TRUE(search.Outdated(source, 1));
}

// Every 2000 lines read, and every 2000 buttons found, the user is asked;
// No keeps what was read (and is not asked again for it) or what was found.
TEST(ButtonSearchQuestions, AskEvery2000LinesAndStopOnNo)
{
    MemorySource source;
    for (int p = 0; p < 12; ++p) {
        std::vector<std::string> lines;
        // With the menu line a panel has 179 lines, 12 * 179 = 2148 in all, of which 12 * 178 =
        // 2136 are buttons. Both totals pass 2000 and stay below 4000, so each kind of question
        // comes once.
        for (int i = 0; i < 178; ++i)
            lines.push_back(Line(2, "b" + std::to_string(i), "C:\\p" + std::to_string(p) + "\\b.exe"));
        source.Put("p" + std::to_string(10 + p), PanelText("p", lines));
    }
    ButtonSearch search;
    EXPECT_EQ(12 * 178, search.Search(source, ""));
    ASSERT_EQ(2u, source.questions.size());
    EXPECT_EQ("ボタン検索数が  2000  になりました。\n\nボタンの検索を続けますか？", source.questions[0]);
    EXPECT_EQ("抽出されたボタン数が  2000  になりました。    \n\n2000  個以上のリストを表示しますか？",
              source.questions[1]);

    source.questions.clear();
    source.answer = false;
    EXPECT_EQ(2000, search.Search(source, ""));
    EXPECT_EQ(1u, source.questions.size()) << "the cache is whole: only the list asks";

    // A new search object has an empty cache, so it must read the files again and meets the
    // question about lines while the answer is still No.
    ButtonSearch cut;
    // Eleven panels give 11 * 179 = 1969 lines, and the twelfth adds 31 before the stop: its menu
    // line and 30 buttons. The 2000 lines thus hold 12 menu buttons and 1988 others, too few for
    // the question about the list.
    EXPECT_EQ(2000 - 12, cut.Search(source, "b.exe"));
    EXPECT_EQ(2000, cut.CachedLines()) << "No keeps the lines read so far";
    source.questions.clear();
    cut.Search(source, "b.exe");
    EXPECT_EQ(0, cut.FilesRead());
    EXPECT_TRUE(source.questions.empty());
}
