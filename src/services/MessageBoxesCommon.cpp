// The parts of the message-box services that need no window: the help
// document's path and the debug trace line.
#include "services/MessageBoxes.h"

#include "util/Mbcs.h"

#include <cstdio>

std::string HelpDocumentPath(const std::string& programFolderSlash)
{
    std::string path = programFolderSlash + "HelpHtml\\" + "ZentrovaHelp.html";
    for (const char* buildFolder : {"projcode\\Debug\\", "projcode\\Release\\"}) {
        std::string part = buildFolder;
        size_t at = FindInText(path, part);
        if (at != kNoPos) {
            path = path.substr(0, at) + path.substr(at + part.size());
            break;
        }
    }
    return path;
}

std::string DebugTraceLine(const std::string& text, long long number)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld", number);
    return "■■ DEBUGOUT ---> " + text + "  " + digits + "\r\n";
}

namespace {
int quietDepth = 0;
}

QuietNotices::QuietNotices()
{
    ++quietDepth;
}

QuietNotices::~QuietNotices()
{
    --quietDepth;
}

bool QuietNotices::Active()
{
    return quietDepth > 0;
}
