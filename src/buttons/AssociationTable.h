#pragma once
// The user's own extension -> program table, consulted when the shell names
// no program for a document. Kept in the settings file as the lines after
// "[EXTTABLE]": an extension (lower case, no dot, 1..10 bytes) followed by the
// full path of the program (ending in ".exe"), pair after pair.
//
// Like every line list of the program, slot 0 of the lines is unused and
// entries start at slot 1, so extensions sit in odd slots and programs in
// the even slot after them.
#include <string>
#include <vector>

#include "util/LineList.h"

class AssociationMap {
public:
    AssociationMap();

    // Empties the table and takes the "[EXTTABLE]" section of a settings
    // file's lines (header matched exactly, from line 1). A missing section
    // leaves the table empty; the answer is true either way, so start-up
    // never fails for it.
    bool Load(const LineList& lines);

    // Appends "[EXTTABLE]", the table's lines and one empty line, then
    // empties the table (it runs once, at shutdown).
    bool Save(LineList& lines);
    // The same on the settings file's plain line vectors (slot 0 unused).
    bool Load(const std::vector<std::string>& lines);
    bool Save(std::vector<std::string>& lines);

    // The program for an extension (ASCII letter case ignored), or empty.
    // Only extension slots are searched: a damaged section with a stray line
    // can never make a program path answer as an extension.
    std::string Lookup(const std::string& ext) const;

    // Refused unless ext is 1..10 bytes and program ends with ".exe" (case
    // ignored). Replaces the pair for ext, or appends a new one.
    bool SetAssociation(const std::string& ext, const std::string& program);

    // The associations page edits a copy: out becomes slot 0 (empty) and the
    // table's lines; CopyIn makes the table slot 0 and lines 1.. of `lines`.
    void CopyOut(LineList& out) const;
    void CopyIn(const LineList& lines);

    // Lines after slot 0 (two per pair).
    const LineList& Lines() const { return lines_; }

private:
    int FindExtension(const std::string& ext) const;
    void Reset();

    LineList lines_;
};

// The one table of the application, from start-up to shutdown.
extern AssociationMap AssociationTable;
