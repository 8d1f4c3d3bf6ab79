#pragma once
// The checks of short texts that the text entry boxes apply while the user
// types. Portable; double-byte characters are taken whole.
#include <string>

// The characters a name may not hold unless the caller says otherwise:
// / : , . [ ] ; * ? < > | \ and the double quote.
extern const char* const kDefaultForbiddenCharacters;

// Without blanks (half-width spaces, tabs, line ends) at either end; a
// full-width space is a character like any other.
std::string TrimBlanks(const std::string& text);
// The text holds one of the characters of forbidden (each compared whole).
bool HasForbiddenCharacter(const std::string& text, const std::string& forbidden);
// Not blank and free of forbidden characters.
bool AcceptableText(const std::string& text, const std::string& forbidden);
