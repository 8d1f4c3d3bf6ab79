// The section owners this build has, installed into a settings file.
#include "settings/SettingsFile.h"

#include "buttons/AssociationTable.h"
#include "buttons/CAppDataAry.h"
#include "buttons/CMenuIxxAry.h"
#include "fonts/FontSelectSet.h"
#include "fonts/FontSet.h"
#include "render/ColourSetList.h"
#include "render/DesignList.h"

void SettingsFile::InstallStandardOwners(CAppDataAry* freeButtons)
{
    SettingsOwnerObjects objects;
    objects.freeButtons = freeButtons;
    InstallOwners(objects);
}

void SettingsFile::InstallOwners(const SettingsOwnerObjects& objects)
{
    CAppDataAry* freeButtons = objects.freeButtons;
    DesignList* designList = objects.designs ? objects.designs : &AppDesignList();
    ColourSetList* colourSets = objects.colourSets ? objects.colourSets : &AppColourSetList();
    CAssociationTable* table = objects.associations ? objects.associations : &AssociationTable;
    CFontSelectSet* fontSet = objects.fonts ? objects.fonts : &AppFontSelectSet();
    CFontSet* slots = objects.fontSlots ? objects.fontSlots : &AppFontSet();

    FontLineOwner font;
    font.read = [fontSet](const std::string& line) { fontSet->ReadSettingsLine(line); };
    font.line = [fontSet] { return fontSet->SettingsLine(); };
    SetFontLineOwner(std::move(font));

    SettingsOwner designs;
    designs.read = [designList](const SettingsLines& lines) {
        designList->Load("[DEFDESIGN]", lines);
        return true;
    };
    designs.write = [designList](SettingsLines& lines) {
        designList->Save("[DEFDESIGN]", lines);
        return true;
    };
    // Designs dropped on the way in (a name or line that is not a design)
    // show as fewer held lines than the section had: the file is kept.
    designs.heldLines = [designList] { return designList->HeldLines(); };
    SetOwner("[DEFDESIGN]", std::move(designs));

    SettingsOwner colours;
    colours.read = [colourSets](const SettingsLines& lines) {
        colourSets->Load("[COLORLIST]", lines);
        return true;
    };
    colours.write = [colourSets](SettingsLines& lines) {
        colourSets->Save("[COLORLIST]", lines);
        return true;
    };
    colours.heldLines = [colourSets] { return colourSets->HeldLines(); };
    SetOwner("[COLORLIST]", std::move(colours));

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

    if (freeButtons) {
        SettingsOwner outsw;
        outsw.read = [freeButtons](const SettingsLines& lines) {
            return freeButtons->LoadSection("[OUTSW]", lines, true);
        };
        outsw.write = [freeButtons](SettingsLines& lines) {
            freeButtons->SaveSection("[OUTSW]", lines);
            return true;
        };
        outsw.writeOnlyAppends = true;
        outsw.keepsFileText = true;   // one record per line, in order
        SetOwner("[OUTSW]", std::move(outsw));
    }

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
