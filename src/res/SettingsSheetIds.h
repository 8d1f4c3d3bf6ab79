#pragma once
// Resource ids of the settings sheet, its pages, the panel click overlay and
// the design-name prompt (SettingsSheet.rc). Shared by the resource
// compiler and the C++ sources: only #define lines here. The same number
// names different controls on different pages.

// Page templates (the tab caption is the template's caption).
#define IDD_PAGE_GENERAL            158     // "一般"
#define IDD_PAGE_DESIGN             178     // "デザイン"
#define IDD_PAGE_COLOUR             156     // "カラー"
#define IDD_PAGE_STANDARD_DESIGN    189     // "標準デザイン"
// Stand-ins for the pages that are not built yet; the real pages bring
// their own templates (188, 106, 175).
#define IDD_PAGE_PENDING_ASSOCIATIONS 241   // "関連付け"
#define IDD_PAGE_PENDING_ICONS      242     // "表示アイコン"
#define IDD_PAGE_PENDING_MENU_BUTTONS 243   // "メニューボタン"
#define IDD_PANEL_CLICK_OVERLAY     236

// Buttons of every page.
#define IDC_PAGE_CLOSE              1350    // "閉じる"
#define IDC_PAGE_MENU               32810   // "メニュー"
#define IDC_PAGE_TARGET_PANEL       1110    // "設定対象のパネル確認" (design and colour pages)
#define IDC_PENDING_NOTE            1000

// General page.
#define IDC_GENERAL_SWITCH_PANELS   1063
#define IDC_GENERAL_OPEN_AT_MOUSE   1081
#define IDC_GENERAL_MINIMIZE_AFTER_RUN 1065
#define IDC_GENERAL_MARK_PANEL_BUTTONS 1067
#define IDC_GENERAL_MARK            1077
#define IDC_GENERAL_MENU_ITEMS_12   1332
#define IDC_GENERAL_MENU_ITEMS_24   1333
#define IDC_GENERAL_MENU_ITEMS_36   1334
#define IDC_GENERAL_MENU_ITEMS_48   1335
#define IDC_GENERAL_START_MINIMIZED 1085
#define IDC_GENERAL_START_WITHOUT_PANELS 1083
#define IDC_GENERAL_SORT_HISTORY    1069
#define IDC_GENERAL_RUN_STARTUP     1066
#define IDC_GENERAL_SHOW_STARTUP_FILE 1348
#define IDC_GENERAL_APPLY           1076
#define IDC_GENERAL_HELP            1070

// Design page.
#define IDC_DESIGN_FORM_BUTTON      1300
#define IDC_DESIGN_FORM_MENU        1301
#define IDC_DESIGN_FORM_FLOAT       1302
#define IDC_DESIGN_TYPE_TEXT        1045
#define IDC_DESIGN_TYPE_ICON        1046
#define IDC_DESIGN_TYPE_BESIDE      1047
#define IDC_DESIGN_TYPE_ABOVE       1048
#define IDC_DESIGN_SHAPE_SQUARE     1202
#define IDC_DESIGN_SHAPE_ROUND      1203
#define IDC_DESIGN_SHAPE_ROUNDED30  1204
#define IDC_DESIGN_SHAPE_ROUNDED50  1205
#define IDC_DESIGN_SHAPE_ROUNDED100 1206
#define IDC_DESIGN_STRETCH_10       1207
#define IDC_DESIGN_STRETCH_12       1208
#define IDC_DESIGN_STRETCH_15       1209
#define IDC_DESIGN_STRETCH_20       1210
#define IDC_DESIGN_SPACING          1182
#define IDC_DESIGN_SMALLER          1055
#define IDC_DESIGN_LARGER           1054
#define IDC_DESIGN_TITLE_BAR        1109
#define IDC_DESIGN_PANEL_FRAME      1111
#define IDC_DESIGN_BUTTON_FRAME     1351
#define IDC_DESIGN_FONT             1352
#define IDC_DESIGN_HELP             1108

// Colour page.
#define IDC_COLOUR_ADD_SET          1150
#define IDC_COLOUR_DELETE_SET       1153
#define IDC_COLOUR_SETS             1144
#define IDC_COLOUR_COPY_PANEL       6
#define IDC_COLOUR_SET_PANEL        8
#define IDC_COLOUR_MAKE_STANDARD    1152
#define IDC_COLOUR_GROUP_WINDOW     1064
#define IDC_COLOUR_GROUP_PANEL      1061
#define IDC_COLOUR_GROUP_FILE       1062
#define IDC_COLOUR_OVERLAY          1363
#define IDC_COLOUR_NOTE             1365
#define IDC_COLOUR_SAMPLE_WINDOW    1140
#define IDC_COLOUR_SAMPLE_PANEL     1139
#define IDC_COLOUR_SAMPLE_FILE      1138
#define IDC_COLOUR_BRUSH_AREA       1145
#define IDC_COLOUR_PALETTE_AREA     1146
#define IDC_COLOUR_DRAG_AREA        1147
#define IDC_COLOUR_PICKER_AREA      1142
#define IDC_COLOUR_DRAG_LABEL       1148    // "ボタンにD.Dできます"
#define IDC_COLOUR_HELP             1109

// Standard design page.
#define IDC_STDDESIGN_LIST          1239
#define IDC_STDDESIGN_COPY_PANEL    1234
#define IDC_STDDESIGN_SET_PANEL     1238
#define IDC_STDDESIGN_SAVE          1240
#define IDC_STDDESIGN_MAKE_STANDARD 1076
#define IDC_STDDESIGN_DELETE        1241
#define IDC_STDDESIGN_TEXT_COLOUR   1243
#define IDC_STDDESIGN_BACK_COLOUR   1244
#define IDC_STDDESIGN_COPY_COLOURS  1236
#define IDC_STDDESIGN_PREVIEW_AREA  1237
#define IDC_STDDESIGN_PICKER_AREA   1242
#define IDC_STDDESIGN_SAMPLE        1355
#define IDC_STDDESIGN_COLOUR_GROUP  1245    // "現在のパネルを表示する色設定"
#define IDC_STDDESIGN_HELP          1235

// The picker child window on both colour pages.
#define IDC_COLOUR_PICKER           100

// Panel click overlay.
#define IDC_OVERLAY_CLOSE           1357

// Design-name prompt.
