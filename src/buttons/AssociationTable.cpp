#include "buttons/AssociationTable.h"

#include "buttons/ResolveRules.h"

#include <algorithm>

namespace {

const char kHeader[] = "[EXTTABLE]";
constexpr size_t kMaxExtension = 10;

using resolve::SameText;

bool EndsWithExe(const std::string& path)
{
    return resolve::EndsWithText(path, ".exe");
}

bool IsSectionEnd(const std::string& line)
{
    return line.empty() || line[0] == '[';
}

} // namespace

CAssociationTable AssociationTable;

CAssociationTable::CAssociationTable()
{
    Reset();
}

void CAssociationTable::Reset()
{
    lines_.clear();
    lines_.reserve(51);
    lines_.emplace_back();
}

bool CAssociationTable::Load(const std::vector<std::string>& lines)
{
    Reset();
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] != kHeader)
            continue;
        for (size_t j = i + 1; j < lines.size() && !IsSectionEnd(lines[j]); ++j)
            lines_.push_back(lines[j]);
        break;
    }
    return true;
}

bool CAssociationTable::Save(std::vector<std::string>& lines)
{
    if (lines.empty())
        lines.emplace_back();
    lines.emplace_back(kHeader);
    lines.insert(lines.end(), lines_.begin() + 1, lines_.end());
    lines.emplace_back();
    Reset();
    return true;
}

int CAssociationTable::FindExtension(const std::string& ext) const
{
    if (ext.empty())
        return 0;
    for (size_t i = 1; i < lines_.size(); i += 2)
        if (SameText(lines_[i], ext))
            return (int)i;
    return 0;
}

std::string CAssociationTable::Lookup(const std::string& ext) const
{
    int i = FindExtension(ext);
    if (i == 0 || (size_t)i + 1 >= lines_.size())
        return std::string();
    return lines_[(size_t)i + 1];
}

bool CAssociationTable::SetAssociation(const std::string& ext, const std::string& program)
{
    if (ext.empty() || ext.size() > kMaxExtension || !EndsWithExe(program))
        return false;
    // A section line may never be empty or begin with "[": such an extension
    // would end the section when the settings file is read back.
    if (ext[0] == '[' || program[0] == '[')
        return false;
    int i = FindExtension(ext);
    if (i > 0) {
        size_t last = std::min(lines_.size(), (size_t)i + 2);
        lines_.erase(lines_.begin() + i, lines_.begin() + (long)last);
    }
    lines_.push_back(resolve::Lower(ext));
    lines_.push_back(program);
    return true;
}

void CAssociationTable::CopyOut(std::vector<std::string>& out) const
{
    out = lines_;
}

void CAssociationTable::CopyIn(const std::vector<std::string>& lines)
{
    Reset();
    if (lines.size() > 1)
        lines_.insert(lines_.end(), lines.begin() + 1, lines.end());
}
