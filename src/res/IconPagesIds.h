#pragma once
// Resource ids of the icon page, the menu-button page, the association page
// and the program choice dialog (IconPages.rc). Shared by the resource
// compiler and the C++ sources: only #define lines here. The buttons every
// settings page carries have the numbers of the settings sheet's pages.

#define IDD_PROGRAMCHOICE           142
#define IDD_PAGE_ICONS              106     // "表示アイコン"
#define IDD_PAGE_MENU_BUTTONS       175     // "メニューボタン"
#define IDD_PAGE_ASSOCIATIONS       188     // "関連付け"

// The buttons of every page.
#define IDC_ICONPAGES_CLOSE         1350    // "閉じる"
#define IDC_ICONPAGES_MENU          32810   // "メニュー"

// Program choice dialog.
#define IDC_CHOICE_DOCUMENT         1016    // the document, a sunken static
#define IDC_CHOICE_PROGRAM          1019    // the program, a sunken static
#define IDC_CHOICE_HISTORY          1249    // "H"
#define IDC_CHOICE_BROWSE           1017    // "ファイルを指定"
#define IDC_CHOICE_TEST             4       // "テスト"
#define IDC_CHOICE_MAKE_DEFAULT     1078
#define IDC_CHOICE_HELP             1200

// Icon page.
#define IDC_ICONS_DRIVES            1116
#define IDC_ICONS_HISTORY           1264    // "H"
#define IDC_ICONS_TYPES             1020
#define IDC_ICONS_FOLDERS           1117
#define IDC_ICONS_FILES             1118
#define IDC_ICONS_SYSTEM            1060    // "システム"
#define IDC_ICONS_ALL_ICO           1059    // "*.ico"
#define IDC_ICONS_PREVIEW           1356
#define IDC_ICONS_OVERLAY           32811   // "設定ウインドウ"
#define IDC_ICONS_NOTE              1366
#define IDC_ICONS_HELP              1367
#define IDC_ICONS_GRID              1368    // the icon grid the page makes

// Menu-button page. The check boxes and "標準に戻す" buttons by kind.
#define IDC_MENUBTN_APPLY           1       // "新規パネル作成時の設定を適用"
#define IDC_MENUBTN_CHECK_TOP       1090
#define IDC_MENUBTN_CHECK_LIST      1086
#define IDC_MENUBTN_CHECK_MINIMISE  1088
#define IDC_MENUBTN_CHECK_CLOSE     1087
#define IDC_MENUBTN_CHECK_SEARCH    1089
#define IDC_MENUBTN_RESTORE_TOP     1170
#define IDC_MENUBTN_RESTORE_LIST    1166
#define IDC_MENUBTN_RESTORE_MINIMISE 1167
#define IDC_MENUBTN_RESTORE_CLOSE   1168
#define IDC_MENUBTN_RESTORE_SEARCH  1169
#define IDC_MENUBTN_ADD             1171    // "現在のパネルに　メニューボタンを追加"
#define IDC_MENUBTN_HELP            1165

// Association page.
#define IDC_ASSOC_EXTENSION         1203
#define IDC_ASSOC_KEYBOX            1253    // "K"
#define IDC_ASSOC_PROGRAM           1211
#define IDC_ASSOC_BROWSE            1208    // "参照"
#define IDC_ASSOC_ADD               1210    // "追  加"
#define IDC_ASSOC_CHANGE            1125    // "変  更"
#define IDC_ASSOC_DELETE            1124    // "削  除"
#define IDC_ASSOC_LIST              1197
#define IDC_ASSOC_HELP              1209
