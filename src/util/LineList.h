#pragma once
// Line lists: ordered lines in slots 1 ... Count(); slot 0 is always there
// and always empty, so loops over a list run from 1 like every list here.
// Also the text-file reader and writer and the value-line splitter.
#include <initializer_list>
#include <string>
#include <vector>

class LineList {
public:
    LineList() : slots_(1) {}

    int Count() const { return (int)slots_.size() - 1; }
    bool Empty() const { return slots_.size() <= 1; }
    // Empty text for any index outside 1 ... Count(), slot 0 included.
    const std::string& Line(int index) const;
    const std::string& operator[](int index) const { return Line(index); }
    // Ignored outside 1 ... Count().
    void Set(int index, const std::string& text);
    void Add(const std::string& line);
    void Add(std::string&& line);
    // index is clamped into 1 ... Count() + 1.
    void Insert(int index, const std::string& line);
    // Ignored outside 1 ... Count().
    void Remove(int index);
    void Clear();
    int Growth() const { return growth_; }

    // Lines 1 ... Count() for range-for.
    std::vector<std::string>::const_iterator begin() const { return slots_.begin() + 1; }
    std::vector<std::string>::const_iterator end() const { return slots_.end(); }

private:
    friend void ResetLines(LineList& list, int growth);
    std::vector<std::string> slots_;
    int growth_ = 200;
};

// Empties the list down to slot 0; growth (a reservation step only) is
// clamped into 1 ... 100000.
void ResetLines(LineList& list, int growth);

// Reads an absolute, existing text file into list (reset first), line ends
// ("\r\n" or "\n") removed, until maxLines lines are held or the file ends.
// Answers the number of lines, 0 on any failure.
int ReadTextFile(const std::string& path, LineList& list, int maxLines);
// Writes lines 1 ... of list, each followed by "\r\n", to the absolute path.
// The lines go to a new file beside the target first and replace it only
// once every byte is on disk, so a failure leaves the previous file whole.
// Answers the number of lines written, 0 on failure.
int WriteTextFile(const std::string& path, const LineList& list);
// Removes from folder the writer's temporary files ("~zvNNNNN.tmp") that a
// killed save left behind; one that a running save holds open stays.
// Answers how many went.
int RemoveLeftoverTemporaryFiles(const std::string& folder);
// Whether a new file can be made in folder: one of the writer's temporary
// names is created and removed again.
bool FolderTakesFiles(const std::string& folder);
// The same for a file of bytes: the previous file stays whole unless every
// byte reached the disk. False on failure.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// An absolute, existing file's bytes; false (bytes empty) on any failure and
// for a file longer than maxBytes.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes);

// First slot in from ... to whose line equals text; from is clamped into
// 1 ... Count(), to becomes Count() when below from or above Count().
// 0 when none, the list is empty or text is empty.
int FindLine(const LineList& list, const std::string& text, int from, int to, bool ignoreCase);
// A section's header line, ASCII letter case ignored: the first line from 1
// on equal to header (slot 0 of a vector is unused, as in a LineList); 0 when
// none is or header is empty.
int FindHeaderLine(const LineList& lines, const std::string& header);
int FindHeaderLine(const std::vector<std::string>& lines, const std::string& header);

// The line is missing (index outside the list), empty or begins with "[".
bool IsSectionEnd(const std::string& line);
bool IsSectionEnd(const LineList& list, int index);

// For a header longer than 2 bytes: the lines behind the header line (found
// with letter case as written) up to the section end are appended to out;
// with absoluteOnly only the absolute paths among them.
void ReadSection(const LineList& list, const std::string& header, LineList& out, bool absoluteOnly);
// For a header longer than 2 bytes: appends the header, lines 1 ... of source
// and an empty line; with emptySource, source is emptied afterwards.
void WriteSection(LineList& list, const std::string& header, LineList& source, bool emptySource);

void AppendLines(LineList& list, std::initializer_list<std::string> texts);

// Appends lines from ... to of src (from at least 1; to becomes src's Count()
// when outside from ... Count()); with skipDuplicates a line dest already
// holds (compared exactly) is skipped. dest may be src.
void CopyLines(LineList& dest, const LineList& src, int from, int to, bool skipDuplicates);

// Splits a value line: each field is the text before one occurrence of
// separator (matched only at character starts). Text behind the last
// separator is never a field. fields is reset and gets fields 1 ... count.
// Count 0 for an empty text or separator, a text over 1000000 bytes, a
// separator longer than the text, or maxFields below 1.
int SplitFields(const std::string& text, const std::string& separator, int maxFields, LineList& fields);
constexpr int kAllFields = 1000000;

// 1234 -> "1,234", -1234 -> "-1,234".
std::string GroupDigits(long long number);
