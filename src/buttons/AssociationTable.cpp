/*
 * Keeps the extension-to-program table as a flat list of lines and moves it in and out of the
 * settings file's lines. Load and Save copy the section as it stands, without checking pairs;
 * SetAssociation checks what it adds. Lookup goes through FindExtension, which answers a slot
 * number, with 0 for not found.
 */
#include "buttons/AssociationTable.h"

#include "util/Mbcs.h"
#include "util/Path.h"

namespace {

const char kHeader[] = "[EXTTABLE]";
constexpr size_t kMaxExtension = 10;

} // namespace

AssociationMap AssociationTable;

AssociationMap::AssociationMap()
{
    Reset();
}

void AssociationMap::Reset()
{
    ResetLines(lines_, 50);
}

bool AssociationMap::Load(const LineList& lines)
{
    Reset();
    int header = FindLine(lines, kHeader, 1, lines.Count(), false);
    if (header == 0)
        return true;
    for (int i = header + 1; !IsSectionEnd(lines, i); ++i)
        lines_.Add(lines[i]);
    return true;
}

bool AssociationMap::Save(LineList& lines)
{
    lines.Add(kHeader);
    for (const std::string& line : lines_)
        lines.Add(line);
    lines.Add(std::string());
    Reset();
    return true;
}

bool AssociationMap::Load(const std::vector<std::string>& lines)
{
    LineList list;
    for (size_t i = 1; i < lines.size(); ++i)
        list.Add(lines[i]);
    return Load(list);
}

bool AssociationMap::Save(std::vector<std::string>& lines)
{
    // An empty vector first gets its unused slot 0, so the header lands in slot 1, where Load
    // starts looking.
    if (lines.empty())
        lines.emplace_back();
    lines.emplace_back(kHeader);
    for (const std::string& line : lines_)
        lines.push_back(line);
    lines.emplace_back();
    Reset();
    return true;
}

int AssociationMap::FindExtension(const std::string& ext) const
{
    if (ext.empty())
        return 0;
    for (int i = 1; i <= lines_.Count(); i += 2)
        if (EqualsNoCase(lines_[i], ext))
            return i;
    return 0;
}

std::string AssociationMap::Lookup(const std::string& ext) const
{
    int i = FindExtension(ext);
    // An extension in the last slot has no program after it and gives an empty answer.
    if (i == 0 || i + 1 > lines_.Count())
        return std::string();
    return lines_[i + 1];
}

bool AssociationMap::SetAssociation(const std::string& ext, const std::string& program)
{
    // The ".exe" test also proves program is not empty before program[0] is read below.
    if (ext.empty() || ext.size() > kMaxExtension || !EndsWith(program, ".exe"))
        return false;
    // A section line may never begin with "[": it would end the section when
    // the settings file is read back.
    if (ext[0] == '[' || program[0] == '[')
        return false;
    int i = FindExtension(ext);
    if (i > 0) {
        // The higher slot goes first, so i still names the extension afterwards. The new pair is
        // added at the end.
        if (i + 1 <= lines_.Count())
            lines_.Remove(i + 1);
        lines_.Remove(i);
    }
    lines_.Add(LowerAscii(ext));
    lines_.Add(program);
    return true;
}

void AssociationMap::CopyOut(LineList& out) const
{
    out = lines_;
}

void AssociationMap::CopyIn(const LineList& lines)
{
    Reset();
    for (const std::string& line : lines)
        lines_.Add(line);
}
