#pragma once
// Asks for the name of a design to save, in the form of the input-string
// dialog: "Ｏ　Ｋ" is enabled only while the name is acceptable, that is not
// blank, free of / : , . [ ] ; * ? < > | \ and the double quote, and
// accepted by the owner, which is asked with kDesignNameCheckMessage (wParam the
// check code, lParam the trimmed cp932 text). The aid buttons "H", "K" and
// "B" are shown greyed.
#include "framework/Win.h"

#include <string>

constexpr UINT kDesignNameCheckMessage = 1186;
constexpr int kDesignNameMaxCharacters = 32;

// The name with blanks trimmed at both ends after OK; empty after cancel.
std::string AskDesignName(HWND owner, const std::string& caption, int checkCode);
