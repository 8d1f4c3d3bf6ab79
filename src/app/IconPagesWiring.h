#pragma once
// The icon, menu-button and association pages and the program choice
// dialog under panel management: what they ask of the frame and the panels
// (IconPagesHost), the program choice offered when a dropped document has
// no program (ProgramChooser), and, until the settings sheet takes the
// pages in, a sheet of these three pages that the settings command opens.
class PanelManager;

// Puts the pages in front of the panel manager's dialogs (what was
// installed there before still hears every call) and installs the program
// chooser.
void InstallIconPages(PanelManager& manager);
