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

std::string HelpTopicPath(const std::string& programFolderSlash, const std::string& topic)
{
    // Topics are the program's own names; anything that could leave the
    // help folder is no topic.
    const std::string ending = ".html";
    if (topic.size() <= ending.size() || topic.size() > 64 ||
        topic.compare(topic.size() - ending.size(), ending.size(), ending) != 0)
        return std::string();
    for (char c : topic)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
            return std::string();
    if (topic.find("..") != std::string::npos)
        return std::string();
    std::string path = HelpDocumentPath(programFolderSlash);
    const size_t slash = path.rfind('\\');   // the start page's name is ASCII
    return path.substr(0, slash + 1) + topic;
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
