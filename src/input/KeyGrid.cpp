/*
 * Builds the character tables of an on-screen keyboard, places the keys for a chosen font size and
 * turns a click into an outcome that the caller applies; no window or text field is touched here.
 * A click runs from KeyAt through Press to Release, which hands the key to Act if it is still the
 * pressed one. Act either switches the table through ShowTable or reports an effect such as text
 * or backspace. Table names tie the parts together: current_ holds one, and an index cell forms
 * one from its kana and a suffix digit.
 */
#include "input/KeyGrid.h"

#include "util/Mbcs.h"

#include <algorithm>

const char* const kKeyFontFace = "ＭＳ ゴシック";
const char* const kIndexTable = "漢";
const char* const kFirstTable = "Aa";

namespace {

// Cells are cut from text by byte offset, so the literals must be compiled to the double-byte code
// page. A full-width character of another length than two bytes would shift the cells behind it.
struct TableSource {
    const char* name;
    const char* text;
};

// The tables of mode keys 1 to 7, ten cells to a line.
const TableSource kModeTables[] = {
    {"Aa",
        "A B C D E a b c d e "
        "F G H I J f g h i j "
        "K L M N O k l m n o "
        "P Q R S T p q r s t "
        "U V W X Y u v w x y "
        "Z z _ ? ! # $ % & \\ "
        "0 1 2 3 4   + - * / "
        "5 6 7 8 9         = "
        "' \" @ | ~     < > ^ "
        ", . ; : ( ) { } [ ] "},
    {"ｱｧ",
        "ｱ ｲ ｳ ｴ ｵ ｧ ｨ ｩ ｪ ｫ "
        "ｶ ｷ ｸ ｹ ｺ ｶﾞｷﾞｸﾞｹﾞｺﾞ"
        "ｻ ｼ ｽ ｾ ｿ ｻﾞｼﾞｽﾞｾﾞｿﾞ"
        "ﾀ ﾁ ﾂ ﾃ ﾄ ﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ"
        "ﾅ ﾆ ﾇ ﾈ ﾉ ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ"
        "ﾊ ﾋ ﾌ ﾍ ﾎ ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"
        "ﾏ ﾐ ﾑ ﾒ ﾓ ﾗ ﾘ ﾙ ﾚ ﾛ "
        "ﾔ ﾕ ﾖ ｬ ｭ ｮ ﾜ ｦ ﾝ ｯ "
        "ｰ ! ?     /         "
        ", . ; : ｢ ｣ ( ) [ ] "},
    {"あ",
        "あいうえおぁぃぅぇぉ"
        "かきくけこがぎぐげご"
        "さしすせそざじずぜぞ"
        "たちつてとだぢづでど"
        "なにぬねのばびぶべぼ"
        "はひふへほぱぴぷぺぽ"
        "まみむめもらりるれろ"
        "やゆよゃゅょわゎをっ"
        "んヵヶー～、。！？／"
        "「」（）［］→←：　"},
    {"ア",
        "アイウエオァィゥェォ"
        "カキクケコガギグゲゴ"
        "サシスセソザジズゼゾ"
        "タチツテトダヂヅデド"
        "ナニヌネノバビブベボ"
        "ハヒフヘホパピプペポ"
        "マミムメモラリルレロ"
        "ヤユヨャュョワヮヲッ"
        "ンヵヶー～、。！？／"
        "「」（）［］→←：　"},
    {"Ａ",
        "ＡＢＣＤＥａｂｃｄｅ"
        "ＦＧＨＩＪｆｇｈｉｊ"
        "ＫＬＭＮＯｋｌｍｎｏ"
        "ＰＱＲＳＴｐｑｒｓｔ"
        "ＵＶＷＸＹｕｖｗｘｙ"
        "Ｚｚ＿？！＃＄％＆￥"
        "０１２３４  ＋－＊／"
        "５６７８９  ±÷≠＝"
        "’″＠｜§≦≧＜＞＾"
        "，．；：（）｛｝［］"},
    {"※",
        "○◇□△▽●◆■▲▼"
        "☆◎＠＃§★※＊＆〒"
        "（）〔〕［］｛｝〈〉"
        "《》「」『』【】㈱㈹"
        "＋－±×÷＝≠＜＞≦"
        "≧％／＼～…∞∴♂♀"
        "①②③④⑤⑥⑦⑧⑨⑩"
        "㎜㎝㎞㎎㎏㏄㎡℃￥＄"
        "→←↑↓㊤㊥㊦㊧㊨㍻"
        "，．；：・…～㍾㍽㍼"},
    {"漢",
        "アイウエオ          "
        "カカカキキクケケココ"
        "ササ      シシシシシ"
        "スセセソ            "
        "タタチツテトト      "
        "ナニヌネノ          "
        "ハハヒフヘホ        "
        "マミムメモ          "
        "ラリルレロ          "
        "ヤユヨ  ワ          "},
};
// The order of the entries matters: Act takes entry n - 1 for mode key n, and the kanji pages
// begin at this index in KeyTables().
constexpr int kModeTableCount = sizeof kModeTables / sizeof kModeTables[0];
// Mode keys 1 to 6 show characters; 7 shows the index of the kanji pages.
constexpr int kCharacterTableCount = kModeTableCount - 1;

const char* const kModeCaptions[kModeKeyCount] = {"Aa", "ｱｧ", "あ", "ア", "Ａ", "※", "漢", "SP", "BS", "CL"};
constexpr int kModeSpace = 8, kModeBackspace = 9, kModeClear = 10;

// Position by position under the index: the digit that, behind the cell's
// kana, names the page the cell leads to.
const char kIndexSuffixes[kTableCells + 1] =
    "0000000000"
    "0120100101"
    "0100001234"
    "0010000000"
    "0100001000"
    "0000000000"
    "0100000000"
    "0000000000"
    "0000000000"
    "0000000000";

// The kanji pages in code order, with the number of kanji on each: a page
// holds the kanji whose readings begin with its kana, and the code page
// orders the level-1 kanji by reading, so consecutive runs make the pages.
struct KanjiPage {
    const char* name;
    int count;
};
// The counts add up to 2965, the value of kLevel1KanjiCount, so the pages use up the list exactly.
// No count exceeds 99, which leaves each page at least one empty cell as a way back to the index.
const KanjiPage kKanjiPages[kKanjiPageCount] = {
    {"ア0", 41}, {"イ0", 58}, {"ウ0", 27}, {"エ0", 54}, {"オ0", 35}, {"カ0", 82}, {"カ1", 94},
    {"カ2", 59}, {"キ0", 95}, {"キ1", 87}, {"ク0", 46}, {"ケ0", 59}, {"ケ1", 49}, {"コ0", 91},
    {"コ1", 81}, {"サ0", 61}, {"サ1", 51}, {"シ0", 80}, {"シ1", 80}, {"シ2", 80}, {"シ3", 80},
    {"シ4", 77}, {"ス0", 40}, {"セ0", 54}, {"セ1", 61}, {"ソ0", 99}, {"タ0", 50}, {"タ1", 59},
    {"チ0", 86}, {"ツ0", 29}, {"テ0", 66}, {"ト0", 62}, {"ト1", 58}, {"ナ0", 19}, {"ニ0", 19},
    {"ヌ0", 1},  {"ネ0", 12}, {"ノ0", 14}, {"ハ0", 60}, {"ハ1", 58}, {"ヒ0", 87}, {"フ0", 68},
    {"ヘ0", 35}, {"ホ0", 97}, {"マ0", 33}, {"ミ0", 16}, {"ム0", 10}, {"メ0", 17}, {"モ0", 27},
    {"ヤ0", 18}, {"ユ0", 32}, {"ヨ0", 40}, {"ラ0", 19}, {"リ0", 66}, {"ル0", 5},  {"レ0", 33},
    {"ロ0", 29}, {"ワ0", 19},
};

// The level-1 kanji of the code page in code order: 0x889F ... 0x9872, every
// trail byte of each lead byte in between.
std::vector<std::string> Level1Kanji()
{
    std::vector<std::string> kanji;
    kanji.reserve(kLevel1KanjiCount);
    for (int lead = 0x88; lead <= 0x98; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const int code = lead * 256 + trail;
            // Trail byte 0x7F is unused in the code page. Lead 0x88 gives 94 characters, leads
            // 0x89 to 0x97 give 188 each and lead 0x98 gives 51, so 94 + 2820 + 51 = 2965.
            if (trail == 0x7F || code < 0x889F || code > 0x9872)
                continue;
            kanji.push_back(std::string{char(lead), char(trail)});
        }
    }
    return kanji;
}

// The mode tables must go in before the kanji pages, since OnKanjiPage tells the two apart by
// position.
std::vector<KeyTable> BuildTables()
{
    std::vector<KeyTable> tables;
    for (const TableSource& t : kModeTables)
        tables.push_back(KeyTable{t.name, t.text});
    const std::vector<std::string> kanji = Level1Kanji();
    // Runs on from page to page, so changing one count moves the kanji of the pages after it.
    std::size_t next = 0;
    for (const KanjiPage& page : kKanjiPages) {
        std::string text;
        for (int i = 0; i < page.count && next < kanji.size(); ++i)
            text += kanji[next++];
        // Fills the page up with empty cells: "ヌ0" has one kanji, 2 bytes, and gets 198 spaces.
        text.resize(kTableBytes, ' ');
        tables.push_back(KeyTable{page.name, text});
    }
    return tables;
}

constexpr int kCandidatePoints[] = {10, 11, 12, 14, 16, 18, 20, 24, 32};

// For 10 points the pitch is 24, the margin 4, the gap 1 and the side 23, which makes the client
// area 4 + 216 + 23 + 4 = 247 wide and 29 + 216 + 23 + 4 = 272 high. Arrange places the keys by
// the same sums, so the two must change together.
KeyLayout LayoutFor(int points)
{
    KeyLayout l;
    l.points = points;
    l.pitch = KeyPitchFor(points);
    l.margin = l.pitch / 5;
    l.gap = l.pitch / 15;
    l.side = l.pitch - l.gap;
    // Key 100 ends the tenth column and the tenth row.
    l.clientWidth = l.margin + 9 * l.pitch + l.side + l.margin;
    l.clientHeight = (l.margin + 2 * l.gap + l.side) + 9 * l.pitch + l.side + l.margin;
    return l;
}

// The right and bottom edges lie outside, so the gap between keys belongs to none: at 10 points
// the first key covers x 4 to 26, the second starts at 28, and x = 27 hits nothing.
bool Contains(const ScreenRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

// Built on the first call and not changed afterwards, so the pointers that FindKeyTable returns
// into it stay valid.
const std::vector<KeyTable>& KeyTables()
{
    static const std::vector<KeyTable> tables = BuildTables();
    return tables;
}

const KeyTable* FindKeyTable(const std::string& name)
{
    for (const KeyTable& table : KeyTables())
        if (table.name == name)
            return &table;
    return nullptr;
}

std::string TableCell(const std::string& text, int cell)
{
    const std::size_t at = std::size_t(2 * (cell - 1));
    if (cell < 1 || at >= text.size())
        return std::string();
    std::string caption = text.substr(at, 2);
    // A full-width space is a character of its own; only half-width ones pad.
    if (caption.size() == 2 && IsLeadByte((unsigned char)caption[0]))
        return caption;
    // "A " becomes "A" and two spaces become an empty caption, which Act takes for an empty key;
    // "ｶﾞ" holds no space and stays whole.
    while (!caption.empty() && caption.back() == ' ')
        caption.pop_back();
    return caption;
}

// Cell 12 shows カ and has the suffix 1, so it leads to "カ1". The digit also keeps page names apart
// from mode tables: "ア" is the table of mode key 4, "ア0" a kanji page.
char IndexSuffix(int cell)
{
    return cell >= 1 && cell <= kTableCells ? kIndexSuffixes[cell - 1] : '0';
}

int KeyPitchFor(int points)
{
    // A single-precision factor: 10 points give 24, 20 give 48, 32 give 76.
    return int(float(points) * 2.4f);
}

KeyLayout ChooseKeyLayout(int clientWidth, int clientHeight, int screenWidth, int screenHeight)
{
    const long long screenSide = std::min(screenWidth, screenHeight);
    const long long requested = (long long)std::max(0, clientWidth) + std::max(0, clientHeight);
    int chosen = kCandidatePoints[0];
    // The sizes ascend, so the last one that fits is the largest. With a 1024 x 768 screen and a
    // 600 x 600 request, 24 points fit (57 * 12 = 684 and 57 * 20 = 1140), but 32 points do not
    // (76 * 12 = 912 > 768).
    for (int points : kCandidatePoints) {
        const long long d = KeyPitchFor(points);
        if (d * 12 <= screenSide && d * 20 <= requested)
            chosen = points;
    }
    return LayoutFor(chosen);
}

KeyGrid::KeyGrid()
{
    for (int n = 1; n <= kModeKeyCount; ++n)
        modeKeys_[n - 1].caption = kModeCaptions[n - 1];
    Arrange(LayoutFor(kCandidatePoints[0]));
    ShowTable(kFirstTable);
}

// The captions are refilled even if the table is already shown, but the result is then false. So
// false means either an unknown name or the same table again.
bool KeyGrid::ShowTable(const std::string& name)
{
    const KeyTable* table = FindKeyTable(name);
    if (!table || table->text.size() <= 1)
        return false;
    for (int i = 1; i <= kCharKeyCount; ++i)
        charKeys_[i - 1].caption = TableCell(table->text, i);
    const bool changed = current_ != name;
    current_ = name;
    return changed;
}

bool KeyGrid::OnIndex() const
{
    return current_ == kIndexTable;
}

bool KeyGrid::OnKanjiPage() const
{
    const std::vector<KeyTable>& tables = KeyTables();
    for (std::size_t i = kModeTableCount; i < tables.size(); ++i)
        if (tables[i].name == current_)
            return true;
    return false;
}

// At 10 points the character rows start at y = 29, so key 11 has its corner at (4, 53), and key
// 100 ends at (243, 268), one margin inside the client area.
void KeyGrid::Arrange(const KeyLayout& layout)
{
    layout_ = layout;
    const int d = layout.pitch, e = layout.margin, g = layout.gap, k = layout.side;
    for (int n = 1; n <= kModeKeyCount; ++n) {
        const int left = e + d * (n - 1);
        modeKeys_[n - 1].rect = ScreenRect{left, e, left + k, e + k};
    }
    const int rowsTop = e + 2 * g + k;
    for (int i = 1; i <= kCharKeyCount; ++i) {
        const int left = e + d * ((i - 1) % 10);
        const int top = rowsTop + d * ((i - 1) / 10);
        charKeys_[i - 1].rect = ScreenRect{left, top, left + k, top + k};
    }
}

// A number out of range is clamped, not rejected: 0 gives key 1 and 11 gives key 10.
const Key& KeyGrid::ModeKey(int n) const
{
    return modeKeys_[std::min(std::max(n, 1), kModeKeyCount) - 1];
}

const Key& KeyGrid::CharKey(int i) const
{
    return charKeys_[std::min(std::max(i, 1), kCharKeyCount) - 1];
}

// Mode keys come back as 1000 to 10000, clear of the character keys, so KeyRect and Act can tell
// the kind from the number alone.
int KeyGrid::KeyAt(int x, int y) const
{
    for (int n = 1; n <= kModeKeyCount; ++n)
        if (Contains(modeKeys_[n - 1].rect, x, y))
            return kModeKeyStep * n;
    for (int i = 1; i <= kCharKeyCount; ++i)
        if (Contains(charKeys_[i - 1].rect, x, y))
            return i;
    return 0;
}

// Key 0, the "none" of KeyAt, passes the remainder test but fails n >= 1 and gets an empty
// rectangle.
ScreenRect KeyGrid::KeyRect(int key) const
{
    if (key >= 1 && key <= kCharKeyCount)
        return charKeys_[key - 1].rect;
    const int n = key / kModeKeyStep;
    if (key % kModeKeyStep == 0 && n >= 1 && n <= kModeKeyCount)
        return modeKeys_[n - 1].rect;
    return ScreenRect{};
}

// The pressed key is forgotten before the comparison, so letting go elsewhere cancels the click
// and a second release does nothing.
KeyOutcome KeyGrid::Release(int keyUnder)
{
    const int pressed = pressed_;
    pressed_ = 0;
    if (pressed == 0 || pressed != keyUnder)
        return KeyOutcome{};
    return Act(pressed);
}

KeyOutcome KeyGrid::Act(int key)
{
    KeyOutcome out;
    if (key >= kModeKeyStep && key % kModeKeyStep == 0) {
        const int n = key / kModeKeyStep;
        if (n >= 1 && n <= kModeTableCount)
            out.tableChanged = ShowTable(kModeTables[n - 1].name);
        else if (n == kModeSpace)
            out.effect = KeyEffect::Space;
        else if (n == kModeBackspace)
            out.effect = KeyEffect::Backspace;
        else if (n == kModeClear)
            out.effect = KeyEffect::Clear;
        return out;
    }
    if (key < 1 || key > kCharKeyCount)
        return out;
    const std::string caption = charKeys_[key - 1].caption;
    if (OnIndex()) {
        if (!caption.empty())
            out.tableChanged = ShowTable(caption + IndexSuffix(key));
        return out;
    }
    const bool kanjiPage = OnKanjiPage();
    if (caption.empty()) {
        // An empty cell of a kanji page leads back to the index.
        if (kanjiPage)
            out.tableChanged = ShowTable(kIndexTable);
        return out;
    }
    // Kanji pages and the tables of mode keys 1 to 6 give their caption as text. That includes the
    // full-width space in cell 100 of "あ", which TableCell keeps.
    bool characters = kanjiPage;
    for (int t = 0; t < kCharacterTableCount && !characters; ++t)
        characters = current_ == kModeTables[t].name;
    if (characters) {
        out.effect = KeyEffect::Text;
        out.text = caption;
    }
    return out;
}
