#pragma once
// Resource ids of the free-button design dialog (FreeButtonDesign.rc).
// Shared by the resource compiler and the C++ sources: only #define lines
// here.

#define IDD_FREEBUTTONDESIGN    130     // "フリーボタンのデザイン設定"
#define IDC_FD_SHAPE            1000    // list: the outline shape
#define IDC_FD_SHAPE_LABEL      1001
#define IDC_FD_SIZE_LABEL       1002
#define IDC_FD_SIZE             1003    // list: the size kind
#define IDC_FD_FONT_LABEL       1004
#define IDC_FD_FONT             1005    // list: the font step (index + 1)
#define IDC_FD_RELIEF_LABEL     1006
#define IDC_FD_RELIEF           1007    // list: flat, raised, sunken
#define IDC_FD_STRETCH_LABEL    1008
#define IDC_FD_STRETCH          1009    // list: the width factor
#define IDC_FD_LOAD             1010    // "選択ボタンを読み込み"
#define IDC_FD_APPLY_TARGET     1011    // "選択ボタンに設定"
#define IDC_FD_FRAME_LABEL      1012
#define IDC_FD_FRAME            1013    // list: the frame width
#define IDC_FD_APPLY_ALL        1014    // "全ボタンに設定"
// The "●" buttons: the apply menu of one property each.
#define IDC_FD_PICK_SHAPE       1017
#define IDC_FD_PICK_FRAME       1018
#define IDC_FD_PICK_SIZE        1019
#define IDC_FD_PICK_RELIEF      1020
#define IDC_FD_PICK_STRETCH     1021
#define IDC_FD_PICK_BACK        1022
#define IDC_FD_PICK_TEXT        1023
#define IDC_FD_PICK_FONT        1024
#define IDC_FD_BACK_SWATCH      1025
#define IDC_FD_TEXT_SWATCH      1026
#define IDC_FD_PREVIEW          1027    // where the sample shows
#define IDC_FD_OUTLINE_SWATCH   1029
#define IDC_FD_PALETTE          1142    // where the colours to pick show
// What a colour pick sets: one group of three push-like radio buttons.
#define IDC_FD_SET_BACK         1400    // "背景"
#define IDC_FD_SET_TEXT         1401    // "文字"
#define IDC_FD_SET_OUTLINE      1402    // "全ボタンの枠の色を設定"
