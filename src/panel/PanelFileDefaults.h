#pragma once
// The standard buttons a new default panel receives (drive root, Windows
// folder, well-known programs). Finding them asks the system, so the native
// build has a stand-in that adds none.
class CAppDataAry;

void AddStandardPanelButtons(CAppDataAry& buttons);
