// Host stand-ins for the button code's system services: messages are
// recorded instead of shown, the folder listing reads the host folder that
// stands for the drive.
#include "buttons/ButtonPlatform.h"
#include "buttons/ButtonStandIns.h"

#include "util/FileIo.h"
#include "util/Mbcs.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace {

std::vector<StandInMessage> messages;
int beeps = 0;
int inputCalls = 0;
// At 0 no input is ever reported; a positive number is the call from which on it is.
int inputPendingFrom = 0;
} // namespace

void ButtonInfoBox(const std::string& text, const std::string& caption)
{
    messages.push_back(StandInMessage{text, caption});
}

void ButtonBeep()
{
    ++beeps;
}

bool ButtonUserInputPending()
{
    ++inputCalls;
    // With 3 set, the first two calls answer false, the third and all later ones true.
    return inputPendingFrom > 0 && inputCalls >= inputPendingFrom;
}

std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> names;
    std::string host;
    if (folder.empty() || extension.empty() || !fileio::HostPathOf(folder, host))
        return names;
    DIR* dir = opendir(host.c_str());
    if (!dir)
        return names;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        // The length test comes first so that the subtraction cannot wrap; it also leaves out a
        // name that is just the extension. The extension must begin at a character start, not at
        // the trail byte of a double-byte character.
        if (name.size() <= extension.size() ||
            !EqualsNoCase(name.substr(name.size() - extension.size()), extension) ||
            !IsCharStart(name, name.size() - extension.size()))
            continue;
        struct stat st;
        if (stat((host + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int c = CompareNoCase(a, b);
        // The bytewise tie-break fixes the order of names differing only in letter case, whatever
        // order readdir gave.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

int StandInMessageCount()
{
    return (int)messages.size();
}

StandInMessage StandInLastMessage()
{
    // back() on an empty vector is undefined, so an empty message is answered instead.
    return messages.empty() ? StandInMessage() : messages.back();
}

void StandInClearMessages()
{
    messages.clear();
    beeps = 0;
}

int StandInBeepCount()
{
    return beeps;
}

void StandInInputPendingAfter(int calls)
{
    // Restarting the count makes the number relative to this call.
    inputCalls = 0;
    inputPendingFrom = calls;
}

void StandInMapDrivesTo(const std::string& hostFolder)
{
    fileio::MapDrivesTo(hostFolder);
}
