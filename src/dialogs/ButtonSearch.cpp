#include "dialogs/ButtonSearch.h"

#include "util/Mbcs.h"

#include <algorithm>

const char* const kSearchHeaderMark = "▼";

namespace {

// A panel file holds its header lines, "[ITEM]" and at most 179 buttons:
// what lies beyond this many lines is no panel's content.
constexpr int kMaxFileLines = 500;
// Every so many lines the user is asked whether to go on.
constexpr int kQuestionStep = 2000;

size_t CharLengthAt(std::string_view text, size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (IsLeadByte((unsigned char)text[pos]) && pos + 1 < text.size() &&
        IsTrailByte((unsigned char)text[pos + 1]))
        return 2;
    return 1;
}

// ASCII letters folded, double-byte characters copied whole (a trail byte
// in 0x41-0x5A is no letter).
void AppendLower(std::string& out, std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharLengthAt(text, i);
        if (n == 2) {
            out.append(text.data() + i, 2);
        } else {
            const char c = text[i];
            out.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
        }
        i += n;
    }
}

bool EqualsNoCaseView(std::string_view a, const char* b)
{
    size_t n = 0;
    for (; b[n]; ++n) {
        if (n >= a.size())
            return false;
        char x = a[n], y = b[n];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return n == a.size();
}

bool SameFileName(const std::string& a, const std::string& b)
{
    return EqualsNoCase(a, b);
}

// Up to four fields of a value line and the number of its fields: the text
// before each "," at a character start; text behind the last "," is none.
int SplitLine(std::string_view line, std::string_view* fields, int wanted)
{
    int count = 0;
    size_t start = 0;
    for (size_t i = 0; i < line.size();) {
        const size_t n = CharLengthAt(line, i);
        if (n == 1 && line[i] == ',') {
            if (count < wanted)
                fields[count] = line.substr(start, i - start);
            ++count;
            start = i + 1;
        }
        i += n;
    }
    return count;
}

bool IsButtonLine(std::string_view line)
{
    return line.size() > 2 && line[0] == '2' && line[1] == ',';
}

std::string CountQuestion(int n)
{
    return "ボタン検索数が  " + std::to_string(n) + "  になりました。\n\nボタンの検索を続けますか？";
}

std::string HitQuestion(int n)
{
    const std::string count = std::to_string(n);
    return "抽出されたボタン数が  " + count + "  になりました。    \n\n" + count + "  個以上のリストを表示しますか？";
}

} // namespace

bool AcceptSearchText(const std::string& text, bool required, std::string* trimmed)
{
    const size_t first = text.find_first_not_of(' ');
    std::string t = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (trimmed)
        *trimmed = t;
    if (t.empty())
        return !required;
    if (std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return !ContainsChar(t, ',');
}

bool SearchLineHits(std::string_view line, std::string_view lowerLine, std::string_view lowerText)
{
    if (lowerText.empty() || lowerLine.size() != line.size())
        return false;
    // The first occurrence that begins at a character start: "\" found in
    // the trail byte of "表" is none.
    size_t pos = 0, from = 0, boundary = 0;
    for (;;) {
        pos = lowerLine.find(lowerText, from);
        if (pos == std::string_view::npos)
            return false;
        while (boundary < pos)
            boundary += CharLengthAt(line, boundary);
        if (boundary == pos)
            break;
        from = pos + 1;
    }
    const long long end = (long long)(pos + lowerText.size());
    const long long tail = (long long)line.size() - 20;
    if (end > tail)
        return true;
    if (end == tail)
        return false;
    // "," and ":" are below 0x40: no trail byte, so each stands at a
    // character start and so does the byte behind it.
    for (long long p = end; p <= tail - 1; ++p) {
        const char a = line[(size_t)p], b = line[(size_t)p + 1];
        if ((a == ',' && b == ',') || (a == ':' && b == '\\'))
            return true;
    }
    return false;
}

// --- the cache ---------------------------------------------------------------

bool ButtonSearch::NeedsRebuild(ButtonSearchSource& source, const std::vector<ButtonSearchSource::Panel>& panels,
                                const std::unordered_map<std::string, SearchFileStamp>& stamps, bool listed) const
{
    if (stale_ || panels.size() != panelsCached_.size())
        return true;
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i].name != panelsCached_[i].name || !SameFileName(panels[i].file, panelsCached_[i].file))
            return true;
    for (const Block& block : blocks_) {
        SearchFileStamp now;
        if (listed) {
            auto it = stamps.find(LowerAscii(block.file));
            if (it == stamps.end())
                return true;
            now = it->second;
        } else if (!source.Stamp(block.file, now)) {
            return true;
        }
        if (now != block.stamp)
            return true;
    }
    return false;
}

bool ButtonSearch::ReadBlock(ButtonSearchSource& source, Block& block, int& linesRead, int& asked, bool& stopped)
{
    std::string bytes;
    if (!source.Read(block.file, bytes) || bytes.empty())
        return false;
    block.text.clear();
    block.lower.clear();
    block.starts.assign(1, 0);
    // The header line counts as the panel's first cache line.
    auto counted = [&]() {
        ++linesRead;
        if (linesRead % kQuestionStep == 0 && linesRead > asked) {
            asked = linesRead;
            if (!source.Ask(CountQuestion(linesRead)))
                stopped = true;
        }
    };
    counted();
    bool items = false;
    int lines = 0;
    size_t at = 0;
    while (at < bytes.size() && lines < kMaxFileLines && !stopped) {
        size_t end = bytes.find('\n', at);
        const size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line(bytes.data() + at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++lines;
        at = next;
        if (!items) {
            items = EqualsNoCaseView(line, "[ITEM]");
            continue;
        }
        if (!IsButtonLine(line))
            continue;
        block.text.append(line.data(), line.size());
        block.text.push_back('\n');
        AppendLower(block.lower, line);
        block.lower.push_back('\n');
        block.starts.push_back((std::uint32_t)block.text.size());
        counted();
    }
    return true;
}

void ButtonSearch::Rebuild(ButtonSearchSource& source, const std::vector<ButtonSearchSource::Panel>& panels,
                           const std::unordered_map<std::string, SearchFileStamp>& stamps, bool listed)
{
    std::vector<Block> old;
    old.swap(blocks_);
    panelsCached_ = panels;
    stale_ = false;
    filesRead_ = 0;
    int linesRead = 0, asked = 0;
    bool stopped = false;
    for (const ButtonSearchSource::Panel& panel : panels) {
        if (stopped)
            break;
        if (panel.file.empty())
            continue;
        SearchFileStamp stamp;
        if (listed) {
            auto it = stamps.find(LowerAscii(panel.file));
            if (it == stamps.end())
                continue;
            stamp = it->second;
        } else if (!source.Stamp(panel.file, stamp)) {
            continue;
        }
        // An unchanged file that was read whole before is taken as it is.
        auto same = std::find_if(old.begin(), old.end(), [&](const Block& b) {
            return !b.file.empty() && SameFileName(b.file, panel.file) && b.stamp == stamp;
        });
        if (same != old.end() && same->whole) {
            Block reused = std::move(*same);
            same->file.clear();
            reused.name = panel.name;
            blocks_.push_back(std::move(reused));
            continue;
        }
        Block block;
        block.name = panel.name;
        block.file = panel.file;
        block.stamp = stamp;
        if (!ReadBlock(source, block, linesRead, asked, stopped))
            continue;
        ++filesRead_;
        blocks_.push_back(std::move(block));
    }
    // What was read up to a "No" is kept, but not as a file read whole: a
    // later rebuild reads it again.
    if (stopped && !blocks_.empty())
        blocks_.back().whole = false;
}

int ButtonSearch::CachedLines() const
{
    int n = 0;
    for (const Block& b : blocks_)
        n += 1 + (int)b.Lines();
    return n;
}

// --- marking -----------------------------------------------------------------

void ButtonSearch::Mark(ButtonSearchSource& source, const std::string& lowerText)
{
    items_.clear();
    buttonsListed_ = 0;
    int asked = 0;
    bool stopped = false;
    auto hit = [&]() {
        ++buttonsListed_;
        if (buttonsListed_ % kQuestionStep == 0 && buttonsListed_ > asked) {
            asked = buttonsListed_;
            if (!source.Ask(HitQuestion(buttonsListed_)))
                stopped = true;
        }
    };
    for (size_t b = 0; b < blocks_.size() && !stopped; ++b) {
        const Block& block = blocks_[b];
        const size_t lines = block.Lines();
        if (lowerText.empty()) {
            items_.push_back(Item{(int)b, -1});
            for (size_t i = 0; i < lines && !stopped; ++i) {
                items_.push_back(Item{(int)b, (int)i});
                hit();
            }
            continue;
        }
        bool headed = false;
        for (size_t i = 0; i < lines && !stopped; ++i) {
            const std::string_view line(block.text.data() + block.starts[i], block.LineLength(i));
            const std::string_view lower(block.lower.data() + block.starts[i], block.LineLength(i));
            if (!SearchLineHits(line, lower, lowerText))
                continue;
            if (!headed) {
                items_.push_back(Item{(int)b, -1});
                headed = true;
            }
            items_.push_back(Item{(int)b, (int)i});
            hit();
        }
    }
}

int ButtonSearch::Search(ButtonSearchSource& source, const std::string& text)
{
    filesRead_ = 0;
    std::vector<ButtonSearchSource::Panel> panels = source.Panels();
    std::unordered_map<std::string, SearchFileStamp> stamps;
    const bool listed = source.ListStamps(stamps);
    if (NeedsRebuild(source, panels, stamps, listed))
        Rebuild(source, panels, stamps, listed);
    std::string lower;
    AppendLower(lower, text);
    Mark(source, lower);
    return buttonsListed_;
}

// --- the result ----------------------------------------------------------------

bool ButtonSearch::IsHeader(int item) const
{
    return item >= 0 && item < (int)items_.size() && items_[(size_t)item].line < 0;
}

std::string_view ButtonSearch::Line(int item) const
{
    if (item < 0 || item >= (int)items_.size() || items_[(size_t)item].line < 0)
        return std::string_view();
    const Block& block = blocks_[(size_t)items_[(size_t)item].block];
    const size_t i = (size_t)items_[(size_t)item].line;
    return std::string_view(block.text.data() + block.starts[i], block.LineLength(i));
}

void ButtonSearch::Columns(int item, std::string* title, std::string* program, std::string* document) const
{
    title->clear();
    program->clear();
    document->clear();
    if (item < 0 || item >= (int)items_.size())
        return;
    if (items_[(size_t)item].line < 0) {
        *title = std::string(kSearchHeaderMark) + blocks_[(size_t)items_[(size_t)item].block].name;
        return;
    }
    const std::string_view line = Line(item);
    std::string_view fields[4];
    const int count = SplitLine(line, fields, 4);
    if (count == 17 || count == 18 || count == 19 || count == 30) {
        title->assign(fields[1]);
        program->assign(fields[2]);
        document->assign(fields[3]);
    } else {
        title->assign(line);
    }
}

std::string ButtonSearch::PanelName(int item) const
{
    if (item < 0 || item >= (int)items_.size())
        return std::string();
    return blocks_[(size_t)items_[(size_t)item].block].name;
}

std::string ButtonSearch::PanelFile(int item) const
{
    if (item < 0 || item >= (int)items_.size())
        return std::string();
    return blocks_[(size_t)items_[(size_t)item].block].file;
}

bool ButtonSearch::Outdated(ButtonSearchSource& source, int item) const
{
    if (item < 0 || item >= (int)items_.size())
        return true;
    const Block& block = blocks_[(size_t)items_[(size_t)item].block];
    SearchFileStamp now;
    return !source.Stamp(block.file, now) || now != block.stamp;
}

int ButtonSearch::FindButton(const std::string& title, const std::string& program, const std::string& document) const
{
    std::string t, p, d;
    for (int item = 0; item < (int)items_.size(); ++item) {
        if (items_[(size_t)item].line < 0)
            continue;
        Columns(item, &t, &p, &d);
        if (t == title && p == program && d == document)
            return item;
    }
    return -1;
}
