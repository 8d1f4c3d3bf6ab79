// The section owners this build has, installed into a settings file.
#include "files/SettingsFile.h"

#include "buttons/AssociationTable.h"
#include "buttons/ButtonLines.h"
#include "buttons/ButtonList.h"
#include "buttons/MenuEntryTable.h"
#include "fonts/FontChoice.h"
#include "fonts/FontSet.h"
#include "design/ColourSetList.h"
#include "design/DesignList.h"
#include "util/LineList.h"

#include <memory>

namespace {

// The lines each list took from its section: a design (two lines) or a
// colour set (one line) dropped on the way in shows as fewer lines than the
// section had, and the file is kept. What the list holds afterwards is no
// measure: a design it adds by itself (the user's standard design when the
// file lacks it) would hide one that was dropped.
SettingsOwner DesignOwner(DesignList* designList)
{
    auto designLines = std::make_shared<int>(0);
    SettingsOwner designs;
    designs.read = [designList, designLines](const SettingsLines& lines) {
        *designLines = 2 * designList->Load("[DEFDESIGN]", lines);
        return true;
    };
    designs.write = [designList](SettingsLines& lines) {
        designList->Save("[DEFDESIGN]", lines);
        return true;
    };
    designs.heldLines = [designLines] { return *designLines; };
    return designs;
}

SettingsOwner ColourSetOwner(ColourSetList* colourSets)
{
    auto colourLines = std::make_shared<int>(0);
    SettingsOwner colours;
    colours.read = [colourSets, colourLines](const SettingsLines& lines) {
        *colourLines = colourSets->Load("[COLORLIST]", lines);
        return true;
    };
    colours.write = [colourSets](SettingsLines& lines) {
        colourSets->Save("[COLORLIST]", lines);
        return true;
    };
    colours.heldLines = [colourLines] { return *colourLines; };
    return colours;
}

SettingsOwner FreeButtonOwner(ButtonList* freeButtons)
{
    // A line taken only in part (fields past the thirtieth) would not come
    // back whole: it counts as not held, so the file is kept.
    auto partial = std::make_shared<int>(0);
    SettingsOwner outsw;
    outsw.read = [freeButtons, partial](const SettingsLines& lines) {
        *partial = 0;
        const int header = FindHeaderLine(lines, "[OUTSW]");
        for (int i = header + 1; header && i < (int)lines.size() && !lines[i].empty() && lines[i][0] != '['; ++i)
            if (!buttonlines::TakenWhole(lines[i]))
                ++*partial;
        return freeButtons->LoadSection("[OUTSW]", lines, true);
    };
    outsw.write = [freeButtons](SettingsLines& lines) {
        freeButtons->SaveSection("[OUTSW]", lines);
        return true;
    };
    outsw.heldLines = [freeButtons, partial] { return freeButtons->ButtonCount() - *partial; };
    return outsw;
}

} // namespace

void SettingsFile::InstallStandardOwners(ButtonList* freeButtons)
{
    SettingsOwnerObjects objects;
    objects.freeButtons = freeButtons;
    InstallOwners(objects);
}

void SettingsFile::InstallOwners(const SettingsOwnerObjects& objects)
{
    ButtonList* freeButtons = objects.freeButtons;
    DesignList* designList = objects.designs ? objects.designs : &AppDesignList();
    ColourSetList* colourSets = objects.colourSets ? objects.colourSets : &AppColourSetList();
    AssociationMap* table = objects.associations ? objects.associations : &AssociationTable;
    FontChoice* fontSet = objects.fonts ? objects.fonts : &AppFontSelectSet();
    FontSet* slots = objects.fontSlots ? objects.fontSlots : &AppFontSet();

    FontLineOwner font;
    font.read = [fontSet](const std::string& line) { fontSet->ReadSettingsLine(line); };
    font.line = [fontSet] { return fontSet->SettingsLine(); };
    SetFontLineOwner(std::move(font));

    SetOwner("[DEFDESIGN]", DesignOwner(designList));
    SetOwner("[COLORLIST]", ColourSetOwner(colourSets));

    // Entries of panels whose files are gone are dropped by design: no
    // count check here.
    SettingsOwner entries;
    entries.read = [](const SettingsLines& lines) {
        AppMenuEntryTable().Load("[PANEL]", lines);
        return true;
    };
    entries.write = [](SettingsLines& lines) {
        AppMenuEntryTable().Save("[PANEL]", lines);
        return true;
    };
    SetOwner("[PANEL]", std::move(entries));

    if (freeButtons)
        SetOwner("[OUTSW]", FreeButtonOwner(freeButtons));

    SettingsOwner associations;
    associations.read = [table](const SettingsLines& lines) { return table->Load(lines); };
    associations.write = [table](SettingsLines& lines) { return table->Save(lines); };
    associations.heldLines = [table] { return table->Lines().Count(); };
    SetOwner("[EXTTABLE]", std::move(associations));

    // Entries of slots the program does not have are dropped by design.
    SettingsOwner fontSlots;
    fontSlots.read = [slots](const SettingsLines& lines) {
        slots->Load(kFontSetHeader, lines);
        return true;
    };
    fontSlots.write = [slots](SettingsLines& lines) {
        slots->Save(kFontSetHeader, lines);
        return true;
    };
    SetOwner(kFontSetHeader, std::move(fontSlots));
}
