/*
 * Builds the path lists for the icon grid, where an empty string always fills the unused slot 0,
 * so a list of size 1 means that no file was found.
 */
#include "options/IconPageRules.h"

#include "render/FolderBrowserRules.h"
#include "util/Globals.h"
#include "util/Mbcs.h"
#include "util/Path.h"

std::vector<std::string> SystemIconFiles()
{
    std::vector<std::string> files{std::string()};
    if (!SystemFolder.empty()) {
        const std::string shell = JoinPath(SystemFolder, "Shell32.dll");
        if (FileExists(shell))
            files.push_back(shell);
    }
    for (const char* name : {"explorer.exe", "progman.exe", "winfile.exe"}) {
        const std::string found = FindInSystemFolders(name);
        if (!found.empty())
            files.push_back(found);
    }
    return files;
}

std::vector<std::string> IcoFilesIn(const std::string& folder, const std::vector<std::string>& names)
{
    std::vector<std::string> files{std::string()};
    for (const std::string& name : names)
        if (IsIcoName(name))
            files.push_back(JoinPath(folder, name));
    return files;
}

// The first folder is new against an empty last; an empty folder is refused before the comparison,
// so it never enters the history.
bool FolderIsNewForHistory(const std::string& folder, const std::string& last)
{
    return !folder.empty() && !EqualsNoCase(folder, last);
}
