#pragma once
// The settings sheet under panel management: the sheet object made with the
// panel layer and kept until shutdown, the frame's commands and
// notifications passed on to it, and what its pages ask of the frame.
class PanelManager;

// Puts the settings sheet in front of the panel manager's dialogs (what
// was installed there before still hears every call), with every page in
// its tab and the program choice for documents without a program
// (IconPagesWiring).
void InstallSettingsSheet(PanelManager& manager);
