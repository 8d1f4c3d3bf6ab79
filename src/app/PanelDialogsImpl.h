#pragma once
// The panel list, the button search, the new-panel dialog and the
// free-button design dialog of the running program, behind panel
// management's PanelDialogs seam.
class PanelManager;

// Makes the dialogs for the manager and installs them.
void InstallPanelDialogs(PanelManager& manager);
