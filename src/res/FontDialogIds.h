#pragma once
// Resource ids of the standard-font dialog (FontDialog.rc). Shared by the
// resource compiler and the C++ sources: only #define lines here.

#define IDD_FONTNAMESETDLG      233
#define IDC_FONT_FACES          2200    // drop-down list of typefaces
#define IDC_FONT_SCALES         1367    // list of the seven size scales
#define IDC_FONT_SAMPLE         2206    // read-only sample in the chosen face
