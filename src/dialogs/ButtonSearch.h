#pragma once
// What the button search finds: the file buttons of every panel file, open
// or not, kept in a cache of lines (a "▼" header per panel, then the
// panel's file-button lines), marked against a search text and listed
// under the names of their panels.
//
// The cache is kept per panel file together with the file's size and time
// of last writing, so a file changed behind the cache (written by an open
// panel, or by hand) is read again at the next search instead of leaving a
// stale result that runs the wrong program; an unchanged file is never read
// twice. Every result item knows the cache line it came from: a result is
// never matched back to its button by a piece of its text.
//
// Portable: files, the panel names and the questions come through
// ButtonSearchSource.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// "▼": the mark in front of a panel's name in the result list.
extern const char* const kSearchHeaderMark;

// A panel file as its folder entry describes it.
struct SearchFileStamp {
    std::uint64_t size = 0;
    std::uint64_t written = 0;   // the system's time of last writing
    bool operator==(const SearchFileStamp& o) const { return size == o.size && written == o.written; }
    bool operator!=(const SearchFileStamp& o) const { return !(*this == o); }
};

class ButtonSearchSource {
public:
    virtual ~ButtonSearchSource() = default;
    struct Panel {
        std::string name;   // as the result list shows it
        std::string file;   // "name.ixx", no folder
    };
    // The panels of the menu entry table, in the order of a sorted list box.
    virtual std::vector<Panel> Panels() = 0;
    // The stamps of every panel file of the program folder, keyed by the
    // file name in lower case (ASCII letters folded); one listing of the
    // folder. False when the folder could not be listed.
    virtual bool ListStamps(std::unordered_map<std::string, SearchFileStamp>& stamps) = 0;
    // The stamp of one panel file; false when it is not there.
    virtual bool Stamp(const std::string& file, SearchFileStamp& stamp) = 0;
    // The file's bytes; false when it cannot be read.
    virtual bool Read(const std::string& file, std::string& bytes) = 0;
    // A Yes/No question of a long run; true goes on.
    virtual bool Ask(const std::string& text) { return true; }
};

// The search text as the search takes it: trimmed of spaces at both ends.
// False (the caller beeps) when it is empty while one is required, consists
// of digits only, or holds a ",".
bool AcceptSearchText(const std::string& text, bool required, std::string* trimmed);

// Whether a button line (already in lower case, original beside it for the
// character boundaries) is a hit for the lower-case text: its first
// occurrence must end within the last 20 bytes, or be followed by an empty
// field or a path (",," or ":\") that begins before them. An occurrence
// among the numbers of the free-button data does not count.
bool SearchLineHits(std::string_view line, std::string_view lowerLine, std::string_view lowerText);

class ButtonSearch {
public:
    // The next search lists the panels again (a panel came or went, the
    // dialog's window was made).
    void MarkStale() { stale_ = true; }
    bool Stale() const { return stale_; }

    // Brings the cache up to date (a stale list of panels, or a panel file
    // whose stamp changed), marks the lines for text (empty: everything)
    // and lists the result. Answers the number of buttons listed.
    int Search(ButtonSearchSource& source, const std::string& text);

    // The result of the last search: headers and button lines in order.
    int ItemCount() const { return (int)items_.size(); }
    int ButtonsListed() const { return buttonsListed_; }
    bool CacheEmpty() const { return blocks_.empty(); }
    bool IsHeader(int item) const;
    // The three columns of an item: a header shows "▼" + the panel name as
    // its title; a button line of 17, 18, 19 or 30 fields its title, program
    // and document; any other line itself as the title.
    void Columns(int item, std::string* title, std::string* program, std::string* document) const;
    // The button line of a button item (empty for a header or a bad index).
    std::string_view Line(int item) const;
    // The panel name and file of an item's panel.
    std::string PanelName(int item) const;
    std::string PanelFile(int item) const;
    // The item's panel file changed or went since it was read.
    bool Outdated(ButtonSearchSource& source, int item) const;
    // The first button item whose title, program and document fields equal
    // these whole (never a part of a longer field); -1 when none.
    int FindButton(const std::string& title, const std::string& program, const std::string& document) const;

    // Lines in the cache (headers included), for the benchmark and tests.
    int CachedLines() const;
    // Files read from the disk by the last search.
    int FilesRead() const { return filesRead_; }

private:
    struct Block {
        std::string name, file;
        SearchFileStamp stamp;
        bool whole = true;   // false: a "No" cut its reading short
        std::string text;    // the button lines, each ended by '\n'
        std::string lower;   // the same in lower case (ASCII letters only)
        std::vector<std::uint32_t> starts;   // where each line begins in text
        std::uint32_t LineLength(size_t i) const { return starts[i + 1] - starts[i] - 1; }
        size_t Lines() const { return starts.empty() ? 0 : starts.size() - 1; }
    };
    struct Item {
        int block;
        int line;   // -1: the header
    };

    bool NeedsRebuild(ButtonSearchSource& source, const std::vector<ButtonSearchSource::Panel>& panels,
                      const std::unordered_map<std::string, SearchFileStamp>& stamps, bool listed) const;
    void Rebuild(ButtonSearchSource& source, const std::vector<ButtonSearchSource::Panel>& panels,
                 const std::unordered_map<std::string, SearchFileStamp>& stamps, bool listed);
    bool ReadBlock(ButtonSearchSource& source, Block& block, int& linesRead, int& asked, bool& stopped);
    void Mark(ButtonSearchSource& source, const std::string& lowerText);

    bool stale_ = true;
    std::vector<ButtonSearchSource::Panel> panelsCached_;   // the list the cache was built from
    std::vector<Block> blocks_;
    std::vector<Item> items_;
    int buttonsListed_ = 0;
    int filesRead_ = 0;
    std::string readBuffer_;   // one file's bytes, reused
};
