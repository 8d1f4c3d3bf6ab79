#pragma once
// What the association page does with the association table, apart from its
// window: the page's lines (the first 8 bytes of an extension padded to 10,
// then the program), which extension and program it accepts, how a typed
// pair matches the listed ones, and the table rewritten from the list after
// every change. Portable, so the rules are tested natively.
//
// The table also holds extensions of 9 or 10 bytes (the program choice
// dialog stores what a document has), which the page cannot type. The page
// keeps every pair whole beside its line, so such pairs are shown in full,
// never match a typed extension, and come through a rewrite unchanged.
#include "util/LineList.h"

#include <string>
#include <vector>

struct AssociationPair {
    std::string extension;
    std::string program;
};

// The first 8 bytes of the extension (a double-byte character is not cut),
// padded with spaces to 10 bytes.
std::string AssociationKey(const std::string& extension);
// The list line of a pair: key + program; an extension longer than 8 bytes
// is shown whole and followed by one space at least.
std::string AssociationLine(const AssociationPair& pair);

// The typed extension, spaces trimmed at both ends, when the page takes it:
// 1 ... 8 bytes, no space, ".", / : , ; * ? < > | \ or double quote, not
// beginning with "[", not "exe", "com" or "pif"; empty otherwise.
std::string PageExtension(const std::string& typed);
// An absolute drive path ending in ".exe" (letter case ignored).
bool PageProgramValid(const std::string& program);

enum class AssociationMatch { Incomplete, New, Present, Exact };

struct AssociationButtons {
    bool browse = false, add = false, change = false, remove = false;
};

class AssociationModel {
public:
    // From the table's lines (slot 0 unused): extension and program pair
    // after pair, sorted as the page lists them. A last line without its
    // program is kept aside and written back after the pairs.
    void Load(const LineList& table);
    // The table's lines in list order (slot 0 unused).
    LineList TableLines() const;

    const std::vector<AssociationPair>& Pairs() const { return pairs_; }
    std::vector<std::string> Lines() const;

    // How a typed pair matches the list; index is the line found (the one
    // equal to the pair for Exact, the one with the extension for Present),
    // -1 otherwise. An empty extension or program is Incomplete.
    AssociationMatch Match(const std::string& extension, const std::string& program, int* index) const;
    // The four action buttons for the typed texts.
    AssociationButtons Buttons(const std::string& typedExtension, const std::string& program) const;

    // Each only in its state (Add: New; Change: Present; Delete: Exact);
    // false otherwise. The extension keeps the letter case typed.
    bool Add(const std::string& typedExtension, const std::string& program);
    bool Change(const std::string& typedExtension, const std::string& program);
    bool Delete(const std::string& typedExtension, const std::string& program);

    // The extension and program a selected line stands for.
    bool PairAt(int index, AssociationPair& pair) const;

private:
    void Sort();

    std::vector<AssociationPair> pairs_;
    std::vector<std::string> leftover_;
};
