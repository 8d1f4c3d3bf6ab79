#pragma once
// Resource ids of the panel list, the new-panel dialog and the button
// search (PanelDialogs.rc). Shared by the resource compiler and the C++
// sources: only #define lines here.

#define IDD_PANELLIST           151     // "パネルボタン登録／削除／実行"
#define IDC_PL_NAMES            1035    // the panel names

#define IDD_NEWPANEL            148     // "新規ボタンパネル作成"
#define IDC_NP_NAME             1002    // the new panel's name
#define IDC_NP_BIGTEXT          1286    // "B": the big text box
#define IDC_NP_HISTORY          1251    // "H": the input history
#define IDC_NP_KEYBOX           1253    // "K": the key box
#define IDC_NP_CREATE_NEW       1027    // "新規に作成"
#define IDC_NP_COPY_CURRENT     1028    // "現在のパネルをコピー"
#define IDC_NP_COPY_DESKTOP     1128    // "デスクトップをコピー"
#define IDC_NP_HELP             1030

#define IDD_FINDBUTTON          185     // "登録されているボタンを検索"
#define IDC_FS_TEXT             1212    // the search text
#define IDC_FS_HISTORY          1249    // "H": the input history
#define IDC_FS_KEYBOX           1253    // "K": the key box
#define IDC_FS_RESULTS          1197    // the result list
