#pragma once
// Resource ids of the program's own resources (Zentrova.rc). Shared by the
// resource compiler and the C++ sources: only #define lines here.

#define IDR_MAINFRAME           128     // program icon, accelerator table
#define IDI_DIALOG              231     // the icon of the dialogs
// Standard icons of the menu functions and of buttons without their own.
#define IDI_TOPMENU             133
#define IDI_MINIMISE            134
#define IDI_PANELLIST           136
#define IDI_DEFICON             164
#define IDI_DEFAPP              165
#define IDI_DEFPANEL            166
#define IDI_CLOSEPANEL          168
#define IDI_SEARCH              215

#define IDD_ABOUTBOX            100
#define IDC_ABOUT_ICON          1000
#define IDC_ABOUT_VERSION       1001
#define IDC_ABOUT_NOTICE        1002

#define IDS_APP_TITLE           57344   // the product name, "Zentrova"

#define ID_HELP_INDEX           57667
#define ID_CONTEXT_HELP         57669
#define ID_HELP                 57670
