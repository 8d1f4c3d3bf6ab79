#pragma once
// The button search's view of the program folder: the panels of the menu
// entry table, their files' stamps from one listing of the folder, the
// files' bytes, and the questions through the message boxes.
#include "dialogs/ButtonSearch.h"

class ProgramFolderSource : public ButtonSearchSource {
public:
    std::vector<Panel> Panels() override;
    bool ListStamps(std::unordered_map<std::string, SearchFileStamp>& stamps) override;
    bool Stamp(const std::string& file, SearchFileStamp& stamp) override;
    bool Read(const std::string& file, std::string& bytes) override;
    bool Ask(const std::string& text) override;
};
