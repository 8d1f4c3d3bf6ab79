#pragma once
// Where the button record, the button array and the menu entry table call
// out to parts of the program that sit above them: launching and file
// resolution, the frame, the panels, the free button windows, the button
// search. Each is a plain function pointer that the owning module installs
// at start-up (before the settings file is read); a hook left null makes the
// call a harmless no-op with the answer given beside it, so the data model
// also runs alone (native tests, fuzzing).
//
// The system services the button code needs directly (message boxes, input
// polling, the panel-file listing) are declared functions in
// ButtonPlatform.h instead: they have one implementation per platform.
#include "buttons/Resolve.h"

#include <string>

class CAppData;
class CAppDataAry;
class COutSw;

struct ButtonHooks {
    // File-button resolution (shortcuts, Internet shortcuts, programs,
    // documents, the association table): ResolveFileButton of Resolve.h.
    // It reports its own failures. null: registering with resolution on
    // fails with the failure message.
    bool (*resolveFileButton)(const std::string& title, const std::string& target,
                              bool iconFileGiven, bool ask, ResolvedFile* out) = nullptr;

    // Runs a button: RunButton of Launch.h (answers 33, >32, -101, -102 or
    // 0). null: 0.
    int (*run)(void* owner, int kind, const std::string& title, const std::string& target,
               const std::string& document, int showCommand, bool tell,
               bool askDelete) = nullptr;

    // The caption of the open panel whose file is `file` (no folder); empty
    // when no open panel has it. null: empty.
    std::string (*openPanelCaption)(const std::string& file) = nullptr;

    // The mark put in front of panel-button captions when the option to mark
    // them is on, empty when it is off. null: empty.
    std::string (*panelButtonMark)() = nullptr;

    // The icon of menu entry `entry` changed: the frame repaints the buttons
    // that show it (posted as UM_ICON_CHANGED). null: nothing.
    void (*iconChanged)(int entry) = nullptr;

    // Before the menu entry table lists the panel files of the program
    // folder: panel management writes the files of open panels that are new
    // or changed, so the listing sees them. null: nothing.
    void (*writeChangedPanels)() = nullptr;

    // A panel entry came or went: the button search's line cache is stale.
    void (*panelEntriesChanged)() = nullptr;

    // Free button windows. create answers the new window or null.
    COutSw* (*createFreeButton)(CAppDataAry& owner, CAppData& record) = nullptr;
    // Asks the window to close (posted); the window later forgets the record.
    void (*closeFreeButton)(COutSw* window) = nullptr;
    // The record is going: the window must not touch it any more.
    void (*detachFreeButton)(COutSw* window) = nullptr;
    // The window still exists (not yet destroyed). null: true.
    bool (*freeButtonExists)(COutSw* window) = nullptr;
    // Invalidate with erasing and update at once.
    void (*repaintFreeButton)(COutSw* window) = nullptr;
    // Show or hide with a show command.
    void (*showFreeButton)(COutSw* window, int showCommand) = nullptr;
    // The notifications 8632 and 12543 that the windows interpret.
    void (*notifyFreeButton)(COutSw* window, int code, int value) = nullptr;
    // The free-button array now holds `count` records (the design dialog
    // closes at 0).
    void (*freeButtonsLeft)(int count) = nullptr;
};

extern ButtonHooks TheButtonHooks;
