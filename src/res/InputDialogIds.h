#pragma once
// Resource ids of the text input aids (InputDialogs.rc): the input-string
// dialog, the input-history popup, the key box and the long-text box. Shared
// by the resource compiler and the C++ sources: only #define lines here.

// The aid buttons beside a text field, as these dialogs number them; other
// dialogs give theirs ids of their own.
#define IDC_AID_KEYBOX          1253    // "K"
#define IDC_AID_LONGTEXT        1286    // "B"

#define IDD_TEXTPROMPT          190     // caption "input string"
#define IDC_PROMPT_EDIT         1242
#define IDC_PROMPT_HISTORY      1252    // "H"

#define IDD_INPUTHISTORY        192     // "入力の履歴", menu 226
#define IDC_HISTORY_LIST        1197    // made by the popup itself

#define IDD_KEYBOX              193

#define IDD_LONGTEXT            204     // "ビッグテキスト"
#define IDC_LONGTEXT_EDIT       1243
#define IDC_LONGTEXT_HISTORY    1249    // "H"
#define IDC_LONGTEXT_CANCEL     1350    // "×"
