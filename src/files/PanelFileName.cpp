// Panel file names: the part of the panel file that needs no button code, so
// the settings file and the start-up can check names without it.
#include "files/PanelFile.h"

#include "util/Mbcs.h"

const char* const kDefaultPanelFile = "00000000.ixx";
const char* const kStartupPanelFile = "スタート実行ファイル.ixx";
const char* const kPanelTitleKey = "PanelTitle=";

namespace {
const char* const kExtension = ".ixx";
constexpr std::size_t kExtensionBytes = 4;
constexpr std::size_t kFileNameMaxBytes = 255;
} // namespace

bool IsPanelFileName(const std::string& fileName)
{
    if (fileName.size() <= kExtensionBytes || fileName.size() > kFileNameMaxBytes ||
        !EqualsNoCase(fileName.substr(fileName.size() - kExtensionBytes), kExtension))
        return false;
    // The extension is single-byte, but it only counts when it does not
    // begin inside a double-byte character.
    if (!IsCharStart(fileName, fileName.size() - kExtensionBytes))
        return false;
    for (std::size_t i = 0; i < fileName.size(); i = NextChar(fileName, i)) {
        if (CharLength(fileName, i) == 2)
            continue;
        unsigned char c = (unsigned char)fileName[i];
        if (c < 0x20 || c == 0x7F)
            return false;
        switch (c) {
        case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            return false;
        case '.':
            if (i + 1 < fileName.size() && fileName[i + 1] == '.')
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

std::string PanelFileNameOf(const std::string& title)
{
    if (title.size() >= kExtensionBytes &&
        EqualsNoCase(title.substr(title.size() - kExtensionBytes), kExtension) &&
        IsCharStart(title, title.size() - kExtensionBytes))
        return title;
    return title + kExtension;
}

std::string PanelNameOf(const std::string& fileName)
{
    if (fileName.size() >= kExtensionBytes &&
        EqualsNoCase(fileName.substr(fileName.size() - kExtensionBytes), kExtension) &&
        IsCharStart(fileName, fileName.size() - kExtensionBytes))
        return fileName.substr(0, fileName.size() - kExtensionBytes);
    return fileName;
}
