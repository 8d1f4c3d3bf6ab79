#include "dialogs/ButtonSearch.h"

#include "util/Mbcs.h"
#include "util/Simd.h"

#include <algorithm>
#include <cstring>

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
// in 0x41-0x5A is no letter). out holds text.size() bytes.
void LowerInto(char* out, std::string_view text)
{
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const unsigned char c = (unsigned char)text[i];
        if (c < 0x80) {
            out[i++] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
        } else if (IsLeadByte(c) && i + 1 < size && IsTrailByte((unsigned char)text[i + 1])) {
            out[i] = text[i];
            out[i + 1] = text[i + 1];
            i += 2;
        } else {
            out[i++] = char(c);
        }
    }
}

std::string Lowered(std::string_view text)
{
    std::string out(text.size(), '\0');
    LowerInto(&out[0], text);
    return out;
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


// The search of every cached line for one text: sixteen places at a time
// are tested for the text's first and last byte at once, so the bytes in
// between are compared only where both agree (without SSE2, a
// Boyer-Moore-Horspool skip over the bytes).
class TextFinder {
public:
    explicit TextFinder(const std::string& text) : text_(text)
    {
        const size_t k = text.size();
        for (size_t& s : skip_)
            s = k;
        for (size_t i = 0; i + 1 < k; ++i)
            skip_[(unsigned char)text[i]] = k - 1 - i;
    }
    // The first occurrence in [from, end), or end.
    const char* Find(const char* from, const char* end) const
    {
        const size_t k = text_.size();
        if (k == 0 || (size_t)(end - from) < k)
            return end;
        const char* at = from;
#if defined(ZV_SSE2)
        const __m128i first = _mm_set1_epi8(text_[0]), last = _mm_set1_epi8(text_[k - 1]);
        for (; at + (k - 1) + 16 <= end; at += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + k - 1));
            unsigned both = (unsigned)_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last)));
            while (both) {
                const char* candidate = at + LowestBit(both);
                if (k <= 2 || std::memcmp(candidate + 1, text_.data() + 1, k - 2) == 0)
                    return candidate;
                both &= both - 1;
            }
        }
#endif
        const char lastByte = text_[k - 1];
        for (; at + k <= end; at += skip_[(unsigned char)at[k - 1]])
            if (at[k - 1] == lastByte && std::memcmp(at, text_.data(), k - 1) == 0)
                return at;
        return end;
    }

private:
    const std::string& text_;
    size_t skip_[256];
};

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

namespace {

// Whether the first occurrence of the text, ending at end of the line,
// counts (see SearchLineHits).
bool OccurrenceCounts(std::string_view line, size_t endAt)
{
    const long long end = (long long)endAt;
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

} // namespace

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
    return OccurrenceCounts(line, pos + lowerText.size());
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
    std::string& bytes = readBuffer_;
    if (!source.Read(block.file, bytes) || bytes.empty())
        return false;
    block.text.clear();
    block.text.reserve(bytes.size());
    block.starts.clear();
    block.starts.reserve(256);
    block.starts.push_back(0);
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
        block.starts.push_back((std::uint32_t)block.text.size());
        counted();
    }
    block.text.shrink_to_fit();
    // Lines end in '\n', which no character swallows: the block is lowered
    // in one pass with the same character boundaries as its lines.
    block.lower = Lowered(block.text);
    return true;
}

void ButtonSearch::Rebuild(ButtonSearchSource& source, const std::vector<ButtonSearchSource::Panel>& panels,
                           const std::unordered_map<std::string, SearchFileStamp>& stamps, bool listed)
{
    std::vector<Block> old;
    old.swap(blocks_);
    std::unordered_map<std::string, size_t> oldByFile;
    for (size_t i = 0; i < old.size(); ++i)
        oldByFile.emplace(LowerAscii(old[i].file), i);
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
        auto same = oldByFile.find(LowerAscii(panel.file));
        if (same != oldByFile.end()) {
            Block& was = old[same->second];
            if (was.whole && was.stamp == stamp) {
                was.name = panel.name;
                blocks_.push_back(std::move(was));
                oldByFile.erase(same);
                continue;
            }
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
    // A line never holds a line end: such a text finds nothing.
    if (lowerText.find_first_of("\r\n") != std::string::npos)
        return;
    const TextFinder finder(lowerText);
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
        // The whole block is searched at once, a line at a time only where
        // the text occurs; a line's first occurrence at a character start
        // decides, and the search goes on with the next line.
        const std::string_view text(block.text);
        const char* const base = block.lower.data();
        const char* const end = base + block.lower.size();
        const char* from = base;
        size_t line = 0, boundary = 0, boundaryLine = (size_t)-1;
        bool headed = false;
        while (from < end && !stopped) {
            const char* at = finder.Find(from, end);
            if (at == end)
                break;
            const size_t pos = (size_t)(at - base);
            while (block.starts[line + 1] <= pos)
                ++line;
            const size_t start = block.starts[line];
            if (boundaryLine != line) {
                boundaryLine = line;
                boundary = start;
            }
            while (boundary < pos)
                boundary += CharLengthAt(text, boundary);
            if (boundary != pos) {
                from = at + 1;
                continue;
            }
            from = base + block.starts[line + 1];
            if (!OccurrenceCounts(text.substr(start, block.LineLength(line)), pos - start + lowerText.size()))
                continue;
            if (!headed) {
                items_.push_back(Item{(int)b, -1});
                headed = true;
            }
            items_.push_back(Item{(int)b, (int)line});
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
    Mark(source, Lowered(text));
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
