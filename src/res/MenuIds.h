/*
 * Numbers the menu resources and the commands their items send. The small numbers, 128 to 235,
 * name whole menus; those from 32774 up are command ids, which must fit the 16-bit id of
 * WM_COMMAND. A command number is not unique across the menus, so a handler has to belong to the
 * window that shows the menu.
 */
#pragma once
// Menu resources and their command ids (Menus.rc). Shared by the resource
// compiler and the C++ sources: only #define lines here.

#define IDM_MAINPOPUP           128     // main popup "mainpopup"
#define IDM_FREEAPPLY           135     // free-button design dialog "ScrnSwDlgSetPop"
#define IDM_BUTTONPOPUP         152     // button popup "swpop"
#define IDM_DESIGNPOPUP         179     // design popup "strech"
#define IDM_PANELLISTBAR        223     // menu bar of the panel-list dialog
#define IDM_FINDBAR             224     // menu bar of the button search
#define IDM_HISTORYBAR          226     // menu bar of the input history
#define IDM_PANELMENU           227     // panel menu "PANELLIST"
#define IDM_MENUBUTTONPOPUP     235     // menu-button page: add menu buttons

// Main popup (128) and the frame's system menu.
#define IDM_PANEL_MENU          32975
#define IDM_PANEL_BUTTONS       32777
#define IDM_FIND_BUTTON         32887
#define IDM_NEW_PANEL           32828
#define IDM_REGISTER_FILES      32774
#define IDM_REGISTER_FOLDER     33038
#define IDM_SETTINGS            32776
#define IDM_STANDARD_FONT       33023
#define IDM_PANEL_FREE_BUTTON   32959
#define IDM_SHOW_DESIGN_MENU    33024
#define IDM_DELETE_INVALID      33039
#define IDM_DELETE_ALL_FILES    33040
#define IDM_CLOSE_PANEL         32778
#define IDM_DESTROY_PANEL       32782
#define IDM_CLOSE_OTHERS        32888
#define IDM_HELP                32831
#define IDM_ABOUT               32781
#define IDM_RESTORE             33012
#define IDM_MINIMIZE            32790
#define IDM_EXIT                32780
// IDC_PAGE_MENU and IDC_ICONPAGES_MENU have this number too, so those page buttons send the same
// command id.
#define IDM_MAIN_MENU           32810

// Button popup (152).
#define IDM_BUTTON_DETAILS      32804
#define IDM_BUTTON_COPY         32807
#define IDM_BUTTON_CUT          32806
#define IDM_BUTTON_DELETE       32805
#define IDM_BUTTON_FREE         32823
#define IDM_BUTTON_EXPLORER     32973
#define IDM_COPIED_DETAILS      32817
#define IDM_COPIED_FREE         32982
#define IDM_BUTTON_PASTE        32808
#define IDM_BUTTON_REPLACE      32809
#define IDM_COPY_COLOURS        32784
#define IDM_PASTE_COLOURS       32785
#define IDM_FREE_DESIGN         32779

// Design popup (179).
#define IDM_TOGGLE_TITLE_BAR    32843
#define IDM_TOGGLE_PANEL_FRAME  32965
#define IDM_FORM_BUTTON         32844
#define IDM_FORM_MENU           32845
#define IDM_FORM_FLOAT          32884
#define IDM_STRETCH_10          33050
#define IDM_STRETCH_12          33051
#define IDM_STRETCH_15          33052
#define IDM_STRETCH_20          33053
#define IDM_STRETCH_25          33054
#define IDM_STRETCH_30          33055
#define IDM_STRETCH_40          33056
// Do not compute one shape id from another. The squares run 32866 to 32869, but IDM_ABOVE_ROUND30
// is 32850, and the number after IDM_BESIDE_ROUND30, 32877, is IDM_TEXT_ROUND50. The ABOVE group
// also has no ellipse or ROUND100 entry.
#define IDM_TEXT_SQUARE         32866
#define IDM_TEXT_ELLIPSE        32870
#define IDM_TEXT_ROUND30        32874
#define IDM_TEXT_ROUND50        32877
#define IDM_TEXT_ROUND100       32881
#define IDM_ICON_SQUARE         32867
#define IDM_ICON_ELLIPSE        32871
#define IDM_ICON_ROUND30        32875
#define IDM_ICON_ROUND50        32878
#define IDM_ICON_ROUND100       32882
#define IDM_BESIDE_SQUARE       32868
#define IDM_BESIDE_ELLIPSE      32872
#define IDM_BESIDE_ROUND30      32876
#define IDM_BESIDE_ROUND50      32879
#define IDM_BESIDE_ROUND100     32883
#define IDM_ABOVE_SQUARE        32869
#define IDM_ABOVE_ROUND30       32850
#define IDM_ABOVE_ROUND50       32880
// The ids are consecutive but the suffix is not an offset: IDM_SPACING_5 is the first id plus 2.
#define IDM_SPACING_0           32855
#define IDM_SPACING_2           32856
#define IDM_SPACING_5           32857
#define IDM_SPACING_10          32858
#define IDM_SPACING_15          32859
#define IDM_SPACING_20          32860
#define IDM_BUTTON_FRAME        32853
// Five consecutive ids from smallest to largest, with normal in the middle at 33033.
// IDM_TOGGLE_BOLD, 33030, sits directly before them and is not part of the run.
#define IDM_FONT_SMALLEST       33031
#define IDM_FONT_SMALLER        33032
#define IDM_FONT_NORMAL         33033
#define IDM_FONT_LARGER         33034
#define IDM_FONT_LARGEST        33035
#define IDM_TOGGLE_BOLD         33030
#define IDM_DESIGN_SETTINGS     32865

// Panel menu (227): the panel items are 34000 + k.
#define IDM_PANEL_ITEM_FIRST    34000
// Inclusive, so k runs from 0 to 48 and there are 49 items; id 34007 is k = 7. The other commands
// here end at 33056, well below this range.
#define IDM_PANEL_ITEM_LAST     34048

// Panel-list dialog bar (223).
#define IDM_PL_RUN              32988
#define IDM_PL_CURRENT          32992
#define IDM_PL_REGISTER         32995
#define IDM_PL_REGISTER_ALL     32996
#define IDM_PL_DELETE_ALL       32997
#define IDM_PL_NEW_PANEL        32993
#define IDM_PL_FREE_BUTTON      32998
#define IDM_PL_FONT             32989
#define IDM_PL_CLOSE            33011

// Button-search bar (224).
#define IDM_FS_SEARCH           32999
#define IDM_FS_SHOW_ALL         33000
#define IDM_FS_RUN              33001
#define IDM_FS_SHOW_PANEL       33002
#define IDM_FS_FONT             33003
#define IDM_FS_CLOSE            33010

// Input-history bar (226).
#define IDM_HI_DELETE_MODE      33018
#define IDM_HI_FONT             33015
#define IDM_HI_HELP             33016
#define IDM_HI_CLOSE            33017

// Free-button design dialog (135).
#define IDM_FREE_APPLY_ONE      32780
#define IDM_FREE_APPLY_ALL      32784

// Menu-button page (235).
#define IDM_ADD_ALL_MENU_BUTTONS 33025
#define IDM_ADD_PANEL_LIST      33026
#define IDM_ADD_MINIMIZE        33027
#define IDM_ADD_CLOSE_PANEL     33028
#define IDM_ADD_FIND_BUTTON     33029
