#include "buttons/ButtonPlatform.h"

#include "services/MessageBoxes.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "util/Mbcs.h"

#include <algorithm>

void ButtonInfoBox(const std::string& text, const std::string& caption)
{
    MessageBoxOwner::Inform(text, caption);
}

void ButtonBeep()
{
    MessageBeep(MB_ICONEXCLAMATION);
}

bool ButtonUserInputPending()
{
    return GetInputState() != FALSE;
}

std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> names;
    if (folder.empty() || extension.empty())
        return names;
    std::string pattern = folder;
    if (!EndsWithChar(pattern, '\\'))
        pattern += '\\';
    pattern += "*";
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(fw::Wide(pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        // The long name decides: a search pattern would also match the short
        // (8.3) names, so "a.ixxb" would pass as "A~1.IXX". Only a long name
        // without a cp932 form is replaced by its short one.
        std::string name;
        if (!fw::NarrowEntryName(data.cFileName, data.cAlternateFileName, name))
            continue;
        if (name.size() <= extension.size() ||
            !IsCharStart(name, name.size() - extension.size()) ||
            !EqualsNoCase(name.substr(name.size() - extension.size()), extension))
            continue;
        names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int c = CompareNoCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}
