/*
 * Holds two lists of past inputs in memory and carries them to and from their sections of the
 * settings file. Each list is one static History found by its header; adding and reading go
 * through that look-up, while the settings file reaches Load and Save through the callbacks
 * installed at the end.
 */
#include "dialogs/DialogHistory.h"

#include "files/SettingsFile.h"
#include "util/Mbcs.h"

const char* const kSearchHistoryHeader = "[HISFINDSW]";
const char* const kNewPanelHistoryHeader = "[HISPANMAKE]";

namespace {

// Slot 0 of entries is an empty placeholder, so the texts start at 1 and size() is one more than
// their number.
struct History {
    const char* header;
    int maxEntries;
    int maxLength;
    bool ignoreCase;
    const char* defaults;
    std::vector<std::string> entries{std::string()};
};

History& SearchHistory()
{
    static History h{kSearchHistoryHeader, 50, 32, false,
                     ".txt,.exe,.hlp,.bmp,.url,.wri,\\windows,\\system,\\program files,\\help,\\temp,\\temporary,"
                     "\\command,\\dos,"};
    return h;
}

History& NewPanelHistory()
{
    static History h{kNewPanelHistoryHeader, 50, 30, true, "Windows,メインパネル,テキスト,画像,ビデオ,メール,サウンド,ヘルプ,"};
    return h;
}

History* Find(const std::string& header)
{
    if (EqualsNoCase(header, kSearchHistoryHeader))
        return &SearchHistory();
    if (EqualsNoCase(header, kNewPanelHistoryHeader))
        return &NewPanelHistory();
    return nullptr;
}

void Load(History& h, const SettingsLines& lines)
{
    h.entries.assign(1, std::string());
    size_t at = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (EqualsNoCase(lines[i], h.header)) {
            at = i;
            break;
        }
    }
    for (size_t i = at + 1; at > 0 && i < lines.size(); ++i) {
        // An empty line or the next header ends the section, so Save closes with an empty line and
        // a stored text must not begin with "[".
        if (lines[i].empty() || lines[i][0] == '[')
            break;
        h.entries.push_back(lines[i]);
    }
    // The standing texts come after the user's own, in their order.
    int parts = 0;
    for (const std::string& part : SplitAtChar(h.defaults, ',')) {
        if (++parts > 50)
            break;
        AddToHistory(h.entries, part, h.maxEntries, h.maxLength, h.ignoreCase, false);
    }
}

void Save(const History& h, SettingsLines& lines)
{
    lines.push_back(h.header);
    for (size_t i = 1; i < h.entries.size(); ++i)
        lines.push_back(h.entries[i]);
    lines.emplace_back();
}

} // namespace

bool AddToDialogHistory(const std::string& header, const std::string& text)
{
    History* h = Find(header);
    return h && AddToHistory(h->entries, text, h->maxEntries, h->maxLength, h->ignoreCase, true);
}

const std::vector<std::string>& DialogHistoryEntries(const std::string& header)
{
    static const std::vector<std::string> none{std::string()};
    const History* h = Find(header);
    return h ? h->entries : none;
}

void InstallDialogHistories(SettingsFile& file)
{
    for (History* h : {&SearchHistory(), &NewPanelHistory()}) {
        SettingsOwner owner;
        // The captured pointer leads to a function's static object, so it stays valid after the
        // loop and this function have ended.
        owner.read = [h](const SettingsLines& lines) {
            Load(*h, lines);
            return true;
        };
        owner.write = [h](SettingsLines& lines) {
            Save(*h, lines);
            return true;
        };
        file.SetOwner(h->header, std::move(owner));
    }
}
