#include "dialogs/NewPanelName.h"

#include "buttons/MenuEntryTable.h"
#include "util/Mbcs.h"
#include "util/Path.h"

namespace {

constexpr size_t kMinNameBytes = 5;
constexpr size_t kMaxNameBytes = 32;

} // namespace

std::string TrimmedPanelName(const std::string& name)
{
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool IsValidNewPanelName(const std::string& name, const MenuEntryTable& table, const std::string& defaultPanelFile,
                         const std::string& startupPanelFile,
                         const std::function<bool(const std::string& file)>& fileExists)
{
    const std::string n = TrimmedPanelName(name);
    if (n.size() < kMinNameBytes || n.size() > kMaxNameBytes)
        return false;
    if (!IsPlainName(n, (int)kMaxNameBytes, true))
        return false;
    if (table.IsReservedName(n, false))
        return false;
    const std::string file = n + ".ixx";
    if (EqualsNoCase(file, defaultPanelFile) || EqualsNoCase(file, startupPanelFile))
        return false;
    return !(fileExists && fileExists(file));
}
