#pragma once
// Resource ids of the program's own resources (Zentrova.rc). Shared by the
// resource compiler and the C++ sources: only #define lines here.

#define IDR_MAINFRAME           128     // program icon, accelerator table
#define IDI_DIALOG              231     // the icon of the dialogs

#define IDD_ABOUTBOX            100
#define IDC_ABOUT_ICON          1000
#define IDC_ABOUT_VERSION       1001
#define IDC_ABOUT_NOTICE        1002

#define IDS_APP_TITLE           57344   // the product name, "Zentrova"

#define ID_HELP_INDEX           57667
#define ID_CONTEXT_HELP         57669
#define ID_HELP                 57670
