#pragma once
// Resource ids of the button detail dialog (ButtonDetail.rc). Shared by the
// resource compiler and the C++ sources: only #define lines here.

#define IDD_BUTTONDETAIL        146
#define IDC_DETAIL_ICON         1025
#define IDC_DETAIL_TITLE        1018
#define IDC_DETAIL_BIGTEXT      1286    // "B": the big text box on the title
#define IDC_DETAIL_KEYBOX       1253    // "K": the key box on the title
#define IDC_DETAIL_MINIMISED    1024    // "アイコン起動"
#define IDC_DETAIL_TARGET_LABEL 1342
#define IDC_DETAIL_TARGET       1114
#define IDC_DETAIL_CHOOSE       1141    // "●": another program for the document
#define IDC_DETAIL_DOC_LABEL    1343
#define IDC_DETAIL_DOCUMENT     1115
#define IDC_DETAIL_DELETE       1031
#define IDC_DETAIL_CHANGE       1026
#define IDC_DETAIL_RUN          3
