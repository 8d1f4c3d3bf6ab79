// The key box's keyboard: its tables and kanji pages, the layout for a size,
// and what clicks on its keys give.
#include "input/KeyGrid.h"

#include "util/Mbcs.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Listed in table order: mode key n shows entry n - 1, so Mode(2) gives the half-width kana and
// Mode(7) the kanji index.
const char* const kModeTableNames[] = {"Aa", "ｱｧ", "あ", "ア", "Ａ", "※", "漢"};

// The two bytes of a Shift_JIS character as one number, lead byte high: 亜 is 0x88 0x9F and gives
// 0x889F. The casts matter where char is signed, since a lead byte would otherwise count as
// negative. Any other length gives 0, which fails the range check of the kanji test.
int Code(const std::string& character)
{
    return character.size() == 2 ? (unsigned char)character[0] * 256 + (unsigned char)character[1] : 0;
}

// Clicks a key: pressed and released on it.
KeyOutcome Click(KeyGrid& grid, int key)
{
    grid.Press(key);
    return grid.Release(key);
}

// Key numbers share one int: 0 is no key, 1 to 100 are the character cells, and the mode keys are
// multiples of kModeKeyStep.
int Mode(int n)
{
    return kModeKeyStep * n;
}

} // namespace

TEST(KeyGrid, EveryTableIsHundredWholeCells)
{
    const std::vector<KeyTable>& tables = KeyTables();
    // An ASSERT, because the loops below index the vector directly. The seven mode tables come
    // first and the kanji pages follow, an order the next test relies on with 7 + p.
    ASSERT_EQ(7u + kKanjiPageCount, tables.size());
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(kModeTableNames[t], tables[t].name);
    for (const KeyTable& table : tables) {
        SCOPED_TRACE(table.name);
        // Stops here on a wrong length, since the cell loop reads offsets right up to the end of
        // the text.
        ASSERT_EQ((std::size_t)kTableBytes, table.text.size());
        // A cell never starts inside a double-byte character, nor splits one.
        for (int cell = 1; cell <= kTableCells; ++cell) {
            // Cells count from 1 and take two bytes each: cell 1 starts at 0, cell 13 at 24. For
            // the last cell, at + 2 is the end of the text, which must count as a character start
            // too.
            const std::size_t at = 2 * (cell - 1);
            // Both borders are needed: this one catches a cell that begins on a trail byte, the
            // next one a double-byte character that begins on the cell's second byte. Two
            // half-width characters in one cell, such as ｶﾞ, pass both.
            EXPECT_TRUE(IsCharStart(table.text, at)) << "cell " << cell;
            EXPECT_TRUE(IsCharStart(table.text, at + 2)) << "cell " << cell;
        }
    }
}

TEST(KeyGrid, KanjiPagesHoldEveryLevel1KanjiOnceInCodeOrder)
{
    // Kanji per page, in table order: 41 on ア0, 59 on カ2, 19 on ワ0. The largest count is 99, so
    // each page keeps at least one empty cell, and a click on an empty cell is what leads back to
    // the index.
    const int counts[kKanjiPageCount] = {41, 58, 27, 54, 35, 82, 94, 59, 95, 87, 46, 59, 49, 91, 81, 61, 51, 80, 80, 80,
                                         80, 77, 40, 54, 61, 99, 50, 59, 86, 29, 66, 62, 58, 19, 19, 1,  12, 14, 60, 58,
                                         87, 68, 35, 97, 33, 16, 10, 17, 27, 18, 32, 40, 19, 66, 5,  33, 29, 19};
    const std::vector<KeyTable>& tables = KeyTables();
    std::set<int> seen;
    // previous is not reset between pages, so the first kanji of a page must also come after the
    // last one of the page before.
    int total = 0, previous = 0;
    for (int p = 0; p < kKanjiPageCount; ++p) {
        const KeyTable& page = tables[7 + p];
        SCOPED_TRACE(page.name);
        int onPage = 0;
        // Set at the first empty cell of a page; a kanji after it means a hole, as empty cells may
        // only follow the last kanji.
        bool ended = false;
        for (int cell = 1; cell <= kTableCells; ++cell) {
            const std::string kanji = TableCell(page.text, cell);
            if (kanji.empty()) {
                ended = true;
                continue;
            }
            EXPECT_FALSE(ended) << "kanji after an empty cell " << cell;
            const int code = Code(kanji);
            // Level 1 of Shift_JIS runs from 亜 (0x889F) to 腕 (0x9872). An empty or single-byte
            // result from Code is caught here as 0.
            EXPECT_GE(code, 0x889F);
            EXPECT_LE(code, 0x9872);
            EXPECT_GT(code, previous);
            // The range alone would let impossible codes through: 0x897F lies between the limits,
            // but 0x7F is no trail byte.
            EXPECT_TRUE(IsLeadByte((unsigned char)kanji[0]) && IsTrailByte((unsigned char)kanji[1]));
            EXPECT_TRUE(seen.insert(code).second);
            previous = code;
            ++onPage;
        }
        EXPECT_EQ(counts[p], onPage);
        total += onPage;
    }
    // total counts filled cells and seen counts different codes, so both match only if no kanji is
    // lost or repeated.
    EXPECT_EQ(kLevel1KanjiCount, total);
    EXPECT_EQ(kLevel1KanjiCount, (int)seen.size());
    // The readings the pages are named after, at their edges.
    struct Edge {
        const char* page;
        // Cells 41 of ア0 and 19 of ワ0 are the last filled ones of their pages, as in counts above.
        int cell;
        const char* kanji;
    } edges[] = {{"ア0", 1, "亜"}, {"ア0", 41, "杏"}, {"イ0", 1, "以"}, {"カ0", 1, "下"},
                 {"ヌ0", 1, "濡"}, {"ワ0", 1, "倭"}, {"ワ0", 19, "腕"}};
    for (const Edge& e : edges)
        EXPECT_EQ(e.kanji, TableCell(FindKeyTable(e.page)->text, e.cell)) << e.page << " " << e.cell;
}

TEST(KeyGrid, EveryIndexCellLeadsToItsOwnPage)
{
    const KeyTable* index = FindKeyTable("漢");
    ASSERT_TRUE(index);
    std::set<std::string> reached;
    for (int cell = 1; cell <= kTableCells; ++cell) {
        const std::string kana = TableCell(index->text, cell);
        if (kana.empty())
            continue;
        // Several index cells can show the same kana; the suffix taken from the cell's position
        // tells their pages apart. Cell 13 shows カ and has suffix 2, so it names カ2.
        const std::string page = kana + IndexSuffix(cell);
        EXPECT_TRUE(FindKeyTable(page)) << "cell " << cell << " names a page that is missing";
        EXPECT_TRUE(reached.insert(page).second) << page << " twice";
    }
    // With each name found and none repeated, an equal count means that no kanji page is out of
    // reach from the index.
    EXPECT_EQ((std::size_t)kKanjiPageCount, reached.size());
}

TEST(KeyGrid, CharacterKeysGiveTheirCellsAsTheyAre)
{
    struct Row {
        const char* name;
        // The table is chosen through its mode key, as a user would, so these rows also tie each
        // mode key to its table.
        int modeKey;
        int cell;
        KeyEffect effect;
        std::string text;
    } rows[] = {
        {"letter", 1, 1, KeyEffect::Text, "A"},
        {"backslash", 1, 60, KeyEffect::Text, "\\"},
        {"double quote", 1, 82, KeyEffect::Text, "\""},
        {"empty cell", 1, 66, KeyEffect::None, ""},
        {"voiced half-width kana is two characters", 2, 16, KeyEffect::Text, "ｶﾞ"},
        {"half-width kana", 2, 1, KeyEffect::Text, "ｱ"},
        {"full-width space stays", 3, 100, KeyEffect::Text, "\x81\x40"},
        {"hiragana", 3, 11, KeyEffect::Text, "か"},
        {"katakana n", 4, 81, KeyEffect::Text, "ン"},
        {"full-width yen", 5, 60, KeyEffect::Text, "￥"},
        {"symbol", 6, 39, KeyEffect::Text, "㈱"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new grid for each row, so the table chosen by one row is not still showing in the
        // next.
        KeyGrid grid;
        Click(grid, Mode(row.modeKey));
        const KeyOutcome out = Click(grid, row.cell);
        EXPECT_EQ(row.effect, out.effect);
        EXPECT_EQ(row.text, out.text);
        // Typing leaves the table as it is, and so does an empty cell here, unlike an empty cell
        // on a kanji page.
        EXPECT_FALSE(out.tableChanged);
    }
}

TEST(KeyGrid, IndexLeadsToPagesAndAnEmptyCellBack)
{
    // One grid serves the whole test: each click starts from the table the click before it left
    // showing.
    KeyGrid grid;
    EXPECT_EQ("Aa", grid.CurrentTable());
    EXPECT_TRUE(Click(grid, Mode(7)).tableChanged);
    EXPECT_TRUE(grid.OnIndex());
    EXPECT_EQ(KeyEffect::None, Click(grid, 6).effect);   // an empty index cell
    EXPECT_EQ("漢", grid.CurrentTable());
    // Row 2, third cell: "カ" with suffix 2.
    EXPECT_TRUE(Click(grid, 13).tableChanged);
    EXPECT_EQ("カ2", grid.CurrentTable());
    EXPECT_TRUE(grid.OnKanjiPage());
    // The page must stay open after a kanji is typed; the click on cell 60 below counts on it.
    const KeyOutcome kanji = Click(grid, 1);
    EXPECT_EQ(KeyEffect::Text, kanji.effect);
    EXPECT_EQ("完", kanji.text);
    // The click gives no text, yet it still acts: it turns the page back to the index.
    EXPECT_EQ(KeyEffect::None, Click(grid, 60).effect);   // カ2 holds 59
    EXPECT_EQ("漢", grid.CurrentTable());
    // The index's own key on a page goes back to the index too; on the
    // index it changes nothing.
    Click(grid, 11);
    // True only because the click on cell 11 has opened a page; the second click finds the index
    // already showing.
    EXPECT_TRUE(Click(grid, Mode(7)).tableChanged);
    EXPECT_FALSE(Click(grid, Mode(7)).tableChanged);
}

TEST(KeyGrid, ModeKeysGiveEditsAndClicksMustEndOnTheirKey)
{
    KeyGrid grid;
    EXPECT_EQ(KeyEffect::Space, Click(grid, Mode(8)).effect);
    EXPECT_EQ(KeyEffect::Backspace, Click(grid, Mode(9)).effect);
    EXPECT_EQ(KeyEffect::Clear, Click(grid, Mode(10)).effect);
    grid.Press(1);
    EXPECT_EQ(KeyEffect::None, grid.Release(2).effect);   // released on another key
    // A release elsewhere still ends the press, so no key stays down for a later release to
    // complete.
    EXPECT_EQ(0, grid.Pressed());
    grid.Press(Mode(3));
    EXPECT_FALSE(grid.Release(0).tableChanged);            // released outside the keys
    EXPECT_EQ("Aa", grid.CurrentTable());
    EXPECT_EQ(KeyEffect::None, grid.Release(1).effect);    // nothing was pressed
    // A name without a table is refused and the table on show stays.
    EXPECT_FALSE(grid.ShowTable("カ9"));
    EXPECT_EQ("Aa", grid.CurrentTable());
}

TEST(KeyGrid, LayoutPicksTheLargestKeysTheScreenAndTheSizeAllow)
{
    struct Row {
        // Each pitch here is points * 12 / 5 rounded down: 14 points give 33.6, so 33, and 32 give
        // 76.8, so 76.
        int points, pitch;
    } pitches[] = {{10, 24}, {11, 26}, {12, 28}, {14, 33}, {16, 38}, {18, 43}, {20, 48}, {24, 57}, {32, 76}};
    for (const Row& row : pitches)
        EXPECT_EQ(row.pitch, KeyPitchFor(row.points)) << row.points;

    struct Case {
        const char* name;
        // Two limits apply. The window's width plus height must reach 20 pitches: 330 + 330 = 660
        // allows 33, while 659 falls back to 12 points with pitch 28. The shorter screen side must
        // hold 12 pitches: 600 / 12 = 50 allows 48 but not 57. If no size passes, 10 points
        // remain.
        int width, height, screenW, screenH;
        int points;
    } cases[] = {
        {"tiny window", 50, 50, 1280, 1024, 10},
        {"pitch 33 needs a sum of 660", 330, 330, 1280, 1024, 14},
        {"just below", 330, 329, 1280, 1024, 12},
        {"huge window on a big screen", 3000, 3000, 1280, 1024, 32},
        {"a small screen caps it", 3000, 3000, 800, 600, 20},     // 600 / 12 = 50
        {"a tiny screen still gets the smallest", 3000, 3000, 200, 200, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.points, ChooseKeyLayout(c.width, c.height, c.screenW, c.screenH).points);
    }

    // The grid at 20 points: pitch 48, margin 9, gap 3, side 45.
    KeyGrid grid;
    const KeyLayout layout = ChooseKeyLayout(3000, 3000, 800, 600);
    grid.Arrange(layout);
    EXPECT_EQ(9, layout.margin);
    EXPECT_EQ(3, layout.gap);
    EXPECT_EQ(45, layout.side);
    // Mode keys stand in one row at the top margin. The third is two pitches in: 9 + 2 * 48 = 105.
    const ScreenRect mode3 = grid.ModeKey(3).rect;
    EXPECT_EQ(9 + 96, mode3.left);
    EXPECT_EQ(9, mode3.top);
    EXPECT_EQ(45, mode3.right - mode3.left);
    // Ten keys to a row, so key 23 has two rows above it and two keys to its left. The character
    // keys start at 9 + 6 + 45 = 60, below the mode keys, which puts its top at 60 + 96 = 156.
    const ScreenRect key23 = grid.CharKey(23).rect;   // row 3, column 3
    EXPECT_EQ(9 + 96, key23.left);
    EXPECT_EQ(9 + 6 + 45 + 96, key23.top);
    const ScreenRect last = grid.CharKey(100).rect;
    // The client area ends one margin past the last key: its right edge is 9 + 9 * 48 + 45 = 486,
    // so the width is 495.
    EXPECT_EQ(layout.clientWidth - layout.margin, last.right);
    EXPECT_EQ(layout.clientHeight - layout.margin, last.bottom);
    // Hits: inside keys, not in the gaps between them.
    EXPECT_EQ(23, grid.KeyAt(key23.left, key23.top));
    // right is exclusive: key 23 covers 105 to 149, and 150 is the first of the three gap pixels.
    EXPECT_EQ(0, grid.KeyAt(key23.right, key23.top));
    EXPECT_EQ(Mode(3), grid.KeyAt(mode3.left + 10, mode3.top + 10));
    EXPECT_EQ(0, grid.KeyAt(1, 1));
}
