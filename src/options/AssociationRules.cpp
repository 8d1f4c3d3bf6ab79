/*
 * Keeps the extension/program pairs in memory, sorted by the line the page shows for each, and
 * decides which edits a typed pair allows. Load turns the flat table into pairs and TableLines
 * flattens them again. Buttons, Add, Change and Delete clean the typed extension with
 * PageExtension, test the program with PageProgramValid and let Match name the state, so the
 * enabled button and the accepted edit agree. Indexes are positions in the sorted list and hold
 * only until the next edit.
 */
#include "options/AssociationRules.h"

#include "util/Mbcs.h"
#include "util/Path.h"

#include <algorithm>

namespace {

constexpr int kPageExtensionBytes = 8;
constexpr size_t kKeyBytes = 10;

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

std::string AssociationKey(const std::string& extension)
{
    std::string key = CutToBytes(extension, kPageExtensionBytes);
    // At most 8 bytes are left by the cut, so two spaces or more separate key and program: "txt"
    // gets seven.
    key.resize(kKeyBytes, ' ');
    return key;
}

std::string AssociationLine(const AssociationPair& pair)
{
    if (pair.extension.size() <= (size_t)kPageExtensionBytes)
        return AssociationKey(pair.extension) + pair.program;
    std::string shown = pair.extension + " ";
    // A 9-byte extension plus its space makes 10 bytes and is padded to 11; a 10-byte one is
    // already 11. Both programs then start in the same column, one to the right of those after a
    // short extension.
    if (shown.size() < kKeyBytes + 1)
        shown.resize(kKeyBytes + 1, ' ');
    return shown + pair.program;
}

std::string PageExtension(const std::string& typed)
{
    // Only spaces are trimmed, not tabs. An empty result stands for both blank and refused input,
    // so callers test for empty alone.
    const std::string e = Trimmed(typed);
    if (!IsPlainName(e, kPageExtensionBytes, false))
        return std::string();
    for (const char* refused : {"exe", "com", "pif"})
        if (EqualsNoCase(e, refused))
            return std::string();
    return e;
}

bool PageProgramValid(const std::string& program)
{
    return IsAbsolutePath(program) && EndsWith(program, ".exe");
}

void AssociationModel::Load(const LineList& table)
{
    pairs_.clear();
    leftover_.clear();
    int i = 1;
    // Slots count from 1. With five lines the pairs are 1-2 and 3-4, and i stops at 5, the line
    // kept in leftover_.
    for (; i + 1 <= table.Count(); i += 2)
        pairs_.push_back(AssociationPair{table[i], table[i + 1]});
    if (i <= table.Count())
        leftover_.push_back(table[i]);
    Sort();
}

void AssociationModel::Sort()
{
    // As a sorted list box orders its lines: letter case ignored, then
    // bytewise; equal lines keep their order.
    std::stable_sort(pairs_.begin(), pairs_.end(), [](const AssociationPair& a, const AssociationPair& b) {
        const std::string la = AssociationLine(a), lb = AssociationLine(b);
        const int c = CompareNoCase(la, lb);
        return c != 0 ? c < 0 : la < lb;
    });
}

LineList AssociationModel::TableLines() const
{
    LineList lines;
    for (const AssociationPair& pair : pairs_) {
        lines.Add(pair.extension);
        lines.Add(pair.program);
    }
    // The unpaired line must come last: ahead of the pairs it would shift extensions into program
    // slots on the next Load.
    for (const std::string& line : leftover_)
        lines.Add(line);
    return lines;
}

std::vector<std::string> AssociationModel::Lines() const
{
    std::vector<std::string> lines;
    for (const AssociationPair& pair : pairs_)
        lines.push_back(AssociationLine(pair));
    return lines;
}

// Present ignores letter case in the extension, while Exact compares both texts bytewise. With
// "txt" listed, typing "TXT" and the same program gives Present, so Change can alter just the
// case. The scan goes on after the first Present candidate because an exact pair further down
// takes precedence.
AssociationMatch AssociationModel::Match(const std::string& extension, const std::string& program,
                                         int* index) const
{
    if (index)
        *index = -1;
    if (extension.empty() || program.empty())
        return AssociationMatch::Incomplete;
    int present = -1;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        const AssociationPair& pair = pairs_[i];
        if (present < 0 && EqualsNoCase(pair.extension, extension))
            present = (int)i;
        if (pair.extension == extension && pair.program == program) {
            if (index)
                *index = (int)i;
            return AssociationMatch::Exact;
        }
    }
    if (present < 0)
        return AssociationMatch::New;
    if (index)
        *index = present;
    return AssociationMatch::Present;
}

AssociationButtons AssociationModel::Buttons(const std::string& typedExtension, const std::string& program) const
{
    AssociationButtons b;
    const std::string extension = PageExtension(typedExtension);
    if (extension.empty())
        return b;
    b.browse = true;
    // An unacceptable program is passed as empty, which makes the match Incomplete and leaves only
    // browse enabled.
    switch (Match(extension, PageProgramValid(program) ? program : std::string(), nullptr)) {
    case AssociationMatch::New:
        b.add = true;
        break;
    case AssociationMatch::Present:
        b.change = true;
        break;
    case AssociationMatch::Exact:
        b.remove = true;
        break;
    case AssociationMatch::Incomplete:
        break;
    }
    return b;
}

bool AssociationModel::Add(const std::string& typedExtension, const std::string& program)
{
    const std::string extension = PageExtension(typedExtension);
    if (extension.empty() || !PageProgramValid(program) ||
        Match(extension, program, nullptr) != AssociationMatch::New)
        return false;
    pairs_.push_back(AssociationPair{extension, program});
    Sort();
    return true;
}

bool AssociationModel::Change(const std::string& typedExtension, const std::string& program)
{
    const std::string extension = PageExtension(typedExtension);
    int at = -1;
    if (extension.empty() || !PageProgramValid(program) ||
        Match(extension, program, &at) != AssociationMatch::Present || at < 0)
        return false;
    // The index is used before the list is altered. Only the matched pair is replaced; the new one
    // is appended and Sort moves it to its place.
    pairs_.erase(pairs_.begin() + at);
    pairs_.push_back(AssociationPair{extension, program});
    Sort();
    return true;
}

bool AssociationModel::Delete(const std::string& typedExtension, const std::string& program)
{
    const std::string extension = PageExtension(typedExtension);
    int at = -1;
    if (extension.empty() || !PageProgramValid(program) ||
        Match(extension, program, &at) != AssociationMatch::Exact || at < 0)
        return false;
    // Removing a pair leaves the others in order, so no Sort is needed.
    pairs_.erase(pairs_.begin() + at);
    return true;
}

bool AssociationModel::PairAt(int index, AssociationPair& pair) const
{
    if (index < 0 || index >= (int)pairs_.size())
        return false;
    pair = pairs_[(size_t)index];
    return true;
}
